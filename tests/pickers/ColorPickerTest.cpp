// The colour picker bar, the dialogs' colour button and the standard palette, driven as the user does.
#include "PickerTestSupport.h"

#include "platform/CommandActions.h"
#include "ui/HColorButton.h"
#include "ui/PickerDrawing.h"
#include "ui/StandardPalette.h"

#include <QSignalSpy>
#include <QHBoxLayout>
#include <QStatusTipEvent>

namespace pickertest {
namespace {

using ColorPicker = PickerFixture;

constexpr tw::ColorRef kRed = tw::MakeColorRef(255, 0, 0);
// Not among the standard colours, which makes the bar put it into the custom box beside the other
// row; the hex tool tip uses it for the same reason.
constexpr tw::ColorRef kUnlisted = tw::MakeColorRef(255, 0, 128);

// Each call fills a fresh palette, because a palette that already has its colours is refused. The
// count may be left out by passing null.
std::vector<tw::ColorRef> StandardColors()
{
    ColorPalette palette;
    CreateStandardPalette(&palette, nullptr);
    return palette.entries;
}

// Forty colours in 8 columns give 5 rows. No automatic or document label is set, so those parts
// are absent unless a test adds them.
CHColorBar::Setup StandardSetup(tw::ColorRef selected)
{
    CHColorBar::Setup setup;
    setup.colors = StandardColors();
    setup.columns = 8;
    setup.selected = selected;
    setup.otherLabel = QStringLiteral("다른 색...");
    return setup;
}

// These predicates let CellIndex find the special cells by flag, whatever number of colour cells
// comes before them.
bool IsLastCustom(const CIColorButton& cell)
{
    return cell.lastCustom;
}
bool IsOther(const CIColorButton& cell)
{
    return cell.other;
}
bool IsAutomatic(const CIColorButton& cell)
{
    return cell.automatic;
}
bool IsTransparent(const CIColorButton& cell)
{
    return cell.transparent;
}

TEST_F(ColorPicker, GridTakesItsColumnsAndRowsFromTheColours)
{
    struct Case {
        size_t colors;
        int columns;
        int wantColumns;
        int wantRows;
    };
    // A column count of -1 or 0 asks the bar to choose a nearly square grid: 20 colours become 5
    // by 4, and 10 become 4 columns with a third row left partly empty. Without colours there is
    // still one column, but no row. A given count is kept, so 40 in 8 columns make 5 rows.
    const Case cases[] = {{20, -1, 5, 4}, {40, 8, 8, 5}, {0, -1, 1, 0}, {10, 0, 4, 3}};
    for (const Case& c : cases) {
        CHColorBar::Setup setup;
        setup.colors.assign(c.colors, 0);
        setup.columns = c.columns;
        CHColorBar bar(setup, nullptr, nullptr);
        EXPECT_EQ(bar.Columns(), c.wantColumns) << c.colors;
        EXPECT_EQ(bar.Rows(), c.wantRows) << c.colors;
        // Cells are 17 pixels square and the margin is 4 on each side, so the 5 by 4 grid measures
        // 93 by 76.
        EXPECT_EQ(bar.CalcSize(), QSize(c.wantColumns * 17 + 8, c.wantRows * 17 + 8)) << c.colors;
    }
}

TEST_F(ColorPicker, CellsAreLaidOutRowByRowWithTheOtherRowBelow)
{
    CHColorBar bar(StandardSetup(kUnlisted), nullptr, nullptr);
    EXPECT_EQ(bar.CellWidth(), 17);
    EXPECT_EQ(bar.CellHeight(), 17);
    EXPECT_EQ(bar.TextRowHeight(), 25);
    // No automatic row: the other row adds the margin and its own height.
    EXPECT_EQ(bar.CalcSize(), QSize(8 * 17 + 8, 4 + 25 + 5 * 17 + 8));
    EXPECT_EQ(bar.Cells()[0].rect, QRect(4, 4, 17, 17));
    EXPECT_EQ(bar.Cells()[7].rect, QRect(4 + 7 * 17, 4, 17, 17));
    EXPECT_EQ(bar.Cells()[8].rect, QRect(4, 4 + 17, 17, 17));
    // Separator on a new line, then the other row shortened by the box that follows it.
    const int otherY = 4 + 4 * 17 + 17 + 4 + 4;
    const CIColorButton& other = bar.Cells()[size_t(CellIndex(bar, IsOther))];
    // Eight cells are 136 wide; taking one cell off for the box leaves 119, and the inset of 2 on
    // each side makes the final rectangle 115 by 19 at (6, 99).
    EXPECT_EQ(other.rect, QRect(4, otherY, 8 * 17 - 17, 23).adjusted(2, 2, -2, -2));
    const CIColorButton& custom = bar.Cells()[size_t(CellIndex(bar, IsLastCustom))];
    EXPECT_EQ(custom.rect, QRect(4 + 7 * 17, otherY + 3, 17, 17));
    EXPECT_TRUE(custom.highlighted);
    EXPECT_EQ(custom.color, kUnlisted);

    // A listed colour is marked in the grid, and the box beside the other row goes.
    CHColorBar listed(StandardSetup(kRed), nullptr, nullptr);
    EXPECT_TRUE(listed.Cells()[size_t(ColorCell(listed, kRed))].highlighted);
    EXPECT_TRUE(listed.Cells()[size_t(CellIndex(listed, IsLastCustom))].rect.isEmpty());
    // Without the box the row gets those 17 pixels back: 136 less the inset of 4 is 132. An unused
    // box keeps its cell in the list with an empty rectangle, so it can still be found.
    EXPECT_EQ(listed.Cells()[size_t(CellIndex(listed, IsOther))].rect.width(), 8 * 17 - 4);
}

TEST_F(ColorPicker, AutomaticChoiceMarksItsRowAndHidesTheCustomBox)
{
    CHColorBar::Setup setup = StandardSetup(kAutomaticColor);
    setup.automaticLabel = QStringLiteral("자동");
    // Black is in the grid as well, so the test can tell the two apart: the automatic row is
    // marked, while the black cell, although it has the same colour, is not.
    setup.automaticColor = 0;
    CHColorBar bar(setup, nullptr, nullptr);
    EXPECT_TRUE(bar.Cells()[size_t(CellIndex(bar, IsAutomatic))].highlighted);
    EXPECT_TRUE(bar.Cells()[size_t(CellIndex(bar, IsLastCustom))].rect.isEmpty());
    EXPECT_FALSE(bar.Cells()[size_t(ColorCell(bar, 0))].highlighted);
}

TEST_F(ColorPicker, DocumentColoursShowOnlyWithTitleAndColours)
{
    // Goes through all four combinations; a title without colours, or colours without a title,
    // must leave the document section out.
    for (const bool titled : {false, true})
        for (const bool listed : {false, true}) {
            CHColorBar::Setup setup = StandardSetup(kRed);
            if (titled)
                setup.documentLabel = QStringLiteral("Document's Colors");
            if (listed)
                setup.documentColors = {kUnlisted};
            CHColorBar bar(setup, nullptr, nullptr);
            const bool shown = std::any_of(bar.Cells().begin(), bar.Cells().end(),
                                           [](const CIColorButton& cell) { return cell.document; });
            EXPECT_EQ(shown, titled && listed);
        }
}

TEST_F(ColorPicker, ToolTipsNameStandardColoursAndSpellOthersInHex)
{
    CHColorBar bar(StandardSetup(kRed), nullptr, nullptr);
    // The trailing blank belongs to the registered name and has to match exactly.
    EXPECT_EQ(CHColorBar::CellTip(bar.Cells()[size_t(ColorCell(bar, tw::MakeColorRef(204, 255, 204)))]),
              QStringLiteral("Light Green "));
    CIColorButton unnamed;
    unnamed.color = kUnlisted;
    // The parts are spelled in the order red, green, blue with two digits each: 255, 0, 128
    // becomes FF,00,80.
    EXPECT_EQ(CHColorBar::CellTip(unnamed), QStringLiteral("Hex={FF,00,80}"));
}

TEST_F(ColorPicker, StandardPaletteIsMadeOnce)
{
    ColorPalette palette;
    int count = 0;
    // Names are registered for the whole process and other tests add theirs, so the growth is
    // measured and not the total.
    const int namesBefore = RegisteredColorNameCount();
    EXPECT_EQ(CreateStandardPalette(&palette, &count), 1);
    EXPECT_EQ(count, 40);
    ASSERT_EQ(palette.entries.size(), 40u);
    EXPECT_EQ(palette.entries[1], tw::MakeColorRef(165, 42, 0));
    EXPECT_EQ(palette.entries[39], tw::MakeColorRef(255, 255, 255));
    EXPECT_EQ(RegisteredColorNameCount(), namesBefore + 40);
    count = 0;
    // Filling the same palette again returns 0 and adds neither colours nor names. Without this
    // refusal the grid would show the palette twice.
    EXPECT_EQ(CreateStandardPalette(&palette, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(palette.entries.size(), 40u);
    EXPECT_EQ(RegisteredColorNameCount(), namesBefore + 40);
    EXPECT_EQ(CreateStandardPalette(nullptr, &count), 0);
}

// A dialog page with a colour button and a second button beside it, clear of the popup.
struct ColorButtonPage {
    ColorButtonPage()
    {
        // The layout belongs to the page and hands the two buttons to it as children, so the plain
        // pointers below are freed with the page and must not be deleted.
        auto* layout = new QHBoxLayout(&page);
        button = new CHColorButton;
        button->setFixedSize(80, 22);
        beside = new QPushButton(QStringLiteral("beside"));
        layout->addWidget(button, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addStretch();
        layout->addWidget(beside, 0, Qt::AlignRight | Qt::AlignTop);
        // Wide enough to keep the buttons at opposite ends, so the open popup does not cover the
        // second one.
        page.resize(400, 200);
        page.show();
    }
    QWidget page;
    CHColorButton* button;
    QPushButton* beside;
};

TEST_F(ColorPicker, ButtonOffersTheSystemColoursAndNotifiesOncePerChoice)
{
    ColorButtonPage page;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.page));
    QSignalSpy notified(page.button, &QAbstractButton::clicked);
    // Setting a colour from code must stay silent, since a dialog fills its buttons this way; a
    // choice by the user is what raises the click signal.
    page.button->SetColor(kRed);
    EXPECT_EQ(notified.count(), 0);

    QTest::mouseClick(page.button, Qt::LeftButton);
    ASSERT_NE(page.button->Popup(), nullptr);
    CHColorBar* bar = BarOf(page.button->Popup());
    ASSERT_NE(bar, nullptr);
    // Twenty system colours without a set column count, arranged as in the grid test above: 5 by
    // 4.
    EXPECT_EQ(bar->Columns(), 5);
    EXPECT_EQ(bar->Rows(), 4);
    // Opening the popup is itself a mouse click on the button, yet it may not count as a choice.
    EXPECT_EQ(notified.count(), 0);
    SavePicture(*page.button->Popup(), QStringLiteral("picker-system-colours"));

    const tw::ColorRef chosen = SystemDefaultColors()[4];
    ClickCell(*bar, ColorCell(*bar, chosen));
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(page.button->color, chosen);
    // The popup is let go after the click has been handled, so the event loop needs one turn
    // before the pointer is null.
    QTest::qWait(0);
    EXPECT_EQ(page.button->Popup(), nullptr);
}

TEST_F(ColorPicker, KeysMoveChooseAndClose)
{
    ColorButtonPage page;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.page));
    // With no palette the button falls back on the system colours, which fixes the 5 columns used
    // in the sums below.
    page.button->SetPalette(nullptr);
    QSignalSpy notified(page.button, &QAbstractButton::clicked);

