#include "model/LabelEdit.h"

#include "model/LabelFormat.h"
#include "model/MapViewServices.h"
#include "model/TextLabel.h"
#include "platform/DeviceContext.h"

#include <QImage>
#include <algorithm>

namespace {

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

void CLabelEdit::CopyFrom(const CLabelEdit& other)
{
    textRect = other.textRect;
    margin = other.margin;
    pointSize = other.pointSize;
    text = other.text;
}

int32_t CLabelEdit::ScreenDpi() const
{
    return label && label->view ? label->view->GetScreenDpi() : 72;
}

tw::Rect CLabelEdit::MeasureText()
{
    QImage screen(1, 1, QImage::Format_RGB32);
    tw::DeviceContext dc(&screen);
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(100, 100);
    textRect = MeasureLines(dc);
    return textRect;
}

tw::Rect CLabelEdit::MeasureLines(tw::DeviceContext& dc)
{
    if (!format)
        return textRect;
    format->font.height = -tw::MulDiv(pointSize, ScreenDpi(), 72);
    const tw::LogFont previousFont = dc.SelectFont(format->font);
    const int32_t bulletStyle = label ? label->bulletStyle : 0;
    const bool bullets = bulletStyle >= 0 && bulletStyle < kBulletStyleCount && kBulletTable[bulletStyle].levels >= 0;

    tw::Size widest;
    int32_t lineCount = 0;
    for (std::string_view line : SplitLines(text)) {
        const std::string measured = prefix + std::string(line);
        const tw::Size size = bullets ? MeasureBulletLine(measured, dc) : dc.GetTextExtent(measured);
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

tw::Size CLabelEdit::MeasureBulletLine(std::string_view line, tw::DeviceContext& dc) const
{
    const tw::Size whole = dc.GetTextExtent(line);
    std::string trimmed(line);
    const int32_t blanks = StripLeadingChar(trimmed, ' ');
    const tw::Size text = dc.GetTextExtent(trimmed);
    const tw::Size spaces = dc.GetTextExtent(std::string(size_t(blanks), ' '));

    const tw::LogFont textFont = dc.SelectFont(BulletFontFor(dc.GetFont()));
    const tw::Size bullet = dc.GetTextExtent("W");
    dc.SelectFont(textFont);
    return {text.cx + bullet.cx + (blanks > 0 ? spaces.cx : 0), std::max(bullet.cy, whole.cy)};
}
