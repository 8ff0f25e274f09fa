// The numbered format properties of a topic: its label's font, colours, alignment and bullets, and its
// node shape's outline, fill and orientation. Given an undo step each change records what it replaces;
// without one (the replay) it only sets the value.
#include "model/TopicBase.h"

#include "model/MetafilePart.h"
#include "model/PicturePart.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "model/TopicProperties.h"
#include "platform/DrawingTypes.h"
#include "platform/TextCodec.h"
#include "shapes/AdjustableShape.h"
#include "shapes/NodeShape.h"
#include "sheet/BranchRecords.h"
#include "sheet/PropertyRecord.h"

#include <cstring>
#include <string_view>
#include <type_traits>

namespace {

constexpr int32_t kBoldWeight = 700;
// How much of a face name is looked at before it is cut to the font's field.
constexpr size_t kMaxFaceInput = 256;

int32_t ReadInt(const void* value)
{
    int32_t result = 0;
    std::memcpy(&result, value, sizeof result);
    return result;
}

bool IsBold(const tw::LogFont& font)
{
    return (font.weight & kBoldWeight) == kBoldWeight;
}

// A property that goes through the label and after which the label fits its topic again.
bool RefitsLabel(int32_t id)
{
    switch (id) {
    case TOPIC_PROP_FACE:
    case TOPIC_PROP_SIZE:
    case TOPIC_PROP_SIZE_UP:
    case TOPIC_PROP_SIZE_DOWN:
    case TOPIC_PROP_BOLD:
    case TOPIC_PROP_ITALIC:
    case TOPIC_PROP_BULLETS:
        return true;
    default:
        return false;
    }
}

// The label's font byte of a style property (italic, underline, strike-out).
uint8_t* StyleByte(tw::LogFont& font, int32_t id)
{
    switch (id) {
    case TOPIC_PROP_ITALIC: return &font.italic;
    case TOPIC_PROP_UNDERLINE: return &font.underline;
    case TOPIC_PROP_STRIKE_OUT: return &font.strikeOut;
    default: return nullptr;
    }
}

// Turning a shape scales its adjust point by integer proportions, which turning back need not undo
// exactly. The point is recorded on both sides of the turn: each replay of the step, in either
// direction, ends with the record that holds the exact point.
void RecordAdjustPoint(CUndoStep* step, const CTopicBase& topic, const CNodeShape* shape)
{
    if (!step || topic.kind != KIND_TOPIC || !dynamic_cast<const CAdjustableShape*>(shape))
        return;
    auto* record = new ShapeAdjustRecord;
    record->topicIndex = topic.GetListIndex();
    record->point = shape->GetAdjustPoint(0);
    step->Append(record);
}

} // namespace

const char* CTopicBase::GetTextFormat() const
{
    const CTextLabel* label = GetLabel();
    return label ? label->format.font.faceName : nullptr;
}

void CTopicBase::SetFormatProperty(int32_t id, const void* value, CUndoStep* step, int32_t flag)
{
    if (!value)
        return;
    if (id == TOPIC_PROP_ORIENTATION) {
        SetOrientationProperty(*static_cast<const uint8_t*>(value), step);
        return;
    }
    if (CTextLabel* label = GetLabel()) {
        const tw::Rect before = rect;
        if (SetLabelProperty(*label, id, value, step) && RefitsLabel(id))
            FitAfterLabelChange(*label, before, step);
    }
    if (CNodeShape* shape = GetNodeShape())
        SetShapeProperty(*shape, id, value, step);
}