    page.button->setFocus();
    QTest::keyClick(page.button, Qt::Key_Down);
    CHColorBar* bar = BarOf(page.button->Popup());
    ASSERT_NE(bar, nullptr);
    QTest::keyClick(bar, Qt::Key_Right); // the first cell
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Down); // one line down, same column
    // The first Right enters the grid at cell 0, the second goes to 1, and Down adds one row of 5,
    // giving 6. That index is also the one looked up in the system colours afterwards.
    EXPECT_EQ(bar->HotCell(), 1 + 5);
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(page.button->color, SystemDefaultColors()[6]);
    QTest::qWait(0);

    QTest::keyClick(page.button, Qt::Key_Space);
    ASSERT_NE(page.button->Popup(), nullptr);
    QTest::keyClick(BarOf(page.button->Popup()), Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_EQ(page.button->Popup(), nullptr);
    EXPECT_EQ(notified.count(), 1);
    // Escape gives the keyboard back to the button, so the user can carry on from there, and the
    // count of 1 shows that it chose nothing.
    EXPECT_EQ(page.page.focusWidget(), page.button);
}

// The status texts a window is given.
class StatusTips : public QObject {
public:
    // The filter listens on the window and lets each event pass by returning false, so watching
    // does not change what the window does with it.
    explicit StatusTips(QWidget& window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip)
            shown.push_back(static_cast<QStatusTipEvent*>(event)->tip());
        return false;
    }
    std::vector<QString> shown;
};

