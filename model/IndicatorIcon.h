#pragma once
// The small pictures in a row beside a topic's text: a library icon (kind 8), the hyperlink mark (9) and
// the note mark (10). Each holds its metafile, a value and the place it takes in its owner's row.
#include "model/MetafilePart.h"

class CIndicatorIcon : public CMetafilePart {
public:
    // The length of the fields that follow the metafile body in the record.
    static constexpr int32_t kFieldLength = 18;

    CIndicatorIcon(MapViewServices* view, CMapObject* owner);

    void CopyFrom(const CIndicatorIcon& other);
    void CloneInto(CMapObject* topic) override;
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    int32_t ReadRecord(tw::BinaryReader& in) override;
    // Places the indicator after the parts before it in the owner's row (body parts excepted),
    // centred on the owner's height; the rectangle passed is not used.
    void LayoutRect(const tw::Rect& ignored) override;

    // Kind 8: the library icon's number; kind 9: the hyperlink count it was made for; otherwise 0.
    int16_t value = 0;
};
