#pragma once
// The text of a label between edits, the measuring of it for layout, and the in-place edit window that
// types into it over the map view while the label is edited.
#include "platform/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

class InPlaceEditWindow;
class CLabelFormat;
class CTextLabel;
class MapViewServices;
namespace tw {
class DeviceContext;
}

class CLabelEdit {
public:
    CLabelEdit() = default;
    CLabelEdit(const CLabelEdit&) = delete;
    CLabelEdit& operator=(const CLabelEdit&) = delete;
    ~CLabelEdit();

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

    // The edit window. Opening one over a label without text at a map point, or over the label's text
    // with all of it selected; false when the label has no live view or no format.
    bool OpenForNewLabel(CTextLabel* ownerLabel, CLabelFormat* labelFormat, int32_t x, int32_t y);
    bool OpenForExistingLabel();
    bool IsOpen() const;
    // The window grows with its text; true when keeping the caret inside the view scrolled the view.
    void OnEnChange();
    bool KeepCaretVisible();
    // The window's text (CP949, line breaks as CR LF; what CP949 cannot hold becomes "?").
    std::string WindowText() const;
    void SetWindowText(std::string_view value);
    // Ends the window: the text is taken as the label's, the text rectangle goes back to map units.
    void CloseWindow();
    // The window went with the view it was over.
    void OnWindowDestroyed();
    // While the window is open over a topic made for this text, the box that topic will take round the
    // text (client pixels) and its outline colour; the view draws it over the map. Nothing for a topic
    // that has a box of its own.
    struct Box {
        tw::Rect rect;
        uint32_t outline = 0; // 0x00BBGGRR
    };
    std::optional<Box> NewTopicBox() const;

    CTextLabel* label = nullptr;
    tw::Rect textRect; // map units
    CLabelFormat* format = nullptr;
    int32_t margin = 0;
    int32_t pointSize = 0;
    std::string prefix; // put before every line when measuring
    std::string text;
    std::string previousText;
    tw::Rect editRect; // client pixels, while the window is open
    InPlaceEditWindow* window = nullptr; // owned, while open

private:
    int32_t ScreenDpi() const;
    MapViewServices* View() const;
    // The editor's font at the zoomed height, its line height and margin.
    void PrepareFont(int32_t height);
    // The window is created over the edit rectangle with the font.
    bool CreateWindow(int32_t id);
};
