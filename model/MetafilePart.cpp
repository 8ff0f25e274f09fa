/*
 * Holds a picture as one enhanced metafile and moves it between files, document records, other map
 * objects and a device context. Bytes read from a file or a record, or taken from a pasted
 * metafile, go through MetafileFromBits, so drawing, export and writing deal with a single format.
 * New content replaces the old through ReleaseContent, and an empty part draws nothing and writes
 * no record. WriteRecord and ReadRecord mirror each other and have to be changed together.
 */
#include "model/MetafilePart.h"

#include "model/PictureDrawing.h"
#include "platform/AtomicFile.h"
#include "platform/BinaryStream.h"
#include "platform/DeviceContext.h"
#include "platform/EmfRecords.h"
#include "platform/EnhancedMetafile.h"
#include "platform/Graphics.h"
#include "platform/MemoryZip.h"
#include "platform/ScreenMetrics.h"
#include "platform/WindowsMetafile.h"
#include "shapes/Orientation.h"

#include <QFile>
#include <new>
#include <vector>

namespace {

// The largest metafile a record may announce; larger counts are taken for damage, not allocated.
constexpr uint32_t kMaxMetafileBytes = 256u * 1024 * 1024;
constexpr std::size_t kSignatureOffset = 40;

bool HasEnhancedSignature(std::span<const uint8_t> bits)
{
    tw::emf::ByteView view(bits);
    // The length test has to come first: 44 is the offset 40 plus the four bytes read there, so
    // shorter input is turned down before the read.
    return bits.size() >= 44 && view.U32(kSignatureOffset) == tw::emf::kSignature;
}

} // namespace

CMetafilePart::CMetafilePart(MapViewServices* view, CMapObject* owner)
{
    // WriteRecord puts this kind in front of the record; ReadRecord starts after it.
    kind = KIND_METAFILE;
    this->view = view;
    this->owner = owner;
}

CMetafilePart::~CMetafilePart()
{
    CMetafilePart::ReleaseContent();
}

void CMetafilePart::ReleaseContent()
{
    metafile.reset();
}

std::unique_ptr<tw::EnhancedMetafile> CMetafilePart::ConvertPlaceableMetafile(std::span<const uint8_t> bits) const
{
    const std::optional<tw::PlaceableHeader> header = tw::ReadPlaceableHeader(bits);
    if (!header)
        return nullptr;
    const tw::Rect& box = header->box;
    // Turns header units into 0.01 mm, 2540 to the inch: a box 720 units wide at 1440 units per
    // inch becomes 1270, or 12.7 mm.
    const tw::PictureExtent extent{tw::MulDiv(box.right - box.left, 2540, header->unitsPerInch),
                                   tw::MulDiv(box.bottom - box.top, 2540, header->unitsPerInch)};
    // A reversed box, or one so small that it rounds to nothing, has no usable size.
    // MetafileFromBits then still tries the bytes as a plain metafile.
    if (extent.width <= 0 || extent.height <= 0)
        return nullptr;
    const std::optional<std::vector<uint8_t>> converted = tw::ConvertWindowsMetafile(
        bits.subspan(tw::kPlaceableHeaderSize), extent, box, tw::ScreenReferenceOf(GetOwnerScreen()));
    return converted ? tw::EnhancedMetafile::FromBytes(*converted) : nullptr;
}

std::unique_ptr<tw::EnhancedMetafile> CMetafilePart::MetafileFromBits(std::span<const uint8_t> bits) const
{
    std::unique_ptr<tw::EnhancedMetafile> made;
    // The signature only decides whether the enhanced reading is tried. When that reading fails,
    // the bytes still go through the two conversions below.
    if (HasEnhancedSignature(bits))
        made = tw::EnhancedMetafile::FromBytes(bits);
    if (!made)
        made = ConvertPlaceableMetafile(bits);
    if (!made) {
        // Plain bits carry no placeable header, so there is neither an extent nor a box to pass
        // on.
        const std::optional<std::vector<uint8_t>> converted =
            tw::ConvertWindowsMetafile(bits, std::nullopt, std::nullopt, tw::ScreenReferenceOf(nullptr));
        if (converted)
            made = tw::EnhancedMetafile::FromBytes(*converted);
    }
    return made;
}

void CMetafilePart::SizeToMetafile()
{
    SetRect(rect.left, rect.top, rect.left + metafile->Width(), rect.top + metafile->Height());
}

