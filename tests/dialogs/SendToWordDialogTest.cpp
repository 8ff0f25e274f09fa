// The send-to-Word dialog: styles mapped by their default names, the choice of a style over a row,
// the export, import and HWP forms, and reading a template's styles.
#include "DialogTestSupport.h"

#include "dialogs/SendToWordDlg.h"
#include "platform/ResourceStrings.h"
#include "support/WordDocuments.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace dialogtest {
namespace {

// Checks how styles get from a Word template into the sixteen rows of the dialog, and how the
// dialog's forms differ. A style carries an index and a row stores that index, not a position in
// the combo; reading a template numbers the styles from 1 and gives a row the style that bears its
// default name. Mode, target kind, styles and options are set before Create(), which builds the
// captions, the list and the combo from them. Many tests call the dialog's handlers directly, so
// no window has to be shown, and file choices and message boxes go through the fixture's modal
// script.
constexpr uint32_t kStyleList = 1004;
constexpr uint32_t kStyleCombo = 1005;
constexpr uint32_t kOptionsButton = 1006;
constexpr uint32_t kRunWhenDoneBox = 1007;
constexpr uint32_t kNotesBox = 1008;
constexpr uint32_t kPicturesBox = 1009;
constexpr uint32_t kLinksBox = 1010;
constexpr uint32_t kTemplateLabel = 1013;
constexpr uint32_t kBrowseButton = 1329;

// The position in this list is the row number: "Central Title" is row 0, "Level 1" row 1, "Note
// Title" row 8 and "Note Level 7" row 15. Reordering it breaks the tests that use it as the
// expected mapping.
const QStringList kDefaultNames = {
    QStringLiteral("Central Title"), QStringLiteral("Level 1"),      QStringLiteral("Level 2"),
    QStringLiteral("Level 3"),       QStringLiteral("Level 4"),      QStringLiteral("Level 5"),
    QStringLiteral("Level 6"),       QStringLiteral("Level 7"),      QStringLiteral("Note Title"),
    QStringLiteral("Note Level 1"),  QStringLiteral("Note Level 2"), QStringLiteral("Note Level 3"),
    QStringLiteral("Note Level 4"),  QStringLiteral("Note Level 5"), QStringLiteral("Note Level 6"),
    QStringLiteral("Note Level 7")};

class SendToWordDialog : public DialogFixture {
protected:
    // A template holding these styles, in order.
    QString Template(const QStringList& names)
    {
        // The counter goes up before it is used, so the files are t1.dotx, t2.dotx and so on, and
        // a test can write several templates without overwriting one. The folder is removed with
        // the fixture.
        const QString path = folder.filePath(QStringLiteral("t%1.dotx").arg(++templates));
        EXPECT_TRUE(testsupport::WriteWordTemplate(path, names));
        return path;
    }
    QTreeWidget* List(CSendToWordDlg& dialog) const
    {
        return qobject_cast<QTreeWidget*>(tw::DialogControl(&dialog, kStyleList));
    }
    // Found by type and not by id, which works as long as the style combo is the first combo box
    // among the dialog's children.
    QComboBox* Combo(CSendToWordDlg& dialog) const { return dialog.findChild<QComboBox*>(); }
    // A missing string gives an empty text, so a comparison with a caption that is not empty fails
    // instead of the helper.
    static QString Text(uint32_t id) { return tw::LoadResourceString(id).value_or(QString()); }