TEST_F(ColorPicker, ADialogButtonsPickerServesNoCommandAndPutsTheIdleTextBack)
{
    ColorButtonPage page;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.page));
    StatusTips tips(page.page);
    page.button->ShowPopup();
    CHColorBar* bar = BarOf(page.button->Popup());
    ASSERT_NE(bar, nullptr);
    // Sent by hand, as no real pointer moves over the bar in a test.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    ASSERT_EQ(tips.shown.size(), 1u);
    // Guards the comparison below, which would also hold if both texts were empty.
    EXPECT_FALSE(tw::CommandActions::IdleText().isEmpty());
    EXPECT_EQ(tips.shown[0], tw::CommandActions::IdleText());
    // Enter on a hot cell does the same, before the choice.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(tips.shown.size(), 2u);
    QTest::qWait(0);
}

TEST_F(ColorPicker, PressOutsideClosesThePopupAndGoesNowhereElse)
{
    ColorButtonPage page;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.page));
    QSignalSpy besideClicked(page.beside, &QAbstractButton::clicked);
    QSignalSpy notified(page.button, &QAbstractButton::clicked);
    page.button->ShowPopup();
    QMenu* popup = page.button->Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    // The press reaches the open popup first, as every press does while it is open.
    const QPoint outside = popup->mapFromGlobal(page.beside->mapToGlobal(page.beside->rect().center()));
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, outside);
    QTest::qWait(0);
    EXPECT_EQ(page.button->Popup(), nullptr);
    EXPECT_EQ(besideClicked.count(), 0);
    EXPECT_EQ(notified.count(), 0);
}

