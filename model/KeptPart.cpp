#include "model/KeptPart.h"

#include "platform/BinaryStream.h"

#include <QtEndian>
#include <memory>

namespace {

// The schedule body after the indicator fields begins with its own length, which counts itself.
constexpr int32_t kLengthFieldSize = 4;

// Reads a length field and the bytes it announces (less the part of them already read), appending
// both to the record.
bool ReadFramed(tw::BinaryReader& in, std::string& record, int32_t alreadyCounted)
{
    int32_t length = 0;
    if (!in.ReadI32(length) || length < alreadyCounted)
        return false;
    char raw[kLengthFieldSize];
    qToLittleEndian(length, raw);
    record.append(raw, kLengthFieldSize);
    std::string body;
    if (!in.ReadBytes(body, length - alreadyCounted))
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
    // An embedded object's length covers its body. A schedule is an indicator's record (its picture
    // body, then its value and rectangle behind a length of their own) followed by its own body.
    bool ok = ReadFramed(in, recordBytes, 0);
    if (ok && kind == KIND_SCHEDULE)
        ok = ReadFramed(in, recordBytes, 0) && ReadFramed(in, recordBytes, kLengthFieldSize);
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
    auto copy = std::make_unique<CKeptPart>(view, topic, kind);
    copy->recordBytes = recordBytes;
    copy->CopyGeometry(*this);
    parts->Add(copy.release());
}
