#pragma once
// An object of another program embedded in a topic as its body (object kind 13). Live embedding needs
// OLE, which this platform does not have: the container item's stored data is kept byte for byte, so
// saving, copying and pasting the topic carry it unchanged, and the part draws a placeholder over its
// rectangle that names the object's type where the data holds one.
#include "model/MapObject.h"

#include <optional>
#include <string>

class COleItemObject : public CMapObject {
public:
    // The container item's own fields, which close its data: a marker and five pairs of int32.
    static constexpr int16_t kItemMarker = 0x5500;
    static constexpr int32_t kItemFieldsSize = 2 + 5 * 8;
    struct ItemFields {
        tw::Point position;
        tw::Size iconDisplaySize;   // map units
        tw::Size iconExtent;        // 0.01 mm
        tw::Size contentDisplaySize;
        tw::Size contentExtent;
    };

    COleItemObject(MapViewServices* ownerView, CMapObject* ownerTopic);

    // Reads the record after its tag: the length and the item's data. The length, 0 for an empty record
    // passed over, or -1 when the data is cut short or does not end with the item's fields. Outside a
    // map view with a document the data is passed over (1, or 0 when empty) and the part keeps none:
    // the reader then drops it.
    int32_t ReadRecord(tw::BinaryReader& in) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    bool HasRecordContent() const override { return !itemData.empty(); }
    void CloneInto(CMapObject* topic) override;
    void Draw(tw::DeviceContext& dc, int32_t x, int32_t y) override;
    void Select(int32_t flag, int32_t, int32_t) override { selected = flag; }
    void ReleaseContent() override { itemData.clear(); }

    // The container item's fields at the end of its data; nothing without them.
    std::optional<ItemFields> Fields() const;
    // The type name of the embedded object as its data records it ("Microsoft Excel Worksheet"); empty
    // when the data holds none.
    std::string TypeName() const;

    // The container item's serialised data, exactly as stored.
    std::string itemData;
    int32_t selected = 0;
};
