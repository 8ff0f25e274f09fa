#pragma once
// A topic part of a kind this program does not build yet (an embedded object): the bytes of
// its record, as the record frames them, kept so that saving, copying and pasting the topic carry the
// part along unchanged. It draws nothing and takes no room in the topic's row.
#include "model/MapObject.h"

#include <string>

class CKeptPart : public CMapObject {
public:
    CKeptPart(MapViewServices* view, CMapObject* owner, uint16_t partKind);

    // Reads the record after its tag as far as its framing reaches; 1, or 0 when the data ends first or
    // a length field cannot be right.
    int32_t ReadRecord(tw::BinaryReader& in) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    void CloneInto(CMapObject* topic) override;
    int32_t HitTest(tw::Point) const override { return 0; }

    // Everything after the tag, exactly as read.
    std::string recordBytes;
};