    QTemporaryDir folder;
    int templates = 0;
};

TEST_F(SendToWordDialog, DefaultNamesAreFoundExactlyAndRowsPastTheLastAnswerNoStyle)
{
    CSendToWordDlg dialog;
    for (int row = 0; row < CSendToWordDlg::kRowCount; ++row)
        EXPECT_EQ(dialog.FindDefaultStyleName(kDefaultNames[row]), row);
    // The lookup neither folds case nor trims blanks: a small first letter or one trailing blank
    // is enough to miss.
    EXPECT_EQ(dialog.FindDefaultStyleName(QStringLiteral("level 1")), -1);
    EXPECT_EQ(dialog.FindDefaultStyleName(QStringLiteral("Level 1 ")), -1);
    // Rows run from 0 to 15, so 16 is the first one outside. Writing to it is ignored, and reading
    // it gives the same answer as a valid row that has no style.
    dialog.SetRowStyle(16, 5);
    EXPECT_EQ(dialog.GetRowStyle(16), CSendToWordDlg::kNoStyle);
    EXPECT_EQ(dialog.GetRowStyle(3), CSendToWordDlg::kNoStyle);
}

TEST_F(SendToWordDialog, ATemplateWithTheDefaultNamesMapsEveryRow)
{
    // The extra style in front keeps row numbers and style indexes apart, so a mix-up of the two
    // cannot pass.
    QStringList names = {QStringLiteral("Normal")};
    names << kDefaultNames;
    CSendToWordDlg dialog;
    dialog.templatePath = Template(names);
    ASSERT_TRUE(dialog.ReadTemplateStyles());
    // Row 0 is the second style of the template and gets index 2; row 15 is the seventeenth and
    // gets 17.
    for (int row = 0; row < CSendToWordDlg::kRowCount; ++row)
        EXPECT_EQ(dialog.GetRowStyle(row), row + 2) << row;
    std::vector<TemplateStyle> styles;
    dialog.GetStyles(styles);
    ASSERT_EQ(styles.size(), 17u);
    EXPECT_EQ(styles[0], (TemplateStyle{QStringLiteral("Normal"), 1}));
}

TEST_F(SendToWordDialog, OfTwoStylesWithOneDefaultNameTheLaterWins)
{
    CSendToWordDlg dialog;
    // "Level 2" stands second and fourth. Row 2 first gets index 2, which the later style replaces
    // with 4.
    dialog.templatePath =
        Template({QStringLiteral("Normal"), QStringLiteral("Level 2"), QStringLiteral("Body"), QStringLiteral("Level 2")});
    ASSERT_TRUE(dialog.ReadTemplateStyles());
    EXPECT_EQ(dialog.GetRowStyle(2), 4);
}

TEST_F(SendToWordDialog, ATemplateWithoutDefaultNamesLeavesEveryRowEmptyAndTheListDisabled)
{
    CSendToWordDlg dialog;
    dialog.templatePath = Template({QStringLiteral("Normal"), QStringLiteral("Heading 1")});
    ASSERT_TRUE(dialog.ReadTemplateStyles());
    for (int row = 0; row < CSendToWordDlg::kRowCount; ++row)
        EXPECT_EQ(dialog.GetRowStyle(row), CSendToWordDlg::kNoStyle);
    ASSERT_TRUE(dialog.Create());
    // The styles were read and fill the combo, yet the list is disabled because no row was mapped.
    EXPECT_FALSE(List(dialog)->isEnabled());
    EXPECT_EQ(Combo(dialog)->count(), 2);
}

TEST_F(SendToWordDialog, AFileThatIsNoDocumentIsReportedAndTheStylesStay)
{
    CSendToWordDlg dialog;
    // A style and a mapped row to lose: a failed read must replace neither.
    dialog.SetStyles({{QStringLiteral("Kept"), 1}});
    dialog.SetRowStyle(0, 1);
    dialog.templatePath = folder.filePath(QStringLiteral("broken.dotx"));
    QFile broken(dialog.templatePath);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Begins with the signature of a zip file, so a look at the first bytes alone would accept it;
    // the rest is no archive. The blank after \x04 also ends the hex escape.
    broken.write("PK\x03\x04 not really a package");
    // Closed before the read, so the buffered bytes are in the file.
    broken.close();
    EXPECT_FALSE(dialog.ReadTemplateStyles());
    // The failure is told to the user in exactly one message box as well as to the caller by the
    // result.
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, Text(61605));
    EXPECT_EQ(dialog.GetRowStyle(0), 1);
    std::vector<TemplateStyle> styles;
    dialog.GetStyles(styles);
    EXPECT_EQ(styles.size(), 1u);
}

TEST_F(SendToWordDialog, TheListShowsTheStyleOfEachRowAndTheComboTheStylesInTemplateOrder)
{
    CSendToWordDlg dialog;
    // The indexes have gaps and differ from the positions 0, 1 and 2, so a row that stored a combo
    // position would show the wrong name.
    dialog.SetStyles({{QStringLiteral("Title"), 3}, {QStringLiteral("Body"), 7}, {QString(), 9}});
    dialog.SetRowStyle(0, 3);
    dialog.SetRowStyle(9, 7);
    dialog.SetRowStyle(1, 9);  // a style without a name shows nothing
    dialog.SetRowStyle(2, 42); // an index no style has shows nothing and is kept
    ASSERT_TRUE(dialog.Create());
    QTreeWidget* list = List(dialog);
    ASSERT_EQ(list->topLevelItemCount(), 16);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Title"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Title"));
    // The first column shows the dialog's own row captions, which differ from the names looked up
    // in a template: this row matches "Note Level 1" there.
    EXPECT_EQ(list->topLevelItem(9)->text(0), QStringLiteral("Level1 Note"));
    EXPECT_EQ(list->topLevelItem(9)->text(1), QStringLiteral("Body"));
    EXPECT_TRUE(list->topLevelItem(1)->text(1).isEmpty());
    EXPECT_TRUE(list->topLevelItem(2)->text(1).isEmpty());
    EXPECT_EQ(dialog.GetRowStyle(2), 42);
    // The column titles share one string, separated by commas; the second part heads the style
    // column.
    EXPECT_EQ(list->headerItem()->text(1), Text(104).section(QLatin1Char(','), 1));
    QComboBox* combo = Combo(dialog);
    // The style without a name still takes its place, so combo positions stay in step with the
    // style list.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Body"));
    // The combo stays hidden until a row is double-clicked.
    EXPECT_TRUE(combo->isHidden());
    SavePicture(dialog, QStringLiteral("send-to-word"));
}

