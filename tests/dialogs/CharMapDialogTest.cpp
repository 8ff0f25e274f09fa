// The character map: cell arithmetic, the Korean switch, scrolling within range and insertion into
// the in-place editor while it lives.
#include "DialogTestSupport.h"

#include "dialogs/CharMapDlg.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace dialogtest {
namespace {

using CharMapDialog = DialogFixture;

// A face of this machine with Korean and one without.
QString FaceWith(bool korean)
{
    // The first scalable family that fits is taken, in the order the font database lists them. An
    // empty string comes back when none does, which the Korean case below checks for before using
    // the name.
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) &&
            QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean) == korean)
            return family;
    return {};
}

TEST_F(CharMapDialog, CellsCountThroughTheCodesOfTheFace)
{
    CCharGridCtrl grid;
    grid.SetFace(FaceWith(false));
    grid.UpdateCharset();
    ASSERT_FALSE(grid.IsDoubleByte());
    // The single-byte cells run from code 33 to 255, which makes 255 - 33 + 1 = 223. Index 222 is
    // therefore the last one, and an index past the end answers 0 instead of a code.
    EXPECT_EQ(grid.GetCellCount(), 223);
    EXPECT_EQ(grid.GetCellCode(0), 33u);
    EXPECT_EQ(grid.GetCellCode(222), 255u);
    EXPECT_EQ(grid.GetCellCode(223), 0u);

    const QString korean = FaceWith(true);
    ASSERT_FALSE(korean.isEmpty()) << "the Nanum fonts are installed for the tests";
    grid.SetFace(korean);
    grid.UpdateCharset();
    ASSERT_TRUE(grid.IsDoubleByte());
    const int count = grid.GetCellCount();
    EXPECT_EQ(grid.GetCellCode(0), 0xA1A1u);
    // A lead byte carries the trail bytes A1 to FE, 94 codes, so cells 0 to 93 are A1A1 to A1FE
    // and cell 94 starts again at A2A1.
    EXPECT_EQ(grid.GetCellCode(94), 0xA2A1u); // the second range follows the first's 94 codes
    EXPECT_EQ(grid.GetCellCode(count - 1), 0xACF1u);
    EXPECT_EQ(grid.GetCellCode(count), 0u);
    EXPECT_EQ(grid.CellText(0), QStringLiteral("\u3000"));
    EXPECT_EQ(grid.CellText(count - 1), QStringLiteral("\u044F")); // the last Cyrillic letter
}

TEST_F(CharMapDialog, ChoosingAFaceKeepsTheGridInRange)
{
    CCharMapDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("문자코드표"));
    auto* faces = dialog.ControlAs<QComboBox>(1119);
    auto* bar = dialog.ControlAs<QScrollBar>(1121);
    CCharGridCtrl* grid = dialog.Grid();
    // Whole cells and their closing lines.
    EXPECT_EQ(grid->contentsRect().width(), grid->Columns() * CCharGridCtrl::kCell + 1);
    EXPECT_EQ(grid->contentsRect().height(), grid->Rows() * CCharGridCtrl::kCell + 1);
    // QRect::right() is the last column inside the rectangle, so the bar touches the grid at
    // right() + 1.
    EXPECT_EQ(bar->x(), grid->geometry().right() + 1);

    faces->setCurrentText(FaceWith(true));
    ASSERT_TRUE(grid->IsDoubleByte());
    // Scrolling to the very end first gives the later change to a short face a row that no longer
    // exists, which the grid must pull back.
    bar->setValue(bar->maximum());
    EXPECT_EQ(grid->firstRow, bar->maximum());
    SavePicture(dialog, QStringLiteral("character-map"));

    faces->setCurrentText(FaceWith(false)); // far fewer rows
    // The division drops a partly filled last row and the + 1 counts it again. With 223 cells in
    // 20 columns and 8 visible rows, 11 - 8 + 1 = 4, so rows 4 to 11 show. The result is negative
    // when the rows all fit, hence the max with 0.
    const int lastStart = CCharGridCtrl::kSingleByteCells / grid->Columns() - grid->Rows() + 1;
    EXPECT_EQ(grid->firstRow, std::max(0, lastStart));
    EXPECT_EQ(bar->value(), grid->firstRow);
    EXPECT_EQ(grid->selected, -1);
}

TEST_F(CharMapDialog, DoubleClickInsertsIntoTheEditorOnlyWhileItLives)
{
    CCharMapDlg dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ControlAs<QComboBox>(1119)->setCurrentText(FaceWith(true));
    auto editor = std::make_unique<QPlainTextEdit>();
    editor->setPlainText(QStringLiteral("ab"));
    editor->moveCursor(QTextCursor::End);
    dialog.SetTarget(editor.get());
    dialog.ShowModeless();
    CCharGridCtrl* grid = dialog.Grid();
    // One cell width plus 5 pixels from the left, and 5 from the top, falls inside the second cell
    // of the first row. That is code A1A2, the ideographic comma U+3001.
    const QPoint second(grid->contentsRect().left() + CCharGridCtrl::kCell + 5, grid->contentsRect().top() + 5);
    QTest::mouseDClick(grid, Qt::LeftButton, {}, second);
    EXPECT_EQ(dialog.ControlAs<QLineEdit>(1124)->text(), QStringLiteral("\u3001"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("ab\u3001"));

    // Typed into the box and inserted with the button.
    dialog.ControlAs<QLineEdit>(1124)->setText(QStringLiteral("※"));
    Press(dialog, 1064);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("ab\u3001※"));

    // The dialog was given a plain pointer to this editor and is not told that it goes. The next
    // double-click must still fill the dialog's own box without touching the destroyed widget.
    editor.reset(); // the in-place editing ended
    QTest::mouseDClick(grid, Qt::LeftButton, {}, second + QPoint(CCharGridCtrl::kCell, 0));
    EXPECT_EQ(dialog.ControlAs<QLineEdit>(1124)->text(), QStringLiteral("\u3002"));

    Press(dialog, tw::IDOK); // Close hides it, ready to come back
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace dialogtest
