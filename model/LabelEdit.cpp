/*
 * Keeps a label's text and its measured rectangle, and runs the window that edits it in place.
 * Opening sets the zoomed font and margin, works out the client rectangle from the map one,
 * creates the window over it and sizes it to the text. While typing goes on, editRect is the live
 * rectangle in client pixels; closing reads the text back, converts the rectangle to map units and
 * measures again. The font height in the shared format changes on the way: opening stores a zoomed
 * one, measuring stores the one derived from pointSize.
 */
#include "model/LabelEdit.h"

#include "model/InPlaceEditWindow.h"
#include "model/LabelFormat.h"
#include "model/LayoutRules.h"
#include "model/MapViewServices.h"
#include "model/TextLabel.h"
#include "model/TopicBase.h"
#include "platform/DeviceContext.h"
#include "platform/Fonts.h"
#include "platform/TextCodec.h"
#include "sheet/StyleRecord.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr Qt::FocusReason kKeepCompositionFocus = Qt::PopupFocusReason;

// One blank replaces each tab, so the length of the text does not change.
std::string WithoutTabs(std::string_view text)
{
    std::string result(text);
    std::replace(result.begin(), result.end(), '\t', ' ');
    return result;
}

} // namespace

void CLabelEdit::Bind(CTextLabel* ownerLabel, CLabelFormat* labelFormat)
{
    label = ownerLabel;
    format = labelFormat;
}

void CLabelEdit::SetText(std::string_view newText, bool alsoPrevious)
{
    text = WithoutTabs(newText);
    if (alsoPrevious)
        previousText = text;
}

// The binding to label and format, the prefix, the previous text and any open window stay this
// object's own.
void CLabelEdit::CopyFrom(const CLabelEdit& other)
{
    textRect = other.textRect;
    margin = other.margin;
    pointSize = other.pointSize;
    text = other.text;
}

// At the fallback of 72 a point size equals its pixel height.
int32_t CLabelEdit::ScreenDpi() const
{
    return label && label->view ? label->view->GetScreenDpi() : 72;
}

tw::Rect CLabelEdit::MeasureText()
{
    // The one-pixel image only provides a device context to measure on. Equal window and viewport
    // extents make one logical unit one pixel.
    QImage screen(1, 1, QImage::Format_RGB32);
    tw::DeviceContext dc(&screen);
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(100, 100);
    textRect = MeasureLines(dc);
    return textRect;
}

// Sizes the text as the width of its widest line, by that line's height times the number of lines.
// If the widest of 3 lines is 80 by 16, the rectangle becomes 81 wide and 48 high, with left and
// top unmoved. Without a format the old rectangle is returned.
tw::Rect CLabelEdit::MeasureLines(tw::DeviceContext& dc)
{
    if (!format)
        return textRect;
    // 10 points at 96 dpi give -13; the negative sign asks for character height, not cell height.
    // This also replaces the zoomed height that PrepareFont leaves in the format.
    format->font.height = -tw::MulDiv(pointSize, ScreenDpi(), 72);
    const tw::LogFont previousFont = dc.SelectFont(format->font);
    const int32_t bulletStyle = label ? label->bulletStyle : 0;
    // The range test must come before the table lookup, since the style is used as the index.
    const bool bullets = bulletStyle >= 0 && bulletStyle < kBulletStyleCount && kBulletTable[bulletStyle].levels >= 0;

    tw::Size widest;
    int32_t lineCount = 0;
    for (std::string_view line : SplitLines(text)) {
        const std::string measured = prefix + std::string(line);
        const tw::Size size = bullets ? MeasureBulletLine(measured, dc) : dc.GetTextExtent(measured);
        // The first line is taken even at width 0, so that an empty text still gets a line height.
        if (size.cx > widest.cx || lineCount == 0)
            widest = size;
        ++lineCount;
    }
    dc.SelectFont(previousFont);
    if (widest.cx > 0)
        textRect.right = textRect.left + widest.cx + 1;
    textRect.bottom = textRect.top + widest.cy * lineCount;
    return textRect;
}

// Adds up the text without its leading blanks, a "W" in the bullet font and the blanks themselves:
// 50, 12 and 8 make 70. The height is the larger of bullet and whole line.
tw::Size CLabelEdit::MeasureBulletLine(std::string_view line, tw::DeviceContext& dc) const
{
    const tw::Size whole = dc.GetTextExtent(line);
    std::string trimmed(line);
    const int32_t blanks = StripLeadingChar(trimmed, ' ');
    const tw::Size text = dc.GetTextExtent(trimmed);
    const tw::Size spaces = dc.GetTextExtent(std::string(size_t(blanks), ' '));

    const tw::LogFont textFont = dc.SelectFont(BulletFontFor(dc.GetFont()));
    const tw::Size bullet = dc.GetTextExtent("W");
    // The text font must be back before the caller measures its next line.
    dc.SelectFont(textFont);
    return {text.cx + bullet.cx + (blanks > 0 ? spaces.cx : 0), std::max(bullet.cy, whole.cy)};
}