TEST_F(SendToWordDialog, AStyleChosenOverTheSelectedRowGoesIntoThatRow)
{
    CSendToWordDlg dialog;
    dialog.SetStyles({{QStringLiteral("Title"), 3}, {QStringLiteral("Body"), 7}});
    dialog.SetRowStyle(4, 3);
    ASSERT_TRUE(dialog.Create());
    QTreeWidget* list = List(dialog);
    QComboBox* combo = Combo(dialog);
    // The row must be selected as well as named in the double click, because the chosen style goes
    // into the selected row.
    list->setCurrentItem(list->topLevelItem(4));
    dialog.OnListDoubleClick(4);
    EXPECT_FALSE(combo->isHidden());
    EXPECT_EQ(combo->currentIndex(), 0); // the row's style is the one shown
    // Position 1 is the style with index 7, and 7 is what the row must store.
    combo->setCurrentIndex(1);
    dialog.OnStyleChosen();
    EXPECT_TRUE(combo->isHidden());
    EXPECT_EQ(dialog.GetRowStyle(4), 7);
    EXPECT_EQ(list->topLevelItem(4)->text(1), QStringLiteral("Body"));
}

TEST_F(SendToWordDialog, AStyleChosenWithNoRowSelectedChangesNothing)
{
    CSendToWordDlg dialog;
    dialog.SetStyles({{QStringLiteral("Title"), 3}, {QStringLiteral("Body"), 7}});
    dialog.SetRowStyle(4, 3);
    ASSERT_TRUE(dialog.Create());
    QTreeWidget* list = List(dialog);
    // Leaves the choice below without a target row. Row 4 has a style, so a stray write to it
    // would show as well as one to an empty row.
    list->clearSelection();
    Combo(dialog)->setCurrentIndex(1);
    dialog.OnStyleChosen();
    for (int row = 0; row < CSendToWordDlg::kRowCount; ++row)
        EXPECT_EQ(dialog.GetRowStyle(row), row == 4 ? 3 : CSendToWordDlg::kNoStyle);
    EXPECT_EQ(list->topLevelItem(4)->text(1), QStringLiteral("Title"));
}

TEST_F(SendToWordDialog, TheExportOpensExpandedWithItsCaptionAndTheOptionsButtonFolds)
{
    CSendToWordDlg dialog;
    // All four options are set, so the loop below can expect each box to be ticked.
    dialog.includeLinks = dialog.includeNotes = dialog.includePictures = dialog.runWhenDone = 1;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), Text(107));
    for (uint32_t id : {kRunWhenDoneBox, kNotesBox, kPicturesBox, kLinksBox}) {
        auto* box = qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, id));
        ASSERT_TRUE(box);
        // isHidden() tells whether a control was hidden on purpose and so works in a dialog that
        // is never shown; isVisible() would be false for all of them.
        EXPECT_FALSE(box->isHidden());
        EXPECT_TRUE(box->isChecked());
    }
    EXPECT_TRUE(tw::DialogControl(&dialog, kBrowseButton)->isEnabled());
    EXPECT_FALSE(tw::DialogControl(&dialog, kTemplateLabel)->isEnabled());
    auto* options = qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, kOptionsButton));
    EXPECT_TRUE(options->isHidden()); // made hidden: the options stay as the caller set them
    // Height and OK position are taken while expanded, as the measure for folding and unfolding.
    const int height = dialog.height();
    const int okTop = tw::DialogControl(&dialog, tw::IDOK)->y();
    // Called directly, since the button is hidden and cannot be clicked by a user.
    dialog.OnOptionsButton();
    EXPECT_EQ(dialog.expanded, 0);
    EXPECT_TRUE(tw::DialogControl(&dialog, kNotesBox)->isHidden());
    // The caption changes with the state: string 105 while folded, 106 while expanded.
    EXPECT_EQ(options->text(), Text(105));
    EXPECT_LT(dialog.height(), height);
    // The OK button moves up by as much as the dialog shrinks, so it keeps its distance from the
    // lower edge.
    EXPECT_EQ(height - dialog.height(), okTop - tw::DialogControl(&dialog, tw::IDOK)->y());
    dialog.OnOptionsButton();
    EXPECT_EQ(dialog.expanded, 1);
    // Unfolding must restore the exact height, or repeated folding would make the dialog creep.
    EXPECT_EQ(dialog.height(), height);
    EXPECT_EQ(options->text(), Text(106));
}

