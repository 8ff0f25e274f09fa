/*
 * Stores the default style field by field and builds its default values. Writing and reading walk
 * the same sequence of fields, so a field added or moved on one side has to change on the other.
 * The node format nests inside the style record and stores the picture's byte count, while the
 * picture bytes come after the reserved bytes at the end. Reading fills a separate record and
 * replaces the target once everything has arrived.
 */
#include "sheet/StyleRecord.h"

#include "platform/BinaryStream.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace {

// The level colours as Windows colours; the record stores each as an opaque ARGB value.
constexpr std::array<uint32_t, CStyleRecord::kPaletteSize> kLevelColors = {
    0x2261F1, 0x26A9FB, 0x0EC2FF, 0x4AC27B, 0x4CB066, 0x989B00,
    0xC27A00, 0xA96300, 0x9F4D6A, 0x933396, 0x8E20C8, 0x6018ED,
};

// Swaps the red and blue ends and sets full alpha: 0x2261F1 has red F1, green 61 and blue 22,
// which gives 0xFFF16122.
constexpr uint32_t OpaqueArgb(uint32_t colorRef)
{
    const uint32_t red = colorRef & 0xFF;
    const uint32_t green = (colorRef >> 8) & 0xFF;
    const uint32_t blue = (colorRef >> 16) & 0xFF;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

std::array<uint32_t, CStyleRecord::kPaletteSize> LevelPalette()
{
    std::array<uint32_t, CStyleRecord::kPaletteSize> palette;
    std::transform(kLevelColors.begin(), kLevelColors.end(), palette.begin(), OpaqueArgb);
    return palette;
}

std::string DefaultFace()
{
    // A missing string resource gives an empty face name instead of an error.
    return tw::LoadAnsiResourceString(CLabelFormat::kDefaultFaceStringId).value_or(std::string());
}

// A text format block of the default face, black text on white, background not painted.
CLabelFormat::FileBlock DefaultTextBlock(int32_t height, int32_t flags)
{
    CLabelFormat format;
    format.font.height = height;
    format.bkColor = 0xFFFFFF;
    format.transparent = 1;
    format.flags = flags;
    return format.ToFileBlock();
}

tw::LogFont DefaultFont(int32_t height, int32_t weight)
{
    // Starting from a zeroed font gives the fields not set here a defined value, which matters
    // because the whole font is written to the file and compared.
    tw::LogFont font = tw::ZeroLogFont();
    font.height = height;
    font.weight = weight;
    font.charSet = tw::DEFAULT_CHARSET;
    tw::SetFieldText(font.faceName, tw::LogFont::kFaceSize, DefaultFace());
    return font;
}

} // namespace

// The chain stops at the first failed write. Only the picture's byte count goes out here;
// CStyleRecord::Write appends the bytes themselves. The sizes add up to kSize: 8 bytes of size and
// version, 50 of text format, 48 of shape fields, 16 of margins and 12 for the picture.
bool NodeFormatRecord::Write(tw::BinaryWriter& out) const
{
    return out.WriteI32(size) && out.WriteI32(version) && out.Write(text.data(), int64_t(text.size())) &&
           out.WriteI32(shapeKind) && out.WriteU32(shapeLineColor) && out.WriteU32(shapeFillColor) &&
           out.WriteI32(shapeLineStyle) && out.WriteI32(shapeLineWidth) && out.WriteI32(shapeFillStyle) &&
           out.WriteI32(orientation) && tw::WriteArray(out, fill) && tw::WriteArray(out, margins) &&
           out.WriteI32(pictureKind) && out.WriteI32(int32_t(pictureBlock.size())) &&
           out.WriteU32(0); // the block's address only means something in memory
}

// The picture's byte count goes to the caller, because the bytes lie further on in the data. The
// stored address is read just to move past it. After a failure the fields read so far stay
// changed, so the caller needs a record it can throw away.
bool NodeFormatRecord::Read(tw::BinaryReader& in, int32_t& pictureByteCount)
{
    uint32_t address = 0;
    return in.ReadI32(size) && in.ReadI32(version) &&
           in.Read(text.data(), int64_t(text.size())) == int64_t(text.size()) && ReadShapeFields(in) &&
           tw::ReadArray(in, margins) && in.ReadI32(pictureKind) && in.ReadI32(pictureByteCount) && in.ReadU32(address);
}

