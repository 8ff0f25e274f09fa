#pragma once
// The bullet dialog: six bullet styles shown as samples, none or a set of symbols per indentation level.
// It has only a Close button; however it closes, the opener applies the style shown.
#include "platform/ResourceDialog.h"
#include "ui/SmallControls.h"

#include <array>

class CBulletFormatDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    static constexpr int kStyleCount = 6;
    // Per style: no bullet, or the symbol of each of four indentation levels.
    static const std::array<CSymbolSampleButton::BulletRecord, kStyleCount>& BulletStyleTable();

    explicit CBulletFormatDlg(QWidget* parent = nullptr);

    int32_t chosen = 0; // set before the dialog runs, read after
    // Whether the user picked a style (a click or an arrow key), the shown one included.
    bool Picked() const { return picked_; }
    CSymbolSampleButton* Sample(int index) const { return samples_.at(size_t(index)); }
    void OnBullet(int index);

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<CSymbolSampleButton*, kStyleCount> samples_ = {};
    bool picked_ = false;
};