TEST_F(SendToWordDialog, TheImportOpensCollapsedWithoutBrowsing)
{
    // Created only for comparison: an expanded dialog against which the collapsed import must be
    // lower.
    CSendToWordDlg exportDialog;
    ASSERT_TRUE(exportDialog.Create());
    CSendToWordDlg dialog(CSendToWordDlg::kImportMode, nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), Text(108));
    EXPECT_EQ(dialog.expanded, 0);
    EXPECT_FALSE(tw::DialogControl(&dialog, kBrowseButton)->isEnabled());
    for (uint32_t id : {kRunWhenDoneBox, kNotesBox, kPicturesBox, kLinksBox})
        EXPECT_TRUE(tw::DialogControl(&dialog, id)->isHidden());
    EXPECT_LT(dialog.height(), exportDialog.height());
    SavePicture(dialog, QStringLiteral("send-to-word-import"));
}

TEST_F(SendToWordDialog, TheHwpFormKeepsItsCaptionsAndReadsNoStylesFromItsTemplate)
{
    CSendToWordDlg dialog;
    // Set before Create(), which picks the captions by it.
    dialog.targetKind = CSendToWordDlg::kTargetHwp;
    dialog.SetStyles({{QStringLiteral("본문"), 1}});
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), Text(62148));
    EXPECT_EQ(qobject_cast<QLabel*>(tw::DialogControl(&dialog, kTemplateLabel))->text(), Text(62149));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, kRunWhenDoneBox))->text(), Text(62150));
    // A Word template chosen here is only named: its styles are not read.
    const QString chosen = Template(kDefaultNames);
    // This template holds all sixteen default names, so reading it would fill every row and
    // replace the one style set above.
    modal.fileAnswers.push_back(chosen);
    dialog.OnBrowseTemplate();
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_EQ(modal.fileRequests[0].defaultExtension, QStringLiteral("*.hwt"));
    EXPECT_TRUE(modal.fileRequests[0].filter.contains(QStringLiteral("*.hwt")));
    EXPECT_EQ(dialog.templatePath, chosen);
    std::vector<TemplateStyle> styles;
    dialog.GetStyles(styles);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(dialog.GetRowStyle(0), CSendToWordDlg::kNoStyle);
}

TEST_F(SendToWordDialog, BrowsingReadsTheChosenTemplateAndCancellingKeepsThePath)
{
    CSendToWordDlg dialog;
    dialog.templatePath = QStringLiteral("/somewhere/default.dotx");
    ASSERT_TRUE(dialog.Create());
    // No answer was queued, which the modal script treats as a cancelled dialog.
    dialog.OnBrowseTemplate(); // cancelled
    EXPECT_EQ(dialog.templatePath, QStringLiteral("/somewhere/default.dotx"));
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_EQ(modal.fileRequests[0].fileName, QStringLiteral("/somewhere/default.dotx"));
    EXPECT_TRUE(modal.fileRequests[0].filter.contains(QStringLiteral("*.dotx")));
    EXPECT_TRUE(modal.fileRequests[0].filter.contains(QStringLiteral("*.dot")));

    // "Level 1" is the second style, so row 1 must get index 2.
    const QString chosen = Template({QStringLiteral("Normal"), QStringLiteral("Level 1")});
    modal.fileAnswers.push_back(chosen);
    dialog.OnBrowseTemplate();
    EXPECT_EQ(dialog.templatePath, chosen);
    EXPECT_EQ(dialog.GetRowStyle(1), 2);
    // The dialog is already open, so browsing has to refill the combo and the list itself. One
    // mapped row is enough to enable the list.
    EXPECT_EQ(Combo(dialog)->count(), 2);
    EXPECT_EQ(List(dialog)->topLevelItem(1)->text(1), QStringLiteral("Level 1"));
    EXPECT_TRUE(List(dialog)->isEnabled());
}

} // namespace
} // namespace dialogtest
