#pragma once
// One item of the clip-art and icon libraries: a picture file of the library folder, or a tool-box shape
// being dragged onto the map. It carries what the map makes of it.
#include "model/LibraryItem.h"
#include "model/MapObject.h"

#include <memory>

class CClipartItem : public LibraryItem {
public:
    // Item states, a bit set.
    static constexpr int32_t STATE_CREATED = 1;
    static constexpr int32_t STATE_HOVERED = 2;
    static constexpr int32_t STATE_USED = 4; // the icon is used in the active map

    explicit CClipartItem(const QString& filePath = {});
    ~CClipartItem() override;

    void SetPath(const QString& filePath) { path = filePath; }
    QString GetPath() const override { return path; }
    int32_t GetKind() const override { return kind; }
    CNodeShape* GetPrototypeShape() const override;

    QString path;              // empty for a tool-box item
    int32_t iconNumber = -1;   // 1-99 when the file name starts with the number and "_"
    int32_t kind = KIND_PICTURE;
    int32_t width = 0;         // natural size of the picture
    int32_t height = 0;
    int32_t state = STATE_CREATED;
    // The thumbnail picture of a library file, or the dragged shape of a tool-box item; null until the
    // item is loaded.
    std::unique_ptr<CMapObject> displayObject;
};
