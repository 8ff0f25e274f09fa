#pragma once
// The running program with one new map in a shown main window, for tests that drive the map view
// through its commands, keys, pointer and bars.
#include "AppTestSupport.h"

#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "model/Topic.h"
#include "platform/CommandActions.h"

#include <QPoint>

#include <initializer_list>
#include <optional>

namespace apptest {

class MapViewFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs after the installation folder is made and before the program starts (library content etc.).
    virtual void PrepareInstallation() {}

    bool Run(uint32_t id) { return Frame()->Actions().Run(id); }
    bool Enabled(uint32_t id) { return Frame()->Route().Update(id).enabled; }
    std::optional<bool> Checked(uint32_t id) { return Frame()->Route().Update(id).checked; }

    // Selects exactly these objects and recomputes the command state.
    void Select(std::initializer_list<CMapObject*> objects);
    // Runs an insert command and types the new topic's text; the new topic, or null.
    CTopic* InsertWithText(uint32_t id, const char* text);
    // A new child of the central topic with the text, drawn with an outline shape (a rounded box when the
    // default style gives it none); null when it could not be made.
    CTopic* OutlinedChild(const char* text);
    // A free topic of the text at the rectangle beside the central one, as pasting text makes one.
    CTopic* FreeTopic(tw::Rect r, const char* text);
    // Where an object's centre is in a view's client area.
    static QPoint ClientCentre(const CLoomworkView* in, const CMapObject* object);

    CLoomworkDoc* document = nullptr;
    CLoomworkView* view = nullptr;
    CMapSheet* sheet = nullptr;
    CTopic* root = nullptr;
};

} // namespace apptest