bool CTopicBase::SetLabelProperty(CTextLabel& label, int32_t id, const void* value, CUndoStep* step)
{
    CLabelFormat& format = label.format;
    tw::LogFont& font = format.font;
    switch (id) {
    case TOPIC_PROP_FACE: {
        // Longer names are cut to the field, never inside a double-byte character.
        const auto* text = static_cast<const char*>(value);
        const std::string_view typed(text, strnlen(text, kMaxFaceInput));
        const std::string_view face = typed.substr(0, tw::CutLength(typed, tw::LogFont::kFaceSize - 1));
        if (face == std::string_view(font.faceName, strnlen(font.faceName, tw::LogFont::kFaceSize)))
            return false;
        FontFaceRecord::Append(step, this, font.faceName);
        CopyFaceName(format, face);
        return true;
    }
    case TOPIC_PROP_SIZE:
    case TOPIC_PROP_SIZE_UP:
    case TOPIC_PROP_SIZE_DOWN: {
        const int32_t size = label.editor.pointSize;
        int32_t wanted = ReadInt(value);
        if (id == TOPIC_PROP_SIZE_UP)
            wanted = size + kPointSizeStep <= kMaxPointSize ? size + kPointSizeStep : size;
        else if (id == TOPIC_PROP_SIZE_DOWN)
            wanted = size - kPointSizeStep >= kMinPointSize ? size - kPointSizeStep : size;
        if (wanted == size)
            return false;
        PropertyRecord::Append(step, this, TOPIC_PROP_SIZE, size);
        label.SetPointSize(wanted);
        return true;
    }
    case TOPIC_PROP_ALIGNMENT: {
        const int32_t current = format.flags & ~(CLabelFormat::FLAG_BASELINE | CLabelFormat::FLAG_BOTTOM);
        const int32_t wanted = ReadInt(value);
        if (wanted == current)
            return false;
        PropertyRecord::Append(step, this, TOPIC_PROP_ALIGNMENT, current);
        format.SetAlignment(wanted);
        return true;
    }
    case TOPIC_PROP_BOLD: {
        const int32_t current = IsBold(font) ? 1 : 0;
        const int32_t wanted = ReadInt(value) == 1 ? 1 : 0;
        if (wanted == current)
            return false;
        PropertyRecord::Append(step, this, TOPIC_PROP_BOLD, current);
        font.weight = wanted ? kBoldWeight : tw::FW_NORMAL;
        return true;
    }
    case TOPIC_PROP_ITALIC:
    case TOPIC_PROP_UNDERLINE:
    case TOPIC_PROP_STRIKE_OUT: {
        uint8_t& byte = *StyleByte(font, id);
        const int32_t wanted = ReadInt(value);
        if (int32_t(byte) == wanted)
            return false;
        PropertyRecord::Append(step, this, uint16_t(id), byte);
        byte = uint8_t(wanted);
        return true;
    }
    case TOPIC_PROP_TRANSPARENT: {
        const int32_t wanted = step ? 1 : ReadInt(value);
        if (step && format.transparent == 1)
            return false;
        PropertyRecord::Append(step, this, TOPIC_PROP_TRANSPARENT, 0);
        format.transparent = wanted;
        return true;
    }
    case TOPIC_PROP_BACK_COLOR: {
        const auto wanted = tw::ColorRef(ReadInt(value));
        if (wanted == format.bkColor && !format.transparent)
            return false;
        if (format.transparent)
            PropertyRecord::Append(step, this, TOPIC_PROP_TRANSPARENT, 1);
        PropertyRecord::Append(step, this, TOPIC_PROP_BACK_COLOR, int32_t(format.bkColor));
        format.transparent = 0;
        format.bkColor = wanted;
        return true;
    }
    case TOPIC_PROP_TEXT_COLOR: {
        const auto wanted = tw::ColorRef(ReadInt(value));
        if (wanted == format.textColor)
            return false;
        PropertyRecord::Append(step, this, TOPIC_PROP_TEXT_COLOR, int32_t(format.textColor));
        format.textColor = wanted;
        return true;
    }
    case TOPIC_PROP_BULLETS: {
        const int32_t wanted = ReadInt(value);
        if (wanted == label.bulletStyle)
            return false;
        PropertyRecord::Append(step, this, TOPIC_PROP_BULLETS, label.bulletStyle);
        label.bulletStyle = wanted;
        return true;
    }
    default:
        return false;
    }
}