bool NodeFormatRecord::ReadShapeFields(tw::BinaryReader& in)
{
    return in.ReadI32(shapeKind) && in.ReadU32(shapeLineColor) && in.ReadU32(shapeFillColor) &&
           in.ReadI32(shapeLineStyle) && in.ReadI32(shapeLineWidth) && in.ReadI32(shapeFillStyle) &&
           in.ReadI32(orientation) && tw::ReadArray(in, fill);
}

// Sets the members whose defaults have to be computed; the others take the initial values given in
// the class.
CStyleRecord::CStyleRecord()
    : levelPalette(LevelPalette()), font(DefaultFont(24, tw::FW_BOLD)), secondFont(DefaultFont(9, tw::FW_NORMAL))
{
}

// The parts add up to kSize: 72 bytes before the node format, 134 for it, 16 of branch defaults,
// 23 of page fields, 260 of print text, 60 for each font, 11 of outline options and 64 reserved.
// The print text is cut to 259 bytes to leave one for the terminator.
bool CStyleRecord::Write(tw::BinaryWriter& out) const
{
    return out.WriteI32(size) && out.WriteU8(sameBranchColour) && tw::WriteArray(out, levelPalette) &&
           out.WriteU32(defaultBranchColor) && out.WriteU32(backgroundColor) && out.WriteU8(textInBranchColor) &&
           out.WriteU8(layoutStyle) && out.WriteU8(levelFontRule) && out.WriteU16(rootSiblingGap) &&
           out.WriteU16(siblingGap) && out.WriteU16(rootChildGap) && out.WriteU16(childGap) && nodeFormat.Write(out) &&
           out.WriteU8(joinMode) && out.WriteU8(lineShape) && out.WriteU8(dashStyle) && out.WriteU8(dashCap) &&
           out.WriteU8(styleByte4) && out.WriteU8(styleByte5) && out.WriteU8(arrowMode) && out.WriteU8(arrowSizeA) &&
           out.WriteU8(arrowSizeB) && out.WriteU8(startAnchor) && out.WriteU8(endAnchor) && out.WriteU8(lineWidth) &&
           tw::WriteArray(out, taper) && out.WriteI32(pageRect.left) && out.WriteI32(pageRect.top) &&
           out.WriteI32(pageRect.right) && out.WriteI32(pageRect.bottom) && out.WriteI32(pageOrientation) &&
           tw::WriteArray(out, printOptions) && out.WriteFixed(tw::CutToBytes(printText, kTextSize - 1), kTextSize) &&
           tw::WriteLogFont(out, font) && tw::WriteLogFont(out, secondFont) && out.WriteU8(outlineOption1) &&
           out.WriteI32(outlineValue1) && out.WriteU8(outlineOption2) && out.WriteI32(outlineValue2) &&
           out.WriteU8(outlineOption3) && tw::WriteArray(out, reserved) && out.WriteBytes(nodeFormat.pictureBlock);
}

// Twelve single bytes and the four taper bytes. A short read leaves the earlier fields changed,
// which Read tolerates by calling this on its own temporary record.
bool CStyleRecord::ReadBranchDefaults(tw::BinaryReader& in)
{
    return in.ReadU8(joinMode) && in.ReadU8(lineShape) && in.ReadU8(dashStyle) && in.ReadU8(dashCap) &&
           in.ReadU8(styleByte4) && in.ReadU8(styleByte5) && in.ReadU8(arrowMode) && in.ReadU8(arrowSizeA) &&
           in.ReadU8(arrowSizeB) && in.ReadU8(startAnchor) && in.ReadU8(endAnchor) && in.ReadU8(lineWidth) &&
           tw::ReadArray(in, taper);
}

bool CStyleRecord::ReadPageFields(tw::BinaryReader& in)
{
    return in.ReadI32(pageRect.left) && in.ReadI32(pageRect.top) && in.ReadI32(pageRect.right) &&
           in.ReadI32(pageRect.bottom) && in.ReadI32(pageOrientation) && tw::ReadArray(in, printOptions);
}

bool CStyleRecord::ReadOutlineOptions(tw::BinaryReader& in)
{
    return in.ReadU8(outlineOption1) && in.ReadI32(outlineValue1) && in.ReadU8(outlineOption2) &&
           in.ReadI32(outlineValue2) && in.ReadU8(outlineOption3);
}

