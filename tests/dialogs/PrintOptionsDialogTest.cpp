// The print dialog: its controls by print kind, the live changes it hands its owner, and what OK
// leaves for a map on one page.
#include "DialogTestSupport.h"

#include "dialogs/PrintOptionsDlg.h"
#include "platform/UpDownControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace dialogtest {
namespace {

class PrintOptionsDialog : public DialogFixture {
protected:
    // Opens a dialog over the values whose owner counts the changes it is handed.
    std::unique_ptr<CPrintOptionsDialog> Open()
    {
        auto dialog = std::make_unique<CPrintOptionsDialog>(values);
        dialog->SetOwner([this](PrintDialogValues& changed) {
            posted.push_back(changed.ratio);
            changed.maxColumns = ownerColumns;
        });
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }
    static void Settle() { QCoreApplication::processEvents(); }
    static bool Visible(CPrintOptionsDialog& dialog, uint32_t id) { return !dialog.Control(id)->isHidden(); }
    static bool Enabled(CPrintOptionsDialog& dialog, uint32_t id) { return dialog.Control(id)->isEnabled(); }

    PrintDialogValues values;
    std::vector<int32_t> posted;
    int32_t ownerColumns = 4;
};

TEST_F(PrintOptionsDialog, TypingARatioPostsOnlyARatioInItsRange)
{
    values.options.onePage = 0;
    auto dialog = Open();
    auto* ratio = dialog->ControlAs<QLineEdit>(CPrintOptionsDialog::kRatioEdit);
    EXPECT_EQ(ratio->text(), QStringLiteral("100"));
    ratio->setText(QStringLiteral("5"));
    ratio->setText(QStringLiteral("50"));
    Settle();
    EXPECT_EQ(posted, (std::vector<int32_t>{50}));
    EXPECT_EQ(dialog->Values().fitMode, FIT_RATIO);
    // The owner's answer is shown at once.
    EXPECT_TRUE(dialog->ControlAs<QLabel>(CPrintOptionsDialog::kMaxSplitText)->text().endsWith(QStringLiteral(": 4 X 1")));
    // Leaving the edit with a ratio outside the range clamps it.
    ratio->setText(QStringLiteral("500"));
    emit ratio->editingFinished();
    Settle();
    EXPECT_EQ(dialog->Values().ratio, 100);
    SavePicture(*dialog, QStringLiteral("print-options"));
}

TEST_F(PrintOptionsDialog, TheControlsFollowThePrintKindAndTheBoxes)
{
    values.kindMask = kPrintMapEnabled | kPrintTextEnabled;
    values.maxColumns = 2;
    values.maxRows = 3;
    auto dialog = Open();
    // One page on (the default): the tiling is disabled and the collate box hidden.
    EXPECT_FALSE(Enabled(*dialog, CPrintOptionsDialog::kRatioEdit));
    EXPECT_FALSE(Visible(*dialog, CPrintOptionsDialog::kCollateCheck));
    EXPECT_FALSE(Enabled(*dialog, CPrintOptionsDialog::kScheduleRadio));
    // By topic: "1 X n" and the tiling stays off.
    dialog->ControlAs<QAbstractButton>(CPrintOptionsDialog::kByTopicCheck)->click();
    EXPECT_TRUE(dialog->ControlAs<QLabel>(CPrintOptionsDialog::kMaxSplitText)->text().endsWith(QStringLiteral(": 1 X 6")));
    EXPECT_FALSE(Enabled(*dialog, CPrintOptionsDialog::kAcrossEdit));
    EXPECT_FALSE(Enabled(*dialog, CPrintOptionsDialog::kOnePageCheck));
    // Text: only the page count shows.
    dialog->ControlAs<QAbstractButton>(CPrintOptionsDialog::kTextRadio)->click();
    EXPECT_TRUE(Visible(*dialog, CPrintOptionsDialog::kMaxSplitText));
    EXPECT_FALSE(Visible(*dialog, CPrintOptionsDialog::kRatioEdit));
    EXPECT_FALSE(Visible(*dialog, CPrintOptionsDialog::kOnePageCheck));
    EXPECT_EQ(dialog->ControlAs<QGroupBox>(CPrintOptionsDialog::kDivisionGroup)->title(), QStringLiteral("인쇄 텍스트분할"));
    Settle();
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(PrintOptionsDialog, OkOnAMapOnOnePageLeavesASinglePageGrid)
{
    values.maxColumns = 3;
    values.maxRows = 2;
    auto dialog = Open();
    EXPECT_EQ(Press(*dialog, 1), tw::IDOK);
    EXPECT_EQ(values.maxColumns, 1);
    EXPECT_EQ(values.maxRows, 1);

    // Pages across are cut to the grid at 100 %.
    values = {};
    values.options.onePage = 0;
    values.maxColumns = 2;
    values.pagesAcross = 2;
    auto tiled = Open();
    tiled->ControlAs<tw::UpDownControl>(CPrintOptionsDialog::kAcrossSpin)->Step(1);
    EXPECT_EQ(tiled->Values().pagesAcross, 2);
    EXPECT_EQ(tiled->Values().fitMode, FIT_PAGES);
}

TEST_F(PrintOptionsDialog, ThePreviewButtonEndsTheDialogAsOk)
{
    bool previewAsked = false;
    auto dialog = Open();
    dialog->SetPreviewRequest([&previewAsked] { previewAsked = true; });
    EXPECT_EQ(Press(*dialog, CPrintOptionsDialog::kPreviewButton), tw::IDOK);
    EXPECT_TRUE(previewAsked);
}

} // namespace
} // namespace dialogtest