void CTopicBase::SetShapeProperty(CNodeShape& shape, int32_t id, const void* value, CUndoStep* step)
{
    // An int32 field of the shape that the property sets as it is.
    auto setField = [&](auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        const auto wanted = Field(ReadInt(value));
        if (wanted == field)
            return;
        PropertyRecord::Append(step, this, uint16_t(id), int32_t(field));
        field = wanted;
    };
    switch (id) {
    case TOPIC_PROP_OUTLINE_COLOR: setField(shape.lineColor); return;
    case TOPIC_PROP_OUTLINE_WIDTH: setField(shape.lineWidth); return;
    case TOPIC_PROP_OUTLINE_STYLE: setField(shape.lineStyle); return;
    case TOPIC_PROP_FILL_PATTERN: setField(shape.fillStyle); return;
    case TOPIC_PROP_FILL_COLOR: {
        const auto wanted = uint32_t(ReadInt(value));
        if (wanted == shape.fillColor && shape.gradient[0] == 0 && shape.fillStyle != kFillNone)
            return;
        ShapeFillRecord::Append(step, this, shape);
        shape.fillStyle = kFillSolid;
        shape.gradient[0] = 0;
        shape.fillColor = wanted;
        return;
    }
    case TOPIC_PROP_GRADIENT: {
        GradientBlock block;
        std::memcpy(block.data(), value, sizeof block);
        ShapeFillRecord::Append(step, this, shape);
        shape.fillStyle = kFillSolid;
        shape.gradient = block;
        return;
    }
    case TOPIC_PROP_NO_FILL: {
        const int32_t current = shape.fillStyle == kFillNone ? 1 : 0;
        const int32_t wanted = ReadInt(value) != 0 ? 1 : 0;
        if (wanted == current)
            return;
        ShapeFillRecord::Append(step, this, shape);
        if (wanted) {
            shape.gradient[0] = 0;
            shape.fillStyle = kFillNone;
        } else {
            shape.fillStyle = kFillSolid;
        }
        return;
    }
    default:
        return;
    }
}

void CTopicBase::SetOrientationProperty(uint8_t value, CUndoStep* step)
{
    CMapObject* part = GetNodeShape();
    if (!part)
        part = FindPart(KIND_PICTURE);
    if (!part)
        part = FindPart(KIND_METAFILE);
    if (!part)
        return;
    auto* shape = dynamic_cast<CNodeShape*>(part);
    RecordAdjustPoint(step, *this, shape);
    PropertyRecord::Append(step, this, TOPIC_PROP_ORIENTATION, GetFormatProperty(TOPIC_PROP_ORIENTATION));
    const tw::Rect r = part->GetRect();
    CMapObject::SetRect(r.left, r.top, r.right, r.bottom);
    SetBaseRect(r.left, r.top, r.right, r.bottom);
    CommitMove(1, 0);
    // A user's command turns the current orientation; the replay puts back the state it stored.
    if (shape) {
        step ? shape->ComposeOrientation(value) : shape->SetOrientation(value);
        RecordAdjustPoint(step, *this, shape);
    } else if (auto* picture = dynamic_cast<CPicturePart*>(part))
        step ? picture->ComposeOrientation(value) : picture->SetOrientation(value);
    else if (auto* metafile = dynamic_cast<CMetafilePart*>(part))
        step ? metafile->ComposeOrientation(value) : metafile->SetOrientation(value);
}