// Covers the same fields as ReadBranchDefaults, so a field added to that group belongs here too.
// Colours and gaps are left as they are.
void CStyleRecord::CopyBranchDefaults(const CStyleRecord& from)
{
    joinMode = from.joinMode;
    lineShape = from.lineShape;
    dashStyle = from.dashStyle;
    dashCap = from.dashCap;
    styleByte4 = from.styleByte4;
    styleByte5 = from.styleByte5;
    arrowMode = from.arrowMode;
    arrowSizeA = from.arrowSizeA;
    arrowSizeB = from.arrowSizeB;
    startAnchor = from.startAnchor;
    endAnchor = from.endAnchor;
    lineWidth = from.lineWidth;
    taper = from.taper;
}

bool CStyleRecord::Read(tw::BinaryReader& in)
{
    // Everything is read into this record, so a failure at any point leaves the target as it was.
    CStyleRecord record;
    int32_t pictureByteCount = 0;
    std::array<char, kTextSize> text;
    const bool complete =
        in.ReadI32(record.size) && in.ReadU8(record.sameBranchColour) && tw::ReadArray(in, record.levelPalette) &&
        in.ReadU32(record.defaultBranchColor) && in.ReadU32(record.backgroundColor) &&
        in.ReadU8(record.textInBranchColor) && in.ReadU8(record.layoutStyle) && in.ReadU8(record.levelFontRule) &&
        in.ReadU16(record.rootSiblingGap) && in.ReadU16(record.siblingGap) && in.ReadU16(record.rootChildGap) &&
        in.ReadU16(record.childGap) && record.nodeFormat.Read(in, pictureByteCount) &&
        record.ReadBranchDefaults(in) && record.ReadPageFields(in) && in.Read(text.data(), kTextSize) == kTextSize &&
        tw::ReadLogFont(in, record.font) && tw::ReadLogFont(in, record.secondFont) &&
        record.ReadOutlineOptions(in) && tw::ReadArray(in, record.reserved);
    if (!complete)
        return false;
    // The field size goes along because a file may fill the 260 bytes without a terminator.
    record.printText = tw::FieldText(text.data(), kTextSize);
    // The picture can be read only now, with the position just past the reserved bytes.
    if (!ReadPictureBlock(in, pictureByteCount, record.nodeFormat.pictureBlock))
        return false;
    *this = std::move(record);
    return true;
}

bool ReadPictureBlock(tw::BinaryReader& in, int32_t byteCount, std::string& block)
{
    // The block's size comes from the file: it must fit in what is left of it before anything is read.
    if (byteCount <= 0)
        return true;
    const int64_t left = in.Size() - in.Position();
    // With 1000 bytes of data and the position at 700, a count of 300 is read and 301 is refused
    // before any read is tried.
    return byteCount <= left && in.ReadBytes(block, byteCount);
}

void InitTextFormatRecord(NodeFormatRecord& record, int32_t resolution)
{
    record = NodeFormatRecord{};
    record.size = NodeFormatRecord::kSize;
    record.version = NodeFormatRecord::kVersion;
    // Points become pixels by resolution / 72: at 144 pixels per inch, 14 points give 28. The
    // minus sign follows the Windows font convention for a character height, as opposed to a cell
    // height.
    record.text = DefaultTextBlock(-tw::MulDiv(14, resolution, 72), 0);
    record.shapeKind = 3;
    record.shapeLineColor = 0x666666;
    record.shapeFillColor = 0xFFFFFF;
    record.shapeLineWidth = 1;
    record.shapeFillStyle = -1;
    record.fill = {0, 1, 1, 0, 0xFFFFFF};
    record.margins = {10, 10, 10, 10};
}

void InitStyleRecord(CStyleRecord& record)
{
    // Starts from a new document's style, so whatever is not set below, such as the palette and
    // the gaps between topics, keeps those values.
    record = CStyleRecord{};
    record.sameBranchColour = 0;
    record.layoutStyle = 1;
    record.levelFontRule = 1;
    record.nodeFormat = NodeFormatRecord{};
    // The height is a fixed 18 pixels here, with no resolution involved, unlike in
    // InitTextFormatRecord.
    record.nodeFormat.text = DefaultTextBlock(-18, 1);
    record.nodeFormat.margins = {10, 10, 10, 10};
    record.joinMode = 1;
    record.lineShape = 1;
    record.startAnchor = 15;
    record.endAnchor = 8;
    record.taper = {0, 0, 7, 5};
    // Clears the face, height and weight that the constructor put into both fonts.
    record.font = tw::ZeroLogFont();
    record.secondFont = tw::ZeroLogFont();
}
