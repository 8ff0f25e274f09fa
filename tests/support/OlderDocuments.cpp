/*
 * Writes version-1 documents byte by byte, without the program's own writer except for the header
 * and the slide records. Small helpers append the blocks that several records share, the record
 * functions put these together, and Document joins finished records in the one order the format
 * has. Sizes and flags are written as the caller gives them, so a change to a record's layout must
 * be carried into the lengths stored before it. BuildVersion1Documents shows how the pieces fit.
 */
#include "support/OlderDocuments.h"

#include "model/MapObject.h"
#include "platform/BinaryStream.h"
#include "sheet/DocFileHeader.h"
#include "sheet/PresentationSlide.h"
#include "support/HostileDocuments.h"
#include "support/RecordBytes.h"

#include <QBuffer>

namespace older {

namespace {

constexpr int32_t kFaceUnits = 32;
constexpr int32_t kTextUnits = 260;

// Writes 82 bytes: 4 + 1 + 4 + 4 + 1, then the face as 32 two-byte units, then 4. WideLabelRecord
// has this 82 in its stored length, so a field added here must be counted there too.
void TextBlockW(Bytes& out, int32_t height, const QString& face)
{
    out.I32(height).I8(0).U32(0x202020).U32(0xFFFFFF).I8(1).Wide(face, kFaceUnits).I32(1);
}

// Writes 92 bytes: five 4-byte values, eight single bytes and the face as 32 two-byte units.
void FontW(Bytes& out, int32_t height, const QString& face)
{
    out.I32(height).I32(0).I32(0).I32(0).I32(700);
    out.I8(0).I8(0).I8(0).I8(129).I8(0).I8(0).I8(0).I8(0).Wide(face, kFaceUnits);
}

void Palette(Bytes& out)
{
    // Twelve different opaque greys, from 0xFF000000 to 0xFFB0B0B0, so an entry read from the
    // wrong place can be told from the right one.
    for (uint32_t i = 0; i < 12; ++i)
        out.U32(0xFF000000u | (i * 0x101010u));
}

// Join mode, line shape, dash style and cap, two kept bytes, arrows, arrow sizes, anchors, width, taper.
void BranchDefaults(Bytes& out)
{
    for (uint8_t b : {1, 2, 0, 2, 0, 0, 0, 20, 20, 14, 14, 3, 0, 0, 7, 5})
        out.I8(b);
}

// Eleven bytes with no padding between the 1-byte and 4-byte fields.
void Outline(Bytes& out)
{
    out.I8(1).I32(6).I8(0).I32(3).I8(1);
}

} // namespace

QByteArray FormARecord(const FormAStyle& style)
{
    Bytes out;
    out.I32(700).I8(1);
    Palette(out);
    out.U32(0xFF112233).U32(style.background).I8(0).I8(2).I8(0);
    // The four gaps go out as 2-byte values in array order, by default 25, 15, 70, 45.
    for (uint16_t gap : style.gaps)
        out.I16(int16_t(gap));
    // The default topic format: size, version, text block, shape fields, margins, picture.
    out.I32(134).I32(1);
    TextBlockW(out, style.textHeight, style.face);
    // Twelve 4-byte fields, 48 bytes. With the 4-byte version and the 82-byte text block they make
    // up the 134 written above as the size, which leaves out the size field itself, the margins
    // and the picture.
    out.I32(3).U32(0x666666).U32(0xFFFFFF).I32(0).I32(2).I32(-1).I32(0).I32(0).I32(1).I32(1).I32(0).U32(0xFFFFFF);
    // Four margins, then the picture's kind and byte count. Without a picture both are 0; the
    // picture's bytes themselves come at the very end of the record, after the 64 zeros.
    out.I32(8).I32(6).I32(8).I32(6).I32(style.picture.isEmpty() ? 0 : 5).I32(int32_t(style.picture.size()));
    out.U32(0xDEADBEEF); // the block's address in the old program's memory
    BranchDefaults(out);
    out.Rect({1000, 1200, 1000, 1200}).I32(1).I8(1).I8(0).I8(1).Wide(style.printText, kTextUnits);
    FontW(out, 24, style.face);
    FontW(out, 9, style.face);
    Outline(out);
    out.Zeros(64).Append(style.picture);
    return out.Get();
}

// Both variable blocks have their byte counts in the fixed part and their bytes after the wide
// text, picture first. Unlike form A, the picture's kind is the caller's value and does not follow
// from whether there are picture bytes.
QByteArray FormBRecord(const FormBStyle& style)
{
    Bytes out;
    out.I32(802).I32(0).I8(1);
    Palette(out);
    out.U32(0xFF445566).U32(0xFFFFFF).I8(0).I8(3).I8(1).I16(int16_t(style.siblingGap)).I16(int16_t(style.childGap));
    TextBlockW(out, -16, QStringLiteral("돋움"));
    out.I32(12).I32(9).I32(12).I32(9).I32(style.pictureKind).I32(int32_t(style.picture.size())).U32(0xDEADBEEF).I32(0);
    BranchDefaults(out);
    out.Zeros(64).I32(0).I32(int32_t(style.secondBlock.size())).U32(0xDEADBEEF).I32(0);
    out.Wide(QStringLiteral("older"), kTextUnits).Append(style.picture).Append(style.secondBlock);
    return out.Get();
}

QByteArray TrailingData(int32_t x, int32_t y)
{
    // TrailingData(8, 0) is 16 bytes, the two sizes and 8 zeros; TrailingData(4, 2) is 10, because
    // y takes over from x.
    return Bytes().I32(x).I32(y).Zeros(y > 0 ? y : x).Get();
}

// trailingSize is only stored here; the caller appends the data that follows the record.
// BuildVersion1Documents stores 12 and then adds a size of 6 with six bytes.
QByteArray PageRecord(uint32_t background, int32_t trailingSize)
{
    Bytes out;
    out.I32(0).U32(background).I32(0).I32(trailingSize).I32(0);
    out.Rect({900, 900, 900, 900}).I32(2).I8(0).I8(1).I8(0);
    FontW(out, 30, QStringLiteral("바탕"));
    FontW(out, 11, QStringLiteral("unused"));
    FontW(out, 12, QStringLiteral("바탕"));
    Outline(out);
    return out.Get();
}

QByteArray WideLabelRecord(const QString& text, const tw::Rect& r)
{
    const int32_t bytes = int32_t(text.size() * 2);
    Bytes out;
    // The length counts what follows it: 16 for the rectangle, 82 for the text block, 4 for the
    // text's byte count, the text, and the last 4 bytes. A text of 5 units has 10 bytes and gives
    // 116.
    out.I16(KIND_TEXT_LABEL).I32(16 + 82 + 4 + bytes + 4).Rect(r);
    TextBlockW(out, -16, QStringLiteral("굴림"));
    out.I32(bytes).Wide(text, text.size()).I8(0).I8(0).I16(2);
    return out.Get();
}

QByteArray WideString(const QString& text)
{
    // There is no terminator, so an empty text is just four zero bytes.
    return Bytes().I32(int32_t(text.size() * 2)).Wide(text, text.size()).Get();
}

QByteArray SizedBlock(int32_t stored, int32_t size, char fill)
{
    if (stored == 0)
        return Bytes().I32(0).Get();
    // size includes the 4-byte value in front, so it must be at least 4. It need not agree with
    // stored: SizedBlock(100, 636, fill) is 636 bytes long but says 100.
    return Bytes().I32(stored).Append(QByteArray(size - 4, fill)).Get();
}

QByteArray Slides(int32_t count)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    SlideFileRecord whole;
    whole.objectKind = 71;
    whole.slideKind = 1;
    // The count is stored in the whole-map record, and exactly that many slide records must follow
    // it.
    whole.values[CPresentationSlide::kCountValue] = count;
    whole.Write(out);
    for (int32_t i = 0; i < count; ++i) {
        SlideFileRecord slide;
        slide.objectKind = KIND_TOPIC;
        slide.objectIndex = 0;
        slide.slideKind = 1;
        // The index serves as the time, which makes otherwise equal slides distinguishable and
        // their order checkable.
        slide.seconds = int16_t(i);
        slide.Write(out);
    }
    return bytes;
}