tw::EnhancedMetafile* CMetafilePart::LoadFromFile(const QString& path)
{
    ReleaseContent();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    metafile = MetafileFromBits(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    // The old picture is already gone here, but the rectangle still has its former size.
    if (!metafile)
        return nullptr;
    SizeToMetafile();
    return metafile.get();
}

// Unlike LoadFromFile and SetMetafile, this leaves the rectangle as it is, so the size of the
// picture on the map is up to the caller.
tw::EnhancedMetafile* CMetafilePart::SetFromHEnhMetaFile(const tw::EnhancedMetafile& handle)
{
    ReleaseContent();
    metafile = MetafileFromBits(handle.Bytes());
    return metafile.get();
}

tw::EnhancedMetafile* CMetafilePart::SetMetafile(std::unique_ptr<tw::EnhancedMetafile> newMetafile)
{
    if (!newMetafile)
        return nullptr;
    ReleaseContent();
    metafile = std::move(newMetafile);
    SizeToMetafile();
    return metafile.get();
}

void CMetafilePart::CopyFrom(const CMetafilePart& other)
{
    // A source without a picture changes nothing here, neither the metafile nor the orientation.
    if (!other.metafile)
        return;
    ReleaseContent();
    metafile = std::make_unique<tw::EnhancedMetafile>(*other.metafile);
    orientation = other.orientation;
    CopyValues(other);
}

void CMetafilePart::CloneInto(CMapObject* topic)
{
    auto part = std::make_unique<CMetafilePart>(view, topic);
    if (metafile)
        part->CopyFrom(*this);
    // The pointer is released only when there is a list to take it; otherwise the unique_ptr
    // deletes the clone on return.
    if (CObjectList* parts = topic ? topic->GetPartList() : nullptr)
        parts->AddUnique(part.release());
}

// Combines the command with the present orientation, so repeated commands add up, whereas
// SetOrientation replaces the value.
void CMetafilePart::ComposeOrientation(uint8_t command)
{
    orientation = ComposeOrientationState(orientation, command);
}

void CMetafilePart::Draw(tw::DeviceContext& dc, int32_t x, int32_t y)
{
    if (!metafile)
        return;
    tw::Graphics graphics(dc);
    const tw::Rect box = BeginPictureDrawing(dc, graphics, rect, orientation, x, y);
    graphics.DrawMetafile(*metafile, QRectF(box.left, box.top, box.Width(), box.Height()));
}

int32_t CMetafilePart::ExportToEmf(const QString& path)
{
    if (!metafile)
        return 0;
    const std::vector<uint8_t>& bits = metafile->Bytes();
    const QByteArray bytes(reinterpret_cast<const char*>(bits.data()), qsizetype(bits.size()));
    return tw::WriteFileAtomically(path, bytes, false) ? 1 : 0;
}

int32_t CMetafilePart::WriteRecord(tw::BinaryWriter& out)
{
    if (!metafile)
        return 0;
    const std::vector<uint8_t>& bits = metafile->Bytes();
    const uint32_t n = uint32_t(bits.size());
    const std::optional<std::vector<uint8_t>> archive = tw::ZipSingleItem(kZipItemName, bits);
    // The archive is kept only when strictly smaller, since the zip's own headers can outweigh the
    // gain on a small picture. The flag byte tells ReadRecord which form follows.
    const bool compressed = archive && archive->size() < bits.size();
    const std::span<const uint8_t> stored = compressed ? std::span<const uint8_t>(*archive) : std::span<const uint8_t>(bits);
    // The 10 covers the two counts (4 + 4), the flag and the orientation (1 + 1). The kind and the
    // length field itself are left out, so 500 stored bytes give a length of 510.
    const int32_t length = int32_t(10 + stored.size());
    const bool ok = out.WriteI16(int16_t(kind)) && out.WriteI32(length) && out.WriteU32(n) &&
                    out.WriteU32(uint32_t(stored.size())) && out.WriteU8(compressed ? 1 : 0) &&
                    out.Write(stored.data(), int64_t(stored.size())) && out.WriteU8(orientation);
    return ok ? length : 0;
}

// Returns the length on success, -1 for a damaged or cut-off record, and 0 when the bytes were
// read but no metafile could be made of them.
int32_t CMetafilePart::ReadRecord(tw::BinaryReader& in)
{
    ReleaseContent();
    int32_t length = 0;
    if (!in.ReadI32(length) || length <= 0)
        return -1;
    uint32_t n = 0;
    uint32_t s = 0;
    uint8_t flag = 0;
    if (!in.ReadU32(n) || !in.ReadU32(s) || !in.ReadU8(flag))
        return -1;
    // The stored bytes lie within the body and the data, they hold no more than an archive can inflate
    // to, and a count no metafile reaches is damage: nothing is allocated for bytes that are not there.
    const int64_t available = in.Size() - in.Position();
    // The subtraction is unsigned: a length of 9 wraps round to a huge limit and passes the first
    // test, so the test for at least 10 is needed as well.
    if (s > uint32_t(length) - 10 || uint32_t(length) < 10 || n > kMaxMetafileBytes || int64_t(s) > available ||
        n > tw::kMaxDeflateRatio * std::max<uint32_t>(s, 1))
        return -1;
    std::vector<uint8_t> stored;
    std::vector<uint8_t> bits;
    try {
        stored.resize(s);
        bits.resize(n);
    } catch (const std::bad_alloc&) {
        // Counts that pass the limits can still ask for more memory than there is; that is
        // reported like damage instead of leaving as an exception.
        return -1;
    }
    if (in.Read(stored.data(), s) != int64_t(s))
        return -1;
    // The bytes as stored fill the buffer as far as it reaches; an archive is inflated over them.
    std::copy_n(stored.begin(), std::min(s, n), bits.begin());
    if (flag == 1 && n > 1)
        tw::ExtractFirstItem(stored, bits);
    std::unique_ptr<tw::EnhancedMetafile> made = MetafileFromBits(bits);
    if (!made)
        return 0;
    metafile = std::move(made);
    if (!in.ReadU8(orientation))
        return -1;
    // Counts the body as WriteRecord does, without the length field. A longer body is skipped to
    // its end: length 515 with 500 stored bytes leaves 5 to skip, and the next record is read from
    // the right place.
    const int64_t consumed = 4 + 4 + 1 + int64_t(s) + 1;
    if (consumed < length && in.Skip(length - consumed) != length - consumed)
        return -1;
    // The record stores no rectangle, so the picture takes the owner's as both its current and its
    // base rectangle.
    if (owner) {
        const tw::Rect r = owner->GetRect();
        SetRect(r.left, r.top, r.right, r.bottom);
        SetBaseRect(r.left, r.top, r.right, r.bottom);
    }
    return length;
}
