#pragma once
// One item of the clip-art and icon libraries: a picture file of the library folder, or a tool-box shape
// being dragged onto the map. It carries what the map makes of it.
#include "model/LibraryItem.h"
#include "model/MapObject.h"

#include <memory>

namespace tw {
class DeviceContext;
}

class CClipartItem : public LibraryItem {
public:
    // Item states, a bit set.
    static constexpr int32_t STATE_CREATED = 1;
    static constexpr int32_t STATE_HOVERED = 2;
    static constexpr int32_t STATE_USED = 4; // the icon is used in the active map
    // Icon numbers of the icon library; -1 for files without one.
    static constexpr int32_t kFirstIcon = 1;
    static constexpr int32_t kLastIcon = 99;
    static constexpr int32_t kNoIcon = -1;

    explicit CClipartItem(const QString& filePath = {});
    ~CClipartItem() override;

    void SetPath(const QString& filePath) { path = filePath; }
    QString GetPath() const override { return path; }
    int32_t GetKind() const override { return kind; }
    CNodeShape* GetPrototypeShape() const override;
    // The display object's rectangle: the cell in the grid, the screen rectangle while it is dragged.
    tw::Rect GetThumbnailRect() const override;
    void SetThumbnailRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The tooltip's picture: the thumbnail on white, centred across the rectangle, 2 pixels below its top.
    void DrawPreview(tw::DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

    // Reads the library file: its kind (5 picture, 6 metafile), natural size, thumbnail and icon
    // number. False, with the item unchanged, for a file that holds no picture.
    bool Load();

    // The number before the first "_" of a file name, 1 to 99; -1 otherwise.
    static int32_t IconNumberOf(const QString& fileName);
    // The thumbnail of a picture of that natural size: at most 80 on a side, at least 20.
    static tw::Size ThumbnailSize(int32_t width, int32_t height);
    // What a picture of that size shows as while it is dragged: its longer side kept within 20 to 100.
    static tw::Size DragSize(int32_t width, int32_t height);

    QString path;              // empty for a tool-box item
    int32_t iconNumber = kNoIcon;
    int32_t kind = KIND_PICTURE;
    int32_t width = 0;         // natural size of the picture
    int32_t height = 0;
    int32_t state = STATE_CREATED;
    // The thumbnail picture of a library file, or the dragged shape of a tool-box item; null until the
    // item is loaded.
    std::unique_ptr<CMapObject> displayObject;
};