// The flags are not derived from the parts: the caller must set them to match the optional blocks
// it fills in. The style record counts are taken from the vectors and stored in one byte each, so
// neither list may exceed 255.
QByteArray Document(const Version1& parts)
{
    CDocFileHeader header;
    header.formatVersion = CDocFileHeader::kOlderFormatVersion;
    header.styleRecordCount = uint8_t(parts.styleRecords.size());
    header.furtherStyleRecordCount = uint8_t(parts.furtherStyleRecords.size());
    header.blockFlags = parts.flags;
    const std::array<char, CDocFileHeader::kSize> head = header.ToBytes();
    Bytes out;
    out.Append(QByteArray(head.data(), CDocFileHeader::kSize));
    for (const QByteArray& record : parts.styleRecords)
        out.Append(record);
    out.Append(parts.pageRecord);
    for (const QByteArray& record : parts.furtherStyleRecords)
        out.Append(record);
    // The 0 tag ends the object records; the number of strings comes next.
    out.Append(parts.objects).I16(0).I16(int16_t(parts.strings.size()));
    for (const QByteArray& text : parts.strings)
        out.Append(text);
    // The print block precedes the schedule block, although its flag is the higher bit.
    out.Append(parts.printBlock).Append(parts.scheduleBlock).Append(parts.slides);
    return out.Get();
}