TEST_F(ColorPicker, OtherRowTakesTheDialogsColourOrNothingWhenCancelled)
{
    ColorButtonPage page;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.page));
    page.button->EnableOtherButton(QStringLiteral("다른 색..."), true);
    // Transparent starts out as chosen here, so that the cancelled dialog has something to take
    // back.
    page.button->EnableTransparentButton(QStringLiteral("투명"), true, true);
    QSignalSpy notified(page.button, &QAbstractButton::clicked);

    AnswerColorDialog(std::nullopt);
    page.button->ShowPopup();
    CHColorBar* bar = BarOf(page.button->Popup());
    ClickCell(*bar, CellIndex(*bar, IsOther));
    // Lets the first popup go before the next one is opened.
    QTest::qWait(0);
    EXPECT_EQ(notified.count(), 0);
    EXPECT_FALSE(page.button->transparentChosen); // the cancelled dialog takes the transparent choice back
    EXPECT_EQ(page.button->Popup(), nullptr);

    AnswerColorDialog(QColor(10, 20, 30));
    page.button->ShowPopup();
    bar = BarOf(page.button->Popup());
    ClickCell(*bar, CellIndex(*bar, IsOther));
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(page.button->color, tw::MakeColorRef(10, 20, 30));

    page.button->ShowPopup();
    bar = BarOf(page.button->Popup());
    ClickCell(*bar, CellIndex(*bar, IsTransparent));
    EXPECT_EQ(notified.count(), 2);
    EXPECT_TRUE(page.button->transparentChosen);
    // Choosing transparent also resets the colour to automatic, so the dialog's colour from the
    // step before does not linger.
    EXPECT_EQ(page.button->color, kAutomaticColor);
}

TEST_F(ColorPicker, ButtonShowsTheAutomaticColourAndTheTransparentLabel)
{
    struct Case {
        const char* name;
        tw::ColorRef color;
        bool automaticLabel;
        bool transparent;
        bool transparentLabel;
        bool sampleAtRight; // the sample's colour fills the part beside the arrow
    };
    // The automatic colour is red, and the last two rows set red as the plain colour too, so red
    // at the probe point means a filled sample. It is seen in the unlabelled automatic case; a
    // label or the transparent choice keeps the colour from that spot.
    const Case cases[] = {
        {"automatic-labelled", kAutomaticColor, true, false, false, false},
        {"automatic-plain", kAutomaticColor, false, false, false, true},
        {"transparent-labelled", kRed, false, true, true, false},
        {"transparent-plain", kRed, false, true, false, false},
    };
    for (const Case& c : cases) {
        CHColorButton button;
        button.resize(120, 24);
        button.EnableAutomaticButton(c.automaticLabel ? QStringLiteral("자동") : QString(), kRed, c.automaticLabel);
        button.EnableTransparentButton(c.transparentLabel ? QStringLiteral("투명") : QString(), c.transparent,
                                       c.transparentLabel);
        button.transparentChosen = c.transparent;
        button.SetColor(c.color);
        const QImage shown = button.grab().toImage();
        SavePicture(button, QStringLiteral("colour-button-%1").arg(QLatin1String(c.name)));
        // Right of the middle of the sample part, just left of the arrow.
        const QColor probe = shown.pixelColor(120 - kArrowPartWidth - 8, 12);
        EXPECT_EQ(probe == QColor(Qt::red), c.sampleAtRight) << c.name;
        // A labelled automatic colour shows as a square at the left.
        if (c.automaticLabel) {
            EXPECT_EQ(shown.pixelColor(10, 12), QColor(Qt::red)) << c.name;
        }
    }
}

} // namespace
} // namespace pickertest
