/*
 * Lets the user choose two colours, a direction and an arrangement, and paints the arrangements as
 * live previews. Each preview holds its own fill, which the dialog keeps in step with its public
 * fields: a radio click changes the style, a colour button changes one colour, and a click on a
 * preview changes the variant. OnInitDialog first swaps the template's placeholders for the custom
 * widgets, because the later steps write into them. The handlers write to the fields at once, so
 * these hold the latest choice even when the dialog is cancelled.
 */
#include "dialogs/GradientDlg.h"

#include "platform/DeviceContext.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"
#include "ui/StandardPalette.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr uint32_t kGradientDialog = 30732;
constexpr uint32_t kFirstColorButton = 1059;
constexpr uint32_t kSecondColorButton = 1060;
constexpr uint32_t kHorizontalRadio = 1051;
constexpr uint32_t kVerticalRadio = 1052;
constexpr uint32_t kCentreRadio = 1053;
constexpr std::array<uint32_t, CGradientDlg::kPreviewCount> kPreviewIds = {1055, 1056, 1057, 1058};
constexpr uint32_t kOtherColorString = 116;

} // namespace

CGradientPreview::CGradientPreview(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

// Builds the picture anew at the widget's current size, so after a resize or a change to the fill
// a repaint is enough.
void CGradientPreview::Render()
{
    const int w = width();
    const int h = height();
    // A QImage without width or height is null and cannot be painted on, hence at least one pixel
    // each way.
    picture_ = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    picture_.fill(palette().color(QPalette::Button));
    tw::DeviceContext dc(&picture_);
    tw::Rect area{1, 1, w - 1, h - 1};
    // The selected gradient moves one pixel up and left at the same size, which frees the right
    // and bottom edges for the dark lines. At a width of 50 its area runs from 0 to 48 instead of
    // from 1 to 49.
    if (selected) {
        area = {0, 0, w - 2, h - 2};
        dc.Painter().setPen(palette().color(QPalette::Dark));
        dc.Painter().drawLine(1, h - 1, w - 1, h - 1);
        dc.Painter().drawLine(w - 1, h - 1, w - 1, 1);
    }
    switch (fill.style) {
    case CFillStyle::STYLE_HORIZONTAL:
        fill.DrawPreviewHorizontal(dc, area);
        break;
    case CFillStyle::STYLE_VERTICAL:
        fill.DrawPreviewVertical(dc, area);
        break;
    case CFillStyle::STYLE_CENTRE:
        fill.DrawPreviewCentre(dc, area, CFillStyle::OUTLINE_RECTANGLE, 0, 0);
        break;
    default:
        break;
    }
}

void CGradientPreview::paintEvent(QPaintEvent*)
{
    Render();
    QPainter(this).drawImage(0, 0, picture_);
}

void CGradientPreview::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing the button outside the preview takes the press back.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

CFillColorButton::CFillColorButton(QWidget* parent) : CHColorButton(parent)
{
    SetColumns(kColumns);
    EnableOtherButton(tw::LoadResourceString(kOtherColorString).value_or(QString()), true);
}

void CFillColorButton::PreparePopup()
{
    ColorPalette standard;
    CreateStandardPalette(&standard, nullptr);
    SetPalette(&standard);
}

CGradientDlg::CGradientDlg(QWidget* parent) : ResourceDialog(kGradientDialog, parent) {}

bool CGradientDlg::OnInitDialog()
{
    firstColor_ = static_cast<CFillColorButton*>(tw::ReplaceControl(this, kFirstColorButton, new CFillColorButton));
    secondColor_ = static_cast<CFillColorButton*>(tw::ReplaceControl(this, kSecondColorButton, new CFillColorButton));
    for (int i = 0; i < kPreviewCount; ++i) {
        previews_[size_t(i)] = static_cast<CGradientPreview*>(tw::ReplaceControl(this, kPreviewIds[size_t(i)], new CGradientPreview));
        if (CGradientPreview* preview = previews_[size_t(i)])
            connect(preview, &CGradientPreview::Clicked, this, [this, i] { SelectVariant(kVariants[size_t(i)]); });
    }
    // SetPreviewStyle and OnColor use the previews without a null check, so the dialog must not
    // start with one missing.
    if (!firstColor_ || !secondColor_ || std::find(previews_.begin(), previews_.end(), nullptr) != previews_.end())
        return false;
    if (!UpdateData(false))
        return false;
    const int32_t style = GradientStyleOfDirection(directionIndex);
    for (int i = 0; i < kPreviewCount; ++i) {
        CFillStyle& fill = previews_[size_t(i)]->fill;
        fill.style = style;
        fill.variant = kVariants[size_t(i)];
        fill.colorA = colorA;
        fill.colorB = colorB;
    }
    firstColor_->SetColor(colorA);
    secondColor_->SetColor(colorB);
    // The variant stays the same here, so this just marks its preview; with the default of -1 none
    // is marked.
    SelectVariant(variant);
    SetPreviewStyle(style);
    // Connected last, so that setting the initial state runs none of these handlers.
    OnClicked(kHorizontalRadio, [this] { OnDirection(CFillStyle::STYLE_HORIZONTAL); });
    OnClicked(kVerticalRadio, [this] { OnDirection(CFillStyle::STYLE_VERTICAL); });
    OnClicked(kCentreRadio, [this] { OnDirection(CFillStyle::STYLE_CENTRE); });
    OnClicked(kFirstColorButton, [this] { OnColor(true); });
    OnClicked(kSecondColorButton, [this] { OnColor(false); });
    return true;
}

void CGradientDlg::DoDataExchange(tw::DataExchange& dx)
{
    // The order of the ids gives the index: with the vertical radio checked, directionIndex is 1.
    dx.Radio({kHorizontalRadio, kVerticalRadio, kCentreRadio}, directionIndex);
}

void CGradientDlg::SelectVariant(int32_t newVariant)
{
    // Variant 8 stands third in kVariants and so leads to previews_[2]; a value not listed there
    // leads to null.
    const auto previewOf = [this](int32_t v) -> CGradientPreview* {
        const auto* found = std::find(kVariants.begin(), kVariants.end(), v);
        return found == kVariants.end() ? nullptr : previews_[size_t(found - kVariants.begin())];
    };
    if (newVariant != variant) {
        if (CGradientPreview* old = previewOf(variant))
            old->selected = 0;
        variant = newVariant;
    }
    if (CGradientPreview* chosen = previewOf(variant))
        chosen->selected = 1;
    RepaintPreviews();
}

void CGradientDlg::RepaintPreviews()
{
    update();
    for (CGradientPreview* preview : previews_)
        if (preview)
            preview->update();
}

void CGradientDlg::SetPreviewStyle(int32_t style)
{
    for (CGradientPreview* preview : previews_)
        preview->fill.style = style;
    // A centre gradient has no arrangement with the outer colour on both sides.
    const bool linear = style != CFillStyle::STYLE_CENTRE;
    previews_[2]->setVisible(linear);
    previews_[3]->setVisible(linear);
}

void CGradientDlg::OnDirection(int32_t style)
{
    UpdateData(true);
    SetPreviewStyle(style);
    // The centre style hides the previews of variants 8 and 4, so the choice goes back to the
    // first, which stays visible for each direction. This call also repaints the previews, which
    // SetPreviewStyle does not.
    SelectVariant(kVariants[0]);
}

void CGradientDlg::OnColor(bool first)
{
    const tw::ColorRef chosen = (first ? firstColor_ : secondColor_)->color;
    (first ? colorA : colorB) = chosen;
    for (CGradientPreview* preview : previews_)
        (first ? preview->fill.colorA : preview->fill.colorB) = chosen;
    RepaintPreviews();
}