void CTopicBase::FitAfterLabelChange(CTextLabel& label, const tw::Rect& before, CUndoStep* step)
{
    label.RecalcLayout(nullptr);
    CMapObject::SetRect(before.left, before.top, before.right, before.bottom);
    if (step && kind == KIND_TOPIC) {
        // The fitted rectangle waits in the tracked rectangle; applying it records the resize.
        static_cast<CTopic*>(this)->ResizeToTracked(step);
        return;
    }
    // A replay keeps the rectangle and the topic's place among its siblings: the resize's own record
    // brings the fitted rectangle back, and the place that resize gave. Committing the kept rectangle
    // sorts the topic among its siblings by where it lies, which need not be the order the history holds.
    CTopic* topic = kind == KIND_TOPIC ? static_cast<CTopic*>(this) : nullptr;
    CTopic* parent = topic ? topic->parent : nullptr;
    const int32_t position = parent ? parent->children.Find(topic) : -1;
    newRect = before;
    CommitMove(1, 0);
    if (position >= 0) {
        const int32_t now = parent->children.Find(topic);
        if (now >= 0 && now != position)
            parent->children.Move(now, position);
    }
}

int32_t CTopicBase::GetFormatProperty(int32_t id) const
{
    if (id == TOPIC_PROP_ORIENTATION) {
        if (const CNodeShape* shape = GetNodeShape())
            return shape->GetOrientation();
        if (const auto* picture = static_cast<const CPicturePart*>(FindPart(KIND_PICTURE)))
            return picture->GetOrientation();
        if (const auto* metafile = static_cast<const CMetafilePart*>(FindPart(KIND_METAFILE)))
            return metafile->orientation;
        return 0;
    }
    if (const CTextLabel* label = GetLabel()) {
        const CLabelFormat& format = label->format;
        switch (id) {
        case TOPIC_PROP_SIZE:
        case TOPIC_PROP_SIZE_UP:
        case TOPIC_PROP_SIZE_DOWN: return label->editor.pointSize;
        case TOPIC_PROP_ALIGNMENT: return format.flags & ~(CLabelFormat::FLAG_BASELINE | CLabelFormat::FLAG_BOTTOM);
        case TOPIC_PROP_BOLD: return IsBold(format.font) ? 1 : 0;
        case TOPIC_PROP_ITALIC: return format.font.italic;
        case TOPIC_PROP_UNDERLINE: return format.font.underline;
        case TOPIC_PROP_STRIKE_OUT: return format.font.strikeOut;
        case TOPIC_PROP_TRANSPARENT: return format.transparent;
        case TOPIC_PROP_BACK_COLOR: return int32_t(format.bkColor);
        case TOPIC_PROP_TEXT_COLOR: return int32_t(format.textColor);
        case TOPIC_PROP_BULLETS: return label->bulletStyle;
        default: break;
        }
    }
    if (const CNodeShape* shape = GetNodeShape()) {
        switch (id) {
        case TOPIC_PROP_OUTLINE_COLOR: return int32_t(shape->lineColor);
        case TOPIC_PROP_FILL_COLOR: return int32_t(shape->fillColor);
        case TOPIC_PROP_OUTLINE_WIDTH: return shape->lineWidth;
        // The undo history exchanges the current style with the stored one, so it reads the real value.
        case TOPIC_PROP_OUTLINE_STYLE: return shape->lineStyle;
        case TOPIC_PROP_FILL_PATTERN: return shape->fillStyle;
        case TOPIC_PROP_NO_FILL: return shape->fillStyle == kFillNone ? 1 : 0;
        default: break;
        }
    }
    return 0;
}

void CTopic::SetFormatProperty(int32_t id, const void* value, CUndoStep* step, int32_t flag)
{
    if (id < LINE_PROP_DASH_STYLE || id > LINE_PROP_ARROW_FIRST) {
        CTopicBase::SetFormatProperty(id, value, step, flag);
        return;
    }
    // A branch-line style reaches the lines of the topic's children, and a central topic's own.
    if (!step)
        return;
    if (!parent)
        branchLine.SetFormatProperty(id, value, step, flag);
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->branchLine.SetFormatProperty(id, value, step, flag);
}
