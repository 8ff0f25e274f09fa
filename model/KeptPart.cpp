/*
 * Carries a part through load, save and paste without interpreting it: reading keeps the length
 * field with the bytes after it, and writing puts the kind tag back in front.
 */
#include "model/KeptPart.h"

#include "platform/BinaryStream.h"

#include <QtEndian>
#include <memory>

namespace {

// Reads a length field and the bytes it announces, appending both to the record.
bool ReadFramed(tw::BinaryReader& in, std::string& record)
{
    // A body of 3 bytes is kept as 03 00 00 00 and those 3 bytes, 7 in all. A length of 0 is
    // accepted, a negative one refused.
    int32_t length = 0;
    if (!in.ReadI32(length) || length < 0)
        return false;
    char raw[sizeof length];
    qToLittleEndian(length, raw);
    record.append(raw, sizeof length);
    std::string body;
    if (!in.ReadBytes(body, length))
        return false;
    record += body;
    return true;
}

} // namespace

CKeptPart::CKeptPart(MapViewServices* ownerView, CMapObject* ownerObject, uint16_t partKind)
{
    kind = partKind;
    view = ownerView;
    owner = ownerObject;
}

int32_t CKeptPart::ReadRecord(tw::BinaryReader& in)
{
    recordBytes.clear();
    // An embedded object's length covers its body.
    const bool ok = ReadFramed(in, recordBytes);
    // A body that ends early has already left its length in the record, so the half-read bytes are
    // dropped.
    if (!ok)
        recordBytes.clear();
    return ok ? 1 : 0;
}

int32_t CKeptPart::WriteRecord(tw::BinaryWriter& out)
{
    return out.WriteI16(int16_t(kind)) && out.WriteBytes(recordBytes) ? 1 : 0;
}

void CKeptPart::CloneInto(CMapObject* topic)
{
    CObjectList* parts = topic ? topic->GetPartList() : nullptr;
    if (!parts)
        return;
    // The copy belongs to the new topic, and the pointer is given up only on adding it to the
    // list.
    auto copy = std::make_unique<CKeptPart>(view, topic, kind);
    copy->recordBytes = recordBytes;
    copy->CopyGeometry(*this);
    parts->Add(copy.release());
}
