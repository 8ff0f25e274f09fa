#pragma once
// An object of another program embedded in a topic as its body (object kind 13). Live embedding needs
// OLE, which this platform does not have: the container item's stored data is kept byte for byte, so
// saving, copying and pasting the topic carry it unchanged, and the part draws a placeholder over its
// rectangle that names the object's type where the data holds one.
#include "model/LoomworkCntrItem.h"
#include "model/MapObject.h"

#include <memory>
#include <string>

class COleItemObject : public CMapObject {
public:
    COleItemObject(MapViewServices* ownerView, CMapObject* ownerTopic);

    // Reads the record after its tag: the length and the item's data. The length, 0 for an empty record
    // passed over, or -1 when the data is cut short or does not end with the item's fields. Outside a
    // map view with a document the data is passed over (1, or 0 when empty) and the part keeps none:
    // the reader then drops it.
    int32_t ReadRecord(tw::BinaryReader& in) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    bool HasRecordContent() const override { return clientItem != nullptr; }
    void CloneInto(CMapObject* topic) override;
    void Draw(tw::DeviceContext& dc, int32_t x, int32_t y) override;
    void Select(int32_t flag, int32_t, int32_t) override { selected = flag; }
    void ReleaseContent() override { clientItem.reset(); }

    // The object reports the extent of its item's current aspect: when the item's size follows, the
    // sheet gives the topic that shows it the new size.
    void UpdateExtent(const std::optional<tw::Size>& reported);

    // The document's item shown by this part; none until it is read or given one.
    std::unique_ptr<CLoomworkCntrItem> clientItem;
    int32_t selected = 0;
};