// ---- The editor's window ------------------------------------------------------------------------


CLabelEdit::~CLabelEdit()
{
    // The member is null before the window dies, so a call arriving during the deletion finds no
    // window.
    delete std::exchange(window, nullptr);
}

MapViewServices* CLabelEdit::View() const
{
    return label ? label->view : nullptr;
}

// Needs a format and a view, which the Open methods check first. The margin is two line heights,
// so margin / 2 in the callers is one line.
void CLabelEdit::PrepareFont(int32_t height)
{
    format->font.height = height;
    MapViewServices* view = View();
    const int32_t line = view->GetTextLineHeight(height);
    margin = 2 * line;
}

// The font, margin and editRect must be ready before this call. A window left from an earlier edit
// is deleted first.
bool CLabelEdit::CreateWindow(int32_t id)
{
    MapViewServices* view = View();
    delete std::exchange(window, nullptr);
    window = view->CreateLabelEditWindow(*this, id);
    if (!window)
        return false;
    window->SetFont(tw::FontFromLogFont(format->font, 1.0));
    window->SetGeometry(QRect(editRect.left, editRect.top, std::max(editRect.Width(), 1), std::max(editRect.Height(), 1)));
    return true;
}

bool CLabelEdit::OpenForNewLabel(CTextLabel* ownerLabel, CLabelFormat* labelFormat, int32_t x, int32_t y)
{
    label = ownerLabel;
    format = labelFormat;
    MapViewServices* view = View();
    if (!view || !view->HasLiveWindow() || !format)
        return false;
    PrepareFont(tw::MulDiv(format->font.height, view->GetZoomX(), 100));
    const int32_t h = margin / 2;
    textRect = {x, y, x, y};
    editRect = textRect;
    view->MapRectToClient(editRect);
    // The room is added after the conversion to client pixels, because the margin comes from the
    // zoomed font. With a 16-pixel line the rectangle is 32 wide and reaches 8 above and below the
    // point.
    editRect.right += margin;
    editRect.Inflate(0, h / 2);
    if (!CreateWindow(InPlaceEditWindow::kNewLabelId))
        return false;
    window->Show();
    // Typing on the map opens this editor in the middle of a composition (a Hangul syllable): the focus
    // moves the way a pop-up takes it, because for any other reason Qt first makes the input method
    // commit, and an input method such as ibus-hangul then starts over, breaking the syllable being
    // typed into loose letters. The input method goes on composing in the editor.
    window->SetFocus(kKeepCompositionFocus);
    OnEnChange();
    return true;
}

bool CLabelEdit::OpenForExistingLabel()
{
    MapViewServices* view = View();
    if (!view || !view->HasLiveWindow() || !format)
        return false;
    // A height of -13 at 150% zoom becomes -12 * 1.5 = -18.
    PrepareFont(tw::MulDiv(format->font.height + 1, view->GetZoomX(), 100));
    const int32_t h = margin / 2;
    if (text.empty()) {
        // An empty label's editor opens in the middle of its topic.
        const tw::Rect owner = label->owner ? label->owner->rect : label->rect;
        const tw::Point centre = owner.CenterPoint();
        // With the centre at (200, 100) and h = 16 this gives left 200, top 92, right 232, bottom
        // 108: the left edge, not the middle, lies on the centre.
        textRect = {centre.x, centre.y - h / 2, centre.x + margin, centre.y - h / 2 + h};
    }
    editRect = textRect;
    view->MapRectToClient(editRect);
    if (!CreateWindow(InPlaceEditWindow::kExistingLabelId))
        return false;
    SetWindowText(text);
    window->SelectAll();
    window->Show();
    window->SetFocus(Qt::OtherFocusReason);
    OnEnChange();
    return true;
}

// Without a window this is the stored text. CloseWindow therefore has to call it before letting go
// of the window.
std::string CLabelEdit::WindowText() const
{
    if (!window)
        return text;
    QString value = window->Text();
    value.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return tw::ToAnsi(value);
}

void CLabelEdit::SetWindowText(std::string_view value)
{
    if (!window)
        return;
    QString shown = tw::FromAnsi(value);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    window->SetTextQuietly(shown);
}

