#pragma once
// A device context in the Windows manner over QPainter: a mapping from logical units to device pixels,
// a selected pen, brush and font, text and background colours and modes, text alignment and a raster
// operation. Pens, brushes and fonts are values; selecting one returns the one it replaces.
// Raster operations other than copying are exact on QImage devices of 32-bit RGB formats.
#include "platform/DrawingTypes.h"
#include "platform/Geometry.h"

#include <QFont>
#include <QPainter>
#include <string_view>
#include <vector>

class QPaintDevice;

namespace tw {

class DeviceContext {
public:
    // Draws on the device until destroyed; printing marks a printer page.
    explicit DeviceContext(QPaintDevice* device, bool printing = false);
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    virtual ~DeviceContext();

    QPainter& Painter() { return painter_; }
    QPaintDevice* Device() const { return device_; }
    bool IsPrinting() const { return printing_; }
    int32_t GetDeviceCaps(int32_t index) const;

    // Mapping. Each setter returns the previous value.
    MapMode SetMapMode(MapMode mode);
    MapMode GetMapMode() const { return state_.mapMode; }
    Point SetWindowOrg(int32_t x, int32_t y);
    Point SetViewportOrg(int32_t x, int32_t y);
    // Extents count only in the anisotropic mode; a zero extent is refused (the old one stays).
    Size SetWindowExt(int32_t cx, int32_t cy);
    Size SetViewportExt(int32_t cx, int32_t cy);
    Point GetWindowOrg() const { return state_.windowOrg; }
    Point GetViewportOrg() const { return state_.viewportOrg; }
    Size GetWindowExt() const;
    Size GetViewportExt() const;
    Point LPtoDP(Point p) const;
    Rect LPtoDP(const Rect& r) const;
    Point DPtoLP(Point p) const;
    // The transform logical -> device in floating point, as the GDI+ helpers draw through it.
    QTransform MappingTransform() const;

    // Selected objects and attributes; each returns what it replaces.
    LogPen SelectPen(const LogPen& pen);
    LogBrush SelectBrush(const LogBrush& brush);
    LogFont SelectFont(const LogFont& font);
    const LogPen& GetPen() const { return state_.pen; }
    const LogBrush& GetBrush() const { return state_.brush; }
    const LogFont& GetFont() const { return state_.font; }
    ColorRef SetTextColor(ColorRef c);
    ColorRef SetBkColor(ColorRef c);
    int32_t SetBkMode(int32_t mode);
    uint32_t SetTextAlign(uint32_t align);
    int32_t SetROP2(int32_t rop);
    ColorRef GetTextColor() const { return state_.textColor; }
    ColorRef GetBkColor() const { return state_.bkColor; }
    int32_t GetBkMode() const { return state_.bkMode; }
    uint32_t GetTextAlign() const { return state_.textAlign; }
    int32_t GetROP2() const { return state_.rop; }

    // The state stack: SaveDC returns the new depth; RestoreDC(-1) restores the last saved state, a
    // positive level restores that one. False when there is no such state.
    int32_t SaveDC();
    bool RestoreDC(int32_t level);

    // Lines go from the current position and leave out their last pixel, so joined lines draw each
    // pixel once.
    Point MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b);
    void RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t cornerWidth, int32_t cornerHeight);
    void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b);
    void Polygon(const Point* points, int32_t count);
    // Cubic Bezier pieces from the first point: 1 + 3n points, stroked with the pen (no fill).
    void PolyBezier(const Point* points, int32_t count);
    // Fills a path given in logical units with the brush and outlines it with the pen, as a GDI path
    // bracket closed by StrokeAndFillPath.
    void StrokeAndFillPath(const QPainterPath& logicalPath);
    // Fills with the brush, no outline; the right and bottom edges are left out.
    void FillRect(const Rect& r, const LogBrush& brush);
    void FillSolidRect(const Rect& r, ColorRef color);

    // Text is CP949 bytes. The advances, when given, are one per byte in logical units (a double-byte
    // character advances by the sum of its two).
    void TextOut(int32_t x, int32_t y, std::string_view text);
    void ExtTextOut(int32_t x, int32_t y, uint32_t options, const Rect* rect, std::string_view text,
                    const int32_t* advances);
    Size GetTextExtent(std::string_view text);
    // Lines ("\r\n" between them, one line with DT_SINGLELINE) placed in the rectangle by the flags:
    // left, centre or right, and with a single line top, centre or bottom. Nothing is clipped.
    void DrawText(std::string_view text, const Rect& r, uint32_t flags);
    TextMetrics GetTextMetrics();

private:
    struct State {
        MapMode mapMode = MapMode::Text;
        Point windowOrg;
        Point viewportOrg;
        Size windowExt{1, 1};
        Size viewportExt{1, 1};
        LogPen pen;
        LogBrush brush;
        LogFont font;
        ColorRef textColor = 0;
        ColorRef bkColor = 0xFFFFFF;
        int32_t bkMode = OPAQUE;
        uint32_t textAlign = TA_LEFT | TA_TOP;
        int32_t rop = R2_COPYPEN;
        Point current;
    };

    double ScaleX() const;
    double ScaleY() const;
    int32_t PenPixels() const;
    bool PrepareStroke();
    bool PrepareFill(const LogBrush& brush);
    void ApplyRasterOp();
    void StrokeAndFill(const QPainterPath& outline);
    QFont DeviceFont() const;
    Rect DeviceBox(int32_t l, int32_t t, int32_t r, int32_t b) const;

    QPaintDevice* device_;
    bool printing_;
    QPainter painter_;
    State state_;
    std::vector<State> saved_;
};

} // namespace tw
