#pragma once
// The format property sheet: text format, layout direction, shape and attached-object position, and
// line style of the whole selection on four pages. The sheet walks the selection: it decides which
// fields are enabled, loads every page's values before the first page shows, picks that page, and after
// OK writes the changed fields into every selected object as one undo step.
#include "dialogs/PropertyPages.h"
#include "platform/Geometry.h"
#include "platform/ResourceDialog.h"

class CObjectList;
class CBranchLine;
class CRelationLine;
class CTopic;
class CUndoStep;

class CPHPropertyDlg : public tw::PropertySheet {
    Q_OBJECT
public:
    enum Page : int { PAGE_FONT, PAGE_DIRECTION, PAGE_OBJECT, PAGE_LINE };
    static constexpr uint32_t kCaptionString = 61629;

    CPHPropertyDlg(const QString& caption, QWidget* parent = nullptr, int firstPage = PAGE_FONT);

    // Keeps the list and orders it deepest topic first, so a topic is laid out before its selected
    // ancestors; the order stays in the list whatever the sheet ends with.
    void SetSelection(CObjectList* list);
    void SetResolution(int32_t pixelsPerInch) { font_->fields.resolution = pixelsPerInch; }
    // Sets the fields' states, loads the selection and shows the first page; DoModal does it first.
    void Prepare();
    int32_t DoModal();
    // False loads the selection into the pages; true writes the changed fields as one undo step.
    void UpdateSelection(bool apply);

    int FirstPage() const { return firstPage_; }
    CPHPropertyPage1& FontPage() const { return *font_; }
    CPHPropertyPage2& DirectionPage() const { return *direction_; }
    CPHPropertyPage3& ObjectPage() const { return *object_; }
    CPHPropertyPage4& LinePage() const { return *line_; }

private:
    void InitControlStates();
    void ExchangeTopic(CTopic& topic, CUndoStep* step);
    // Lays the topic's children out in the chosen direction, on the side of a selected ancestor.
    void RestyleTopic(CTopic& topic, CUndoStep& step);

    CPHPropertyPage1* font_;
    CPHPropertyPage2* direction_;
    CPHPropertyPage3* object_;
    CPHPropertyPage4* line_;
    CObjectList* selection_ = nullptr;
    int firstPage_;
    bool prepared_ = false;
    tw::Rect laidOut_; // what the restyled trees cover, for the canvas to hold

};

// The style the direction page gives a topic under a selected ancestor: a style bound to one side is
// turned to the side of the ancestor's own style; radial, down and up stay as chosen.
uint8_t StyleOnAncestorSide(uint8_t chosen, const CTopic& topic);
