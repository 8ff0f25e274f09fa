#pragma once
// The gradient dialog: two colours, a direction (horizontal, vertical, from the centre) and up to four
// arrangements shown as previews to click. The opener sets the fields, runs it and reads them on OK.
#include "model/FillStyle.h"
#include "platform/ResourceDialog.h"
#include "ui/HColorButton.h"

#include <QImage>

#include <array>

// One arrangement's preview; a click chooses it. The selected one stands out with a shadow.
class CGradientPreview : public QWidget {
    Q_OBJECT
public:
    explicit CGradientPreview(QWidget* parent = nullptr);

    int32_t selected = 0;
    CFillStyle fill;

    // Draws the preview into its picture.
    void Render();
    const QImage& Picture() const { return picture_; }

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

// The dialogs' colour button that offers the 40 standard colours in 8 columns and another colour.
class CFillColorButton : public CHColorButton {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    explicit CFillColorButton(QWidget* parent = nullptr);

protected:
    void PreparePopup() override;
};

class CGradientDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewCount = 4;
    // The arrangement each preview shows, in the order of their controls.
    static constexpr std::array<int32_t, kPreviewCount> kVariants = {1, 2, 8, 4};

    explicit CGradientDlg(QWidget* parent = nullptr);

    int32_t directionIndex = -1; // 0 horizontal, 1 vertical, 2 centre
    tw::ColorRef colorA = 0xFFFFFF;
    tw::ColorRef colorB = 0;
    int32_t variant = -1;

    void SelectVariant(int32_t newVariant);
    CGradientPreview* Preview(int index) const { return previews_.at(size_t(index)); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;

private:
    void OnDirection(int32_t style);
    void OnColor(bool first);
    // Every preview takes the style; the last two show only for the linear directions.
    void SetPreviewStyle(int32_t style);
    void RepaintPreviews();

    std::array<CGradientPreview*, kPreviewCount> previews_ = {};
    CFillColorButton* firstColor_ = nullptr;
    CFillColorButton* secondColor_ = nullptr;
};
