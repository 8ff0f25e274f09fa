/*
 * Keeps a shape's adjust point and constraint in step with its rectangle, its orientation, the
 * user's drag and the stored record. adjustPoint is the current position; savedPoint with
 * referenceSize is the committed basis that LayoutRect scales. GrabHandle must accept the handle
 * before DragHandle moves anything, and a drag changes only adjustPoint until SetAdjustPoint
 * commits a point. Orientation changes pass through ChangeOrientation, which subclasses can
 * extend.
 */
#include "shapes/AdjustableShape.h"

#include "model/MapViewServices.h"
#include "platform/BinaryStream.h"
#include "shapes/Orientation.h"

namespace {

bool NearPoint(tw::Point centre, int32_t reach, tw::Point p)
{
    const tw::Rect square{centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach};
    return square.Contains(p);
}

} // namespace

CAdjustableShape::CAdjustableShape(MapViewServices* ownerView, CMapObject* ownerTopic, int32_t kindNumber,
                                   int32_t constraintCode, DefaultPointFn defaultPoint)
    : CNodeShape(ownerView, ownerTopic), constraint(constraintCode), m_defaultPoint(defaultPoint)
{
    shapeKind = kindNumber;
}

int32_t CAdjustableShape::GetRecordSize() const
{
    // The point count and one point follow the base record.
    return CNodeShape::GetRecordSize() + 12;
}

void CAdjustableShape::ResetAdjustPoint(const tw::Rect& r)
{
    adjustPoint = savedPoint = m_defaultPoint(r.Width(), r.Height());
    referenceSize = r.GetSize();
}

void CAdjustableShape::SetAdjustPoint(int32_t index, int32_t x, int32_t y)
{
    adjustPoint = savedPoint = {x, y};
    referenceSize = rect.GetSize();
}

void CAdjustableShape::LayoutRect(const tw::Rect& r)
{
    // Scaling starts from the committed point, so an uncommitted drag is dropped here. With a
    // reference width of 100 and a new width of 200, x = 25 becomes 50; the old referenceSize is
    // needed for this and is replaced only afterwards.
    savedPoint = {tw::MulDiv(r.Width(), savedPoint.x, referenceSize.cx),
                  tw::MulDiv(r.Height(), savedPoint.y, referenceSize.cy)};
    adjustPoint = savedPoint;
    referenceSize = r.GetSize();
    CNodeShape::LayoutRect(r);
}

// Expects the point and the constraint in the upright frame; a second call without
// UnorientAdjustPoint between would turn both twice.
void CAdjustableShape::OrientAdjustPoint()
{
    adjustPoint = savedPoint = UprightToDisplay(orientation, adjustPoint, rect.Width(), rect.Height());
    OrientConstraint(orientation);
}

void CAdjustableShape::UnorientAdjustPoint()
{
    const uint8_t inverse = InverseOrientation(orientation);
    // savedPoint keeps the old display position until OrientAdjustPoint sets both.
    adjustPoint = UprightToDisplay(inverse, adjustPoint, rect.Width(), rect.Height());
    OrientConstraint(inverse);
}

void CAdjustableShape::ChangeOrientation(uint8_t state)
{
    // Must run before the new state is stored, because it undoes the old one. Going from state 1
    // to 2, a pin on the right edge (0x40) first returns to the top (0x20) and then becomes the
    // bottom (0x80).
    UnorientAdjustPoint();
    orientation = state;
    OrientAdjustPoint();
}

void CAdjustableShape::ComposeOrientation(uint8_t command)
{
    ChangeOrientation(ComposeOrientationState(orientation, command));
}

void CAdjustableShape::SetOrientation(uint8_t state)
{
    ChangeOrientation(state);
}

tw::Point CAdjustableShape::GetDrawingAdjustPoint() const
{
    return DisplayToDrawing(orientation, adjustPoint, rect.Width(), rect.Height());
}

CMapObject* CAdjustableShape::HitTestHandle(tw::Point p)
{
    if (!NearPoint(HandleCentre(), kHitReach, p))
        return nullptr;
    if (view)
        view->SetMode(VIEW_HANDLE);
    return this;
}

void CAdjustableShape::GrabHandle(uint32_t flags, tw::Point p)
{
    activeHandle = NearPoint(HandleCentre(), kGrabReach, p) ? 0 : -1;
}

int32_t CAdjustableShape::DragHandle(uint32_t flags, tw::Point p)
{
    if (activeHandle != 0)
        return 0;
    adjustPoint = ClampToConstraint(constraint, {p.x - rect.left, p.y - rect.top}, rect.Width(), rect.Height());
    return 1;
}

int32_t CAdjustableShape::WriteRecord(tw::BinaryWriter& out)
{
    const int32_t written = CNodeShape::WriteRecord(out);
    // The count and the displayed point take 12 bytes, in step with GetRecordSize.
    if (written == 0 || !(out.WriteI32(1) && out.WriteI32(adjustPoint.x) && out.WriteI32(adjustPoint.y)))
        return 0;
    return written;
}

int32_t CAdjustableShape::ReadRecord(tw::BinaryReader& in, int32_t bodySize)
{
    const int32_t consumed = CNodeShape::ReadRecord(in, bodySize);
    if (consumed < 0)
        return -1;
    const int32_t points = ReadAdjustPoints(in, bodySize - consumed);
    if (points < 0)
        return -1;
    // The constructor's code belongs to the upright shape; the record keeps only the turned point.
    OrientConstraint(orientation);
    return consumed + points;
}

int32_t CAdjustableShape::ReadAdjustPoints(tw::BinaryReader& in, int32_t remaining)
{
    int32_t count = 0;
    if (remaining < 4 || !in.ReadI32(count))
        return -1;
    // The product is taken in 64 bits: a count of 0x20000000 times 8 would wrap to 0 in 32 bits
    // and pass the check.
    if (count < 0 || int64_t(count) * 8 > remaining - 4)
        return -1;
    for (int32_t i = 0; i < count; ++i) {
        tw::Point p;
        if (!in.ReadI32(p.x) || !in.ReadI32(p.y))
            return -1;
        // CAdjustableShape::SetAdjustPoint ignores the index, so the last point read is the one
        // kept; a count of 0 leaves the point as it was.
        SetAdjustPoint(i, p.x, p.y);
    }
    return 4 + count * 8;
}

void CAdjustableShape::CopyValues(const CMapObject& other)
{
    CNodeShape::CopyValues(other);
    if (const auto* source = dynamic_cast<const CAdjustableShape*>(&other)) {
        adjustPoint = source->adjustPoint;
        savedPoint = source->savedPoint;
        referenceSize = source->referenceSize;
    }
}

CNodeShape& CAdjustableShape::CopyFrom(const CNodeShape& source)
{
    CNodeShape::CopyFrom(source);
    if (const auto* adjustable = dynamic_cast<const CAdjustableShape*>(&source)) {
        activeHandle = adjustable->activeHandle;
        // Copied as it stands, already turned with the source; CopyValues leaves this field and
        // activeHandle alone.
        constraint = adjustable->constraint;
    }
    return *this;
}
