#pragma once
// The text of a label between edits and the measuring of it for layout. The in-place edit window that
// types into it belongs to the map view's side.
#include "platform/Geometry.h"

#include <string>
#include <string_view>

class CLabelFormat;
class CTextLabel;
class MapViewServices;
namespace tw {
class DeviceContext;
}

class CLabelEdit {
public:
    void Bind(CTextLabel* ownerLabel, CLabelFormat* labelFormat);
    // Tabs become blanks; with alsoPrevious the previous text becomes the same.
    void SetText(std::string_view newText, bool alsoPrevious);
    void CopyFrom(const CLabelEdit& other);

    // Measures the text on a screen device context at one-to-one scale and stores the text rectangle.
    tw::Rect MeasureText();
    // The measuring step on a given device context.
    tw::Rect MeasureLines(tw::DeviceContext& dc);
    // The size of one line drawn with a bullet: the bullet glyph replaces the line's leading blanks.
    tw::Size MeasureBulletLine(std::string_view line, tw::DeviceContext& dc) const;

    CTextLabel* label = nullptr;
    tw::Rect textRect; // map units
    CLabelFormat* format = nullptr;
    int32_t margin = 0;
    int32_t pointSize = 0;
    std::string prefix; // put before every line when measuring
    std::string text;
    std::string previousText;

private:
    int32_t ScreenDpi() const;
};
