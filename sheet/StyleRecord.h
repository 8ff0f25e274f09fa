#pragma once
// The document's default style as it is stored after the object records: level colours, branch line
// and spacing defaults, printing values, and the default format of new topics.
#include "model/FillStyle.h"
#include "model/LabelFormat.h"
#include "platform/DrawingTypes.h"
#include "platform/Geometry.h"

#include <array>
#include <cstdint>
#include <string>

namespace tw {
class BinaryReader;
class BinaryWriter;
}

// The format a new topic takes: its label's text format, its node shape or its picture, its margins.
struct NodeFormatRecord {
    static constexpr int32_t kSize = 134;
    static constexpr int32_t kVersion = 1;
    static constexpr int32_t kPictureRaster = 5;
    static constexpr int32_t kPictureMetafile = 6;

    int32_t size = 0;
    int32_t version = 0;
    CLabelFormat::FileBlock text = {}; // the label's text format; CLabelFormat reads and makes it
    int32_t shapeKind = 0;           // 0: no shape
    uint32_t shapeLineColor = 0;     // 0x00BBGGRR
    uint32_t shapeFillColor = 0;
    int32_t shapeLineStyle = 0;
    int32_t shapeLineWidth = 0;
    int32_t shapeFillStyle = 0;
    int32_t orientation = 0;         // of the body part, shape or picture
    GradientBlock fill = {};          // the shape's gradient fill
    std::array<int32_t, 4> margins = {}; // left, top, right, bottom
    int32_t pictureKind = 0;         // raster, metafile, anything else none
    // The picture block's bytes; they follow the whole style record in a file, their count is stored
    // in the record.
    std::string pictureBlock;

    // The fields of the 134 bytes; the picture block itself is not part of them. Read gives the stored
    // picture byte count and leaves the block alone.
    bool Write(tw::BinaryWriter& out) const;
    bool Read(tw::BinaryReader& in, int32_t& pictureByteCount);
    // The 48 bytes from the shape kind to the gradient fill, as every form of the record stores them.
    bool ReadShapeFields(tw::BinaryReader& in);

    friend bool operator==(const NodeFormatRecord&, const NodeFormatRecord&) = default;
};

struct CStyleRecord {
    static constexpr int32_t kSize = 700;
    static constexpr int32_t kPaletteSize = 12;
    static constexpr int32_t kTextSize = 260;
    static constexpr int32_t kReservedSize = 64;

    // A new document's default style.
    CStyleRecord();

    int32_t size = kSize;
    uint8_t sameBranchColour = 1; // new children take their reference topic's branch colours
    std::array<uint32_t, kPaletteSize> levelPalette = {}; // ARGB
    uint32_t defaultBranchColor = 0xFF000000; // ARGB
    uint32_t backgroundColor = 0xFFFFFF;      // 0x00BBGGRR
    uint8_t textInBranchColor = 0;
    uint8_t layoutStyle = 2;
    uint8_t levelFontRule = 0;
    uint16_t rootSiblingGap = 20;
    uint16_t siblingGap = 10;
    uint16_t rootChildGap = 60;
    uint16_t childGap = 40;
    NodeFormatRecord nodeFormat;
    uint8_t joinMode = 0;
    uint8_t lineShape = 3;
    uint8_t dashStyle = 0;
    uint8_t dashCap = 2;
    uint8_t styleByte4 = 0;
    uint8_t styleByte5 = 0;
    uint8_t arrowMode = 0;
    uint8_t arrowSizeA = 20;
    uint8_t arrowSizeB = 20;
    uint8_t startAnchor = 14;
    uint8_t endAnchor = 14;
    uint8_t lineWidth = 1;
    std::array<uint8_t, 4> taper = {};
    tw::Rect pageRect{1500, 1500, 1500, 1500};
    int32_t pageOrientation = 2; // 1 portrait, 2 landscape
    std::array<uint8_t, 3> printOptions = {};
    std::string printText;       // at most 259 bytes
    tw::LogFont font;
    tw::LogFont secondFont;
    uint8_t outlineOption1 = 1;
    int32_t outlineValue1 = 4;
    uint8_t outlineOption2 = 1;
    int32_t outlineValue2 = 4;
    uint8_t outlineOption3 = 0;
    std::array<uint8_t, kReservedSize> reserved = {};

    // Field groups that every stored form of the record holds alike: the 16 bytes of branch line
    // defaults, the page (rectangle, orientation, print option bytes) and the outline print options.
    bool ReadBranchDefaults(tw::BinaryReader& in);
    bool ReadPageFields(tw::BinaryReader& in);
    bool ReadOutlineOptions(tw::BinaryReader& in);
    void CopyBranchDefaults(const CStyleRecord& from);

    // The 700 bytes and, when there is one, the picture block after them.
    bool Write(tw::BinaryWriter& out) const;
    // Reads the 700 bytes and the picture block they announce. On a short read or a picture block
    // larger than what is left of the data the record is unchanged and the result false.
    bool Read(tw::BinaryReader& in);

    friend bool operator==(const CStyleRecord&, const CStyleRecord&) = default;
};

// Reads a picture block of the byte count a record gave (none for a count of 0 or less); false when the
// data ends first.
bool ReadPictureBlock(tw::BinaryReader& in, int32_t byteCount, std::string& block);

// Resets the record to the default format of new topics; the text height is 14 points at the given
// resolution in pixels per inch.
void InitTextFormatRecord(NodeFormatRecord& record, int32_t resolution);
// Resets the record to the style older files start from.
void InitStyleRecord(CStyleRecord& record);
