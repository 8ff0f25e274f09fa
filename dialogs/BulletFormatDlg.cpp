/*
 * Shows the bullet styles as a row of checkable samples of which one is checked, and keeps its
 * index in chosen. OnInitDialog swaps the samples in for the template's controls and checks the
 * opener's choice. Clicks and arrow keys both end in OnBullet, which moves the check mark and the
 * focus together and notes that the user picked something.
 */
#include "dialogs/BulletFormatDlg.h"

#include "platform/DialogBuilder.h"

#include <QKeyEvent>

namespace {

constexpr uint32_t kBulletDialog = 30731;
constexpr std::array<uint32_t, CBulletFormatDlg::kStyleCount> kSampleIds = {1046, 1049, 1050, 1051, 1052, 1053};

} // namespace

const std::array<CSymbolSampleButton::BulletRecord, CBulletFormatDlg::kStyleCount>& CBulletFormatDlg::BulletStyleTable()
{
    // Static because the samples are handed pointers to these records.
    static const std::array<CSymbolSampleButton::BulletRecord, kStyleCount> table = {{
        {-1, {}},
        {4, {0xBF, 0xAF, 0xB0, 0xB1}},
        {4, {0xA3, 0xA4, 0xA5, 0xA6}},
        {4, {0x99, 0x9A, 0x9B, 0x9C}},
        {4, {0xA2, 0xA1, 0xA0, 0x9F}},
        {4, {0xAA, 0xA9, 0xA8, 0xA7}},
    }};
    return table;
}

CBulletFormatDlg::CBulletFormatDlg(QWidget* parent) : ResourceDialog(kBulletDialog, parent) {}

bool CBulletFormatDlg::OnInitDialog()
{
    for (int i = 0; i < kStyleCount; ++i) {
        auto* sample = static_cast<CSymbolSampleButton*>(tw::ReplaceControl(this, kSampleIds[size_t(i)], new CSymbolSampleButton));
        if (!sample)
            return false;
        sample->setCheckable(true);
        sample->SetRecord(&BulletStyleTable()[size_t(i)]);
        sample->installEventFilter(this);
        connect(sample, &QAbstractButton::clicked, this, [this, i] { OnBullet(i); });
        samples_[size_t(i)] = sample;
    }
    // An index outside 0 to 5 falls back to style 0 before it is used to reach into samples_.
    if (chosen < 0 || chosen >= kStyleCount)
        chosen = 0;
    samples_[size_t(chosen)]->setChecked(true);
    samples_[size_t(chosen)]->setFocus();
    return true;
}

void CBulletFormatDlg::OnBullet(int index)
{
    picked_ = true;
    // The old sample is unchecked while chosen still names it. A click on the style already shown
    // toggles it off, and the setChecked(true) below brings it back.
    samples_[size_t(chosen)]->setChecked(false);
    chosen = index;
    samples_[size_t(chosen)]->setChecked(true);
    samples_[size_t(chosen)]->setFocus();
}

bool CBulletFormatDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            // Adding kStyleCount keeps the remainder from going negative: from 0 the step back
            // gives (0 + 6 - 1) % 6 = 5.
            OnBullet((chosen + kStyleCount - 1) % kStyleCount);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            OnBullet((chosen + 1) % kStyleCount);
            return true;
        default:
            break;
        }
    }
    return ResourceDialog::eventFilter(watched, event);
}