// Resizes the editor from its top left corner. With margin 32, a widest line of 20 pixels and two
// lines of 16, it becomes 52 wide and 32 high.
void CLabelEdit::OnEnChange()
{
    if (!window)
        return;
    const QFontMetrics metrics(window->Font());
    const QStringList lines = window->Text().split(QLatin1Char('\n'));
    int32_t widest = 0;
    int32_t tallest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, int32_t(metrics.horizontalAdvance(line)));
        tallest = std::max(tallest, line.isEmpty() ? 0 : int32_t(metrics.height()));
    }
    if (widest == 0 && tallest == 0) {
        // An empty editor gets the width of one Hangul syllable, so there is room for the first
        // one.
        widest = metrics.horizontalAdvance(QStringLiteral("가"));
        tallest = metrics.height();
    }
    tallest = std::max(tallest, int32_t(metrics.height()));
    const QRect before = window->Geometry();
    editRect.right = editRect.left + margin + widest;
    editRect.bottom = editRect.top + tallest * int32_t(lines.size());
    // When the view had to scroll, KeepCaretVisible has already placed the window at the shifted
    // rectangle.
    if (!KeepCaretVisible()) {
        window->SetGeometry(QRect(editRect.left, editRect.top, editRect.Width(), editRect.Height()));
        if (editRect.Width() < before.width() || editRect.Height() != before.height())
            window->Repaint();
    }
    // The box drawn round a new topic's text follows the editor.
    if (window->Geometry() != before && NewTopicBox())
        View()->Redraw();
}

std::optional<CLabelEdit::Box> CLabelEdit::NewTopicBox() const
{
    MapViewServices* view = View();
    const auto* topic = label ? dynamic_cast<const CTopicBase*>(label->owner) : nullptr;
    // Only a topic made for this text lacks a box of its own until the text is taken.
    if (!window || !view || !topic || topic->rect.Width() != 0)
        return std::nullopt;
    // The topic will take the text with the document's margins round it, the side margins both on
    // the right, as the commit sizes it.
    const CStyleRecord* style = layout::DocumentStyle(view);
    const std::array<int32_t, 4> margins = style ? style->nodeFormat.margins : std::array<int32_t, 4>{};
    const int32_t zoomX = view->GetZoomX();
    const int32_t zoomY = view->GetZoomY();
    Box box;
    // The editor's spare margin comes off the right before the topic's margins go on. For editRect
    // (100, 50, 200, 80), margin 32, topic margins 10, 5, 10, 5 and 200% zoom, the box is (100,
    // 40, 208, 90).
    box.rect = {editRect.left, editRect.top - tw::MulDiv(margins[1], zoomY, 100),
                editRect.right - margin + tw::MulDiv(margins[0] + margins[2], zoomX, 100),
                editRect.bottom + tw::MulDiv(margins[3], zoomY, 100)};
    box.outline = style && style->nodeFormat.shapeKind != 0 ? style->nodeFormat.shapeLineColor : label->format.textColor;
    return box;
}

// Keeps the caret 30 pixels inside the client area, and below it a further 60 scaled by the zoom.
// With client.right at 800, a caret at x = 790 gives dx = 20: the editor moves 20 left and the
// view scrolls by 20.
bool CLabelEdit::KeepCaretVisible()
{
    MapViewServices* view = View();
    if (!window || !view)
        return false;
    const int32_t a = tw::MulDiv(60, view->GetZoomY(), 100);
    const QRect caret = window->CursorRect();
    if (caret.x() < 0 || caret.y() < 0)
        return false;
    const int32_t x = caret.x() + editRect.left;
    const int32_t y = caret.y() + editRect.top;
    const tw::Rect client = view->GetClientRect();
    int32_t dx = 0;
    int32_t dy = 0;
    if (x < 30)
        dx = x - 30;
    else if (x > client.right - 30)
        dx = x - (client.right - 30);
    if (y < 30)
        dy = y - 30;
    else if (y + a > client.bottom - 30)
        dy = y + a - (client.bottom - 30);
    if (dx == 0 && dy == 0)
        return false;
    editRect.Offset(-dx, -dy);
    window->SetGeometry(QRect(editRect.left, editRect.top, editRect.Width(), editRect.Height()));
    view->ScrollByDelta(dx, dy, 1);
    return true;
}

void CLabelEdit::CloseWindow()
{
    if (!window)
        return;
    // The order matters: the old text is saved, the new one read while the window still exists,
    // and the member cleared before Close, so that a nested call returns at once.
    previousText = text;
    text = WindowText();
    // The window may be closing from inside one of its own handlers: it goes once they have returned.
    std::exchange(window, nullptr)->Close();
    if (MapViewServices* view = View()) {
        tw::Rect r = editRect;
        r.right -= margin;
        view->ClientRectToMap(r);
        // The left edge keeps its map value, so converting to pixels and back cannot shift the
        // text sideways.
        textRect = {textRect.left, r.top, textRect.left + r.Width(), r.bottom};
        view->FocusWindow();
    }
    // Measuring replaces the editor's size with the text's own and puts the unzoomed font height
    // back in the format.
    MeasureText();
}

bool CLabelEdit::IsOpen() const
{
    return window != nullptr;
}

// Typed text is not taken over here; after this, CloseWindow does nothing and WindowText gives the
// stored text.
void CLabelEdit::OnWindowDestroyed()
{
    window = nullptr;
}
