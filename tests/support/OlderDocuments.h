#pragma once
// Documents of the older format version 1, built field by field: wide texts, the two older forms of
// the default style, the page record and the sized blocks that the header's flags select. The reader
// tests check what they read to, the corruption test damages them and the fuzzer starts from them.
#include "support/SeedDocuments.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace older {

// Header block flags.
constexpr uint8_t kPageRecordFlag = 0x1;
constexpr uint8_t kScheduleBlockFlag = 0x2;
constexpr uint8_t kPrintBlockFlag = 0x4;
constexpr uint8_t kSlidesFlag = 0x8;

// A form-A style record (first value 700) with the values the tests look for.
struct FormAStyle {
    uint32_t background = 0xE0F0FF;
    uint16_t gaps[4] = {25, 15, 70, 45}; // sibling and parent-child, root level first
    int32_t textHeight = -20;
    QString face = QStringLiteral("굴림");
    QString printText = QStringLiteral("머리말");
    QByteArray picture;                  // the default topic format's picture block
};
QByteArray FormARecord(const FormAStyle& style);

// A form-B style record (first value 802).
struct FormBStyle {
    uint16_t siblingGap = 30;
    uint16_t childGap = 50;
    int32_t pictureKind = 0;
    QByteArray picture;
    QByteArray secondBlock;
};
QByteArray FormBRecord(const FormBStyle& style);

// The two sizes after a style or page record and the bytes they pass over: y of them when y is above
// 0, else x.
QByteArray TrailingData(int32_t x, int32_t y);
QByteArray PageRecord(uint32_t background, int32_t trailingSize);
// A text label part record in the wide layout, its tag first.
QByteArray WideLabelRecord(const QString& text, const tw::Rect& r);
// One stored string: its byte length and its UTF-16 bytes.
QByteArray WideString(const QString& text);
// A sized block of size bytes whose first value says stored; a stored 0 is the 4-byte absent form.
QByteArray SizedBlock(int32_t stored, int32_t size, char fill);
// The whole-map slide record and count slides showing the first topic.
QByteArray Slides(int32_t count);

struct Version1 {
    uint8_t flags = 0;
    std::vector<QByteArray> styleRecords; // each with its trailing data
    QByteArray pageRecord;                // with its trailing data, when the flag is set
    std::vector<QByteArray> furtherStyleRecords;
    QByteArray objects;                   // object records; the end tag is added
    std::vector<QByteArray> strings;
    QByteArray printBlock;
    QByteArray scheduleBlock;
    QByteArray slides;
};
QByteArray Document(const Version1& parts);

// A version-1 document of each style form with a topic, its label, strings and every optional block.
std::vector<SeedDocument> BuildVersion1Documents();

} // namespace older
