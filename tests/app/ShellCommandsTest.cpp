// The commands this shell adds to the tables: the line format commands of the bars and menus, the page
// set-up with margins, the bar customisation, the windows list and gathering the tab groups.
#include "MapViewTestSupport.h"

#include "app/ChildFrame.h"
#include "app/ToolBarCustomizeDlg.h"
#include "app/WindowsDlg.h"
#include "model/CommandIds.h"
#include "model/RelationLine.h"
#include "platform/DocumentTabArea.h"
#include "support/RelationLines.h"

#include <QAction>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QToolBar>

namespace apptest {
namespace {

using ShellCommands = MapViewFixture;

// Each property is set twice with different values, so a command that does nothing is noticed. The
// line begins as a curve, which makes the first shape command a real change too.
TEST_F(ShellCommands, TheLineCommandsSetShapeTypeWidthAndArrowsOfTheSelectedLines)
{
    CTopic* first = root->AddChildWithText("first", nullptr);
    CTopic* second = root->AddChildWithText("second", nullptr);
    CRelationLine* line = AddRelationLine(*sheet, LINE_CURVE, first, ANCHOR_RIGHT, second, ANCHOR_RIGHT);
    Select({line});
    struct Case {
        uint32_t id;
        int32_t property;
        int32_t value;
    };
    for (const Case& c : {Case{ID_LINE_SHAPE_ELBOW, LINE_PROP_SHAPE, LINE_ELBOW},
                          Case{ID_LINE_SHAPE_STRAIGHT, LINE_PROP_SHAPE, LINE_STRAIGHT},
                          Case{ID_LINE_DASH_DOT, LINE_PROP_DASH_STYLE, 3}, Case{ID_LINE_SOLID, LINE_PROP_DASH_STYLE, 0},
                          Case{ID_LINE_WIDTH_8, LINE_PROP_WIDTH, 8}, Case{ID_LINE_WIDTH_16, LINE_PROP_WIDTH, 16},
                          Case{ID_ARROW_START, LINE_PROP_ARROW, 2}, Case{ID_ARROW_BOTH, LINE_PROP_ARROW, 3}}) {
        ASSERT_TRUE(Run(c.id)) << c.id;
        EXPECT_EQ(line->GetFormatProperty(c.property), c.value) << c.id;
    }
    // One undo step per command: undoing the last puts back the arrow before it.
    ASSERT_TRUE(Run(ID_UNDO));
    // The last two commands set the arrow to 2 and then 3, so a single undo has to give 2. Had the
    // commands shared one step, the older value would return.
    EXPECT_EQ(line->GetFormatProperty(LINE_PROP_ARROW), 2);
    // Without a line in the selection the commands are greyed.
    Select({});
    EXPECT_FALSE(Enabled(ID_LINE_DASH));
}

// The document keeps its margins in hundredths of a millimetre, in the order left, top, right,
// bottom, while the dialog's printer works in millimetres. 1500 is shown as 15, and a chosen 25
// comes back as 2500.
TEST_F(ShellCommands, PageSetupKeepsTheMarginsChosenInTheDocument)
{
    document->file.style.pageRect = {1500, 1000, 1500, 1000};
    QMarginsF shown;
    // The handler plays the user: it notes the margins the dialog opened with, then sets others on
    // the dialog's printer and accepts.
    modal.dialogHandler = [&shown](QDialog& dialog) {
        QPrinter* printer = static_cast<QPageSetupDialog&>(dialog).printer();
        shown = printer->pageLayout().margins(QPageLayout::Millimeter);
        printer->setPageMargins(QMarginsF(20, 25, 20, 25), QPageLayout::Millimeter);
        return tw::IDOK;
    };
    ASSERT_TRUE(Enabled(ID_PAGE_SETUP));
    ASSERT_TRUE(Run(ID_PAGE_SETUP));
    EXPECT_EQ(shown, QMarginsF(15, 10, 15, 10));
    EXPECT_EQ(document->file.style.pageRect, (tw::Rect{2000, 2500, 2000, 2500}));
    // Cancelled, the margins stay.
    modal.dialogHandler = [](QDialog& dialog) {
        // The printer is changed even though the dialog is cancelled, so the margins may be copied
        // back only after OK.
        static_cast<QPageSetupDialog&>(dialog).printer()->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        return tw::IDCANCEL;
    };
    ASSERT_TRUE(Run(ID_PAGE_SETUP));
    EXPECT_EQ(document->file.style.pageRect, (tw::Rect{2000, 2500, 2000, 2500}));
}

TEST_F(ShellCommands, CustomisationAddsAndRemovesButtonsButKeepsTheForbiddenCommandsOff)
{
    bool shown = false;
    modal.dialogHandler = [&shown](QDialog& dialog) {
        shown = dynamic_cast<CToolBarCustomizeDlg*>(&dialog) != nullptr;
        return tw::IDCANCEL;
    };
    ASSERT_TRUE(Run(ID_CUSTOMIZE_TOOLBARS));
    EXPECT_TRUE(shown);

    // Built directly and not run, so that its methods can be called without a modal loop.
    CToolBarCustomizeDlg dialog(*Frame());
    const std::vector<uint32_t>& offered = dialog.OfferedCommands();
    EXPECT_GT(offered.size(), 100u);
    // A forbidden command is kept out twice: it is not offered in the list, and AddToBar refuses
    // it even when it is asked for by id.
    for (uint32_t forbidden : {ID_MAP_MOVE_COPY, ID_APPLY_PAPER, ID_TUTORIAL, ID_RENAME_TAB, ID_OVERVIEW_PROGRAM}) {
        EXPECT_FALSE(CToolBarCustomizeDlg::MayBePlaced(forbidden)) << forbidden;
        EXPECT_EQ(std::count(offered.begin(), offered.end(), forbidden), 0) << forbidden;
    }
    QToolBar* standard = Frame()->ToolBar(0);
    const qsizetype before = standard->actions().size();
    dialog.AddToBar(0, ID_FIND_REPLACE);
    ASSERT_EQ(standard->actions().size(), before + 1);
    // The bar gets the frame's own action, not a copy, so the new button shares its state and its
    // handler with the other places that use it.
    EXPECT_EQ(standard->actions().back(), Frame()->Actions().Action(ID_FIND_REPLACE));
    dialog.AddToBar(0, ID_APPLY_PAPER); // refused
    EXPECT_EQ(standard->actions().size(), before + 1);
    // Removal goes by position. The count before the addition is the index of the added button:
    // with 12 buttons before, the new one is number 12 counted from 0.
    dialog.RemoveFromBar(0, int(before));
    EXPECT_EQ(standard->actions().size(), before);
}

TEST_F(ShellCommands, TheWindowsListActivatesAndClosesMapsAndCascadeGathersTheGroups)
{
    CChildFrame* first = Frame()->ActiveChild();
    ASSERT_NE(Frame()->NewMap(), nullptr);
    // The new map has taken over as the active one, so activating entry 0 below is a real switch.
    ASSERT_NE(Frame()->ActiveChild(), first);
    bool listed = false;
    modal.dialogHandler = [&listed](QDialog& dialog) {
        listed = dynamic_cast<CWindowsDlg&>(dialog).WindowCount() == 2;
        return tw::IDCANCEL;
    };
    ASSERT_TRUE(Run(ID_WINDOWS_DIALOG));
    EXPECT_TRUE(listed);

    CWindowsDlg windows(*Frame());
    windows.ActivateWindow(0);
    EXPECT_EQ(Frame()->ActiveChild(), first);
    windows.CloseWindow(1);
    // Lets the closing run to its end before the windows are counted.
    Flush();
    EXPECT_EQ(Frame()->ChildFrames().size(), 1u);
    // The same dialog object must report the new count, so its list may not stay as it was when
    // the dialog was made.
    EXPECT_EQ(windows.WindowCount(), 1);

    // Tiled side by side and then cascaded, the windows share one group again.
    ASSERT_NE(Frame()->NewMap(), nullptr);
    // With two maps open, tiling gives each its own tab group, which leaves the cascade something
    // to gather.
    ASSERT_TRUE(Run(ID_TILE_SIDE_BY_SIDE));
    EXPECT_EQ(Frame()->Tabs().GroupCount(), 2);
    CChildFrame* active = Frame()->ActiveChild();
    ASSERT_TRUE(Run(ID_WINDOW_CASCADE));
    EXPECT_EQ(Frame()->Tabs().GroupCount(), 1);
    // Moving the windows between groups must not change which map is active.
    EXPECT_EQ(Frame()->ActiveChild(), active);
}

} // namespace
} // namespace apptest