std::vector<SeedDocument> BuildVersion1Documents()
{
    hostile::TopicFields topic;
    // partCount must equal the number of label records in parts.
    topic.partCount = 1;
    topic.parts = WideLabelRecord(QStringLiteral("중심 주제"), {110, 110, 170, 130});

    Version1 formA;
    formA.flags = kPageRecordFlag | kScheduleBlockFlag | kPrintBlockFlag | kSlidesFlag;
    formA.styleRecords = {FormARecord({}) + TrailingData(8, 0)};
    formA.pageRecord = PageRecord(0xC0C0C0, 12) + Bytes().I32(6).Zeros(6).Get();
    // A form-B record among the further styles puts both style forms into this one document.
    formA.furtherStyleRecords = {FormBRecord({}) + TrailingData(4, 2)};
    formA.objects = hostile::TopicRecord(topic);
    formA.strings = {WideString(QStringLiteral("제목")), WideString(QString()), WideString(QStringLiteral("author"))};
    formA.printBlock = SizedBlock(100, 636, '\x5A');
    formA.scheduleBlock = SizedBlock(424, 424, '\0');
    formA.slides = Slides(2);

    Version1 formB;
    formB.flags = kPrintBlockFlag;
    FormBStyle shaped;
    shaped.pictureKind = 15;
    // Twelve 4-byte values, so FormBRecord stores a picture size of 48.
    shaped.picture = Bytes().I32(4).U32(0x112233).U32(0x445566).I32(1).I32(3).I32(0).I32(0).I32(2).I32(2).I32(0)
                         .U32(0xFF0000).U32(0x00FF00).Get();
    shaped.secondBlock = QByteArray(10, '\x33');
    FormBStyle narrow;
    narrow.siblingGap = 12;
    narrow.childGap = 44;
    formB.styleRecords = {FormBRecord(shaped) + TrailingData(16, 0), FormBRecord(narrow) + TrailingData(4, 0)};
    formB.objects = hostile::TopicRecord(topic);
    formB.strings = {WideString(QStringLiteral("older map"))};
    // A stored 0 gives the 4-byte absent form whatever the size argument is, while the print flag
    // stays set.
    formB.printBlock = SizedBlock(0, 636, '\0');

    return {{"version-1-form-a", Document(formA)}, {"version-1-form-b", Document(formB)}};
}

} // namespace older
