// A colour menu button's picker torn off into a tool bar of its own: what the copy keeps, its size
// where it docks, its stored state, its choices and its disabled state.
#include "PickerTestSupport.h"

#include "model/CommandIds.h"
#include "platform/ArchiveString.h"

#include <QBuffer>
#include <QHelpEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QToolTip>

#include <cmath>

namespace pickertest {
namespace {

using TornOffColorBar = PickerFixture;

constexpr tw::ColorRef kRed = tw::MakeColorRef(255, 0, 0);
// Its three channels differ, so it can be none of the greys made below, and the standard palette
// does not hold it either.
constexpr tw::ColorRef kOdd = tw::MakeColorRef(1, 2, 3);

// Grey i has all three channels at i * 5, so the colours are all different as long as i * 5 fits a
// byte, that is up to 52 of them. The largest count used here is 40, ending at 195.
std::vector<tw::ColorRef> Greys(int count)
{
    std::vector<tw::ColorRef> colors;
    for (int i = 0; i < count; ++i)
        colors.push_back(tw::MakeColorRef(uint8_t(i * 5), uint8_t(i * 5), uint8_t(i * 5)));
    return colors;
}

// The bar of a menu button's popup with every field set apart from its default.
std::unique_ptr<CHColorBar> MenuPopupBar(uint32_t command)
{
    CHColorBar::Setup setup;
    setup.colors = Greys(20);
    // Red makes the list 21 colours long. The damaged-state test counts on that number when it
    // works out where the colour count is stored.
    setup.colors.push_back(kRed);
    setup.selected = kRed;
    setup.automaticLabel = QStringLiteral("자동");
    setup.otherLabel = QStringLiteral("다른 색...");
    setup.documentLabel = QStringLiteral("Document's Colors");
    setup.documentColors = {kOdd};
    setup.columns = 7;
    setup.rowsDockedHorizontally = 2;
    setup.columnsDockedVertically = 3;
    setup.automaticColor = tw::MakeColorRef(0, 0, 255);
    setup.commandId = command;
    setup.useSystemDialog = true;
    auto bar = std::make_unique<CHColorBar>(std::move(setup), nullptr, nullptr);
    // The two choice rows are added after construction, so that the copy has something to leave
    // behind.
    bar->EnableTransparentButton(QStringLiteral("투명"), true, true);
    bar->EnableGradientButton(QStringLiteral("그라데이션..."), {2, 4, 3, 0, 0xFFFFFF}, true);
    return bar;
}

// A frame holding torn-off bars, as the main window does.
struct Frame {
    Frame() { window.resize(600, 400); }
    CHColorBar* TearOff(const CHColorBar& source, uint32_t command, int id = 1)
    {
        // Always works on a copy of the source. A second call replaces the remembered host, so the
        // frame refers only to the bar torn off last.
        auto* bar = new CHColorBar(source, command);
        host = HostTornOffBar(window, bar, id, QStringLiteral("Font Color..."));
        window.show();
        return bar;
    }
    QMainWindow window;
    QToolBar* host = nullptr;
};

TEST_F(TornOffColorBar, TheCopyKeepsColoursCountsAndLabelsButNoChoiceRows)
{
    const std::unique_ptr<CHColorBar> source = MenuPopupBar(ID_TEXT_COLOR);
    // If the source were torn off already, or did not show the document's colours while docked,
    // the opposite checks on the copy would say nothing.
    ASSERT_FALSE(source->IsTornOff());
    ASSERT_TRUE(source->ShowsDocumentColorsDocked());
    // The command number is used by this test alone. Torn-off bars are looked up by command, so a
    // number shared with another living bar would bring that one into the list compared below.
    const CHColorBar copy(*source, 44101);

    EXPECT_EQ(copy.Colors(), source->Colors());
    EXPECT_EQ(copy.DocumentColors(), source->DocumentColors());
    EXPECT_EQ(copy.Columns(), 7);
    EXPECT_EQ(copy.RowsDockedHorizontally(), 2);
    EXPECT_EQ(copy.ColumnsDockedVertically(), 3);
    EXPECT_EQ(copy.SelectedColor(), kRed);
    EXPECT_EQ(copy.AutomaticColor(), source->AutomaticColor());
    EXPECT_EQ(copy.AutomaticLabel(), source->AutomaticLabel());
    EXPECT_EQ(copy.OtherLabel(), source->OtherLabel());
    EXPECT_EQ(copy.DocumentLabel(), source->DocumentLabel());
    EXPECT_TRUE(copy.UsesSystemDialog());
    // Made anew: torn off, serving the given command, without the document's colours while docked and
    // without the transparent and gradient rows or their choices.
    EXPECT_TRUE(copy.IsTornOff());
    EXPECT_EQ(copy.CommandId(), 44101u);
    EXPECT_FALSE(copy.ShowsDocumentColorsDocked());
    EXPECT_TRUE(copy.TransparentLabel().isEmpty());
    EXPECT_TRUE(copy.GradientLabel().isEmpty());
    EXPECT_FALSE(copy.TransparentChosen());
    EXPECT_EQ(copy.Gradient(), kNoGradient);
    EXPECT_FALSE(std::any_of(copy.Cells().begin(), copy.Cells().end(),
                             [](const CIColorButton& cell) { return cell.transparent || cell.gradient; }));
    const std::vector<CHColorBar*> bars = CHColorBar::TornOffBars(44101);
    // The lookup returns pointers to non-const bars. The cast only makes the addresses comparable;
    // nothing is changed through it.
    EXPECT_EQ(bars, std::vector<CHColorBar*>{const_cast<CHColorBar*>(&copy)});
    EXPECT_TRUE(CHColorBar::TornOffBars(ID_TEXT_COLOR).empty()); // the popup's bar is no torn-off bar
}

TEST_F(TornOffColorBar, DockedItTakesItsRowsAlongTheTopAndItsColumnsDownASide)
{
    struct Case {
        const char* name;
        int colours;
        int rowsDocked;
        int columnsDocked;
        Qt::ToolBarArea area; // NoToolBarArea: floating
        int columns;
        int rows;
    };
    // A count of -1 is unset. With rows set, a horizontal bar rounds its columns up: 20 colours in
    // 3 rows need 7 columns. Without them it falls back on the docked columns, 20 / 4 = 5 rows. A
    // vertical bar uses the docked columns, 21 in 2 columns being 11 rows, but without them it
    // keeps the general 8 columns and ignores the rows, and a floating bar does the same: 20 in 8
    // columns take 3 rows.
    const Case cases[] = {
        {"top, rows set", 20, 3, 4, Qt::TopToolBarArea, 7, 3},
        {"bottom, rows set", 40, 2, -1, Qt::BottomToolBarArea, 20, 2},
        {"top, only columns set", 20, -1, 4, Qt::TopToolBarArea, 4, 5},
        {"left, columns set", 20, 3, 4, Qt::LeftToolBarArea, 4, 5},
        {"right, columns set", 21, 3, 2, Qt::RightToolBarArea, 2, 11},
        {"left, only rows set", 20, 3, -1, Qt::LeftToolBarArea, 8, 3},
        {"floating", 20, 3, 4, Qt::NoToolBarArea, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHColorBar::Setup setup;
        setup.colors = Greys(c.colours);
        setup.columns = 8;
        setup.rowsDockedHorizontally = c.rowsDocked;
        setup.columnsDockedVertically = c.columnsDocked;
        const CHColorBar source(setup, nullptr, nullptr);
        Frame frame;
        CHColorBar* bar = frame.TearOff(source, 44102);
        if (c.area == Qt::NoToolBarArea) {
            FloatTornOffBar(*frame.host, QPoint(40, 40));
            ASSERT_TRUE(frame.host->isFloating());
            EXPECT_FALSE(bar->DockedOrientation());
        } else {
            // The host already sits in the window; adding it again moves it to the wanted area.
            frame.window.addToolBar(c.area, frame.host);
            ASSERT_EQ(frame.window.toolBarArea(frame.host), c.area);
        }
        // Lays the bar out for the place it has now, so the counts and size below do not depend on
        // events still waiting.
        bar->Relayout();
        EXPECT_EQ(bar->Columns(), c.columns);
        EXPECT_EQ(bar->Rows(), c.rows);
        // The size is the bare grid plus 8 pixels each way, for there are no text rows or document
        // colours to add to it.
        EXPECT_EQ(bar->size(), QSize(c.columns * bar->CellWidth() + 8, c.rows * bar->CellHeight() + 8));
    }
}

TEST_F(TornOffColorBar, DocumentColoursShowOnlyWhileTheBarFloats)
{
    CHColorBar::Setup setup;
    setup.colors = Greys(16);
    setup.columns = 4;
    setup.documentLabel = QStringLiteral("Document's Colors");
    setup.documentColors = {kOdd, kRed};
    const CHColorBar source(setup, nullptr, nullptr);
    Frame frame;
    CHColorBar* bar = frame.TearOff(source, 44103);
    // A cell of the document's colours counts only when it has a rectangle, so it makes no
    // difference whether a docked bar drops these cells or keeps them without a place.
    const auto documentCellsShown = [bar] {
        return std::count_if(bar->Cells().begin(), bar->Cells().end(),
                             [](const CIColorButton& cell) { return cell.document && !cell.rect.isEmpty(); });
    };
    EXPECT_EQ(documentCellsShown(), 0);
    // Has to be taken before the bar floats, as the growth is measured against it.
    const int dockedHeight = bar->height();
    // Relayout is not called here: floating alone must bring the document's colours in.
    FloatTornOffBar(*frame.host, QPoint(40, 40));
    EXPECT_EQ(documentCellsShown(), 3); // the title and two colours
    // Two colours fit in one row of the four columns, so the bar grows by one cell row and the
    // title row, with 4 pixels added for each. The 16 colours themselves keep their height.
    EXPECT_EQ(bar->height(), dockedHeight + bar->CellHeight() + 4 + bar->TextRowHeight() + 4);
}

// The stored state, field by field, as the saved tool bars hold it.
struct StoredBar {
    // The members stand in stored order. The four numbers up to the automatic colour take 16
    // bytes, so the first label starts at byte 16. The number of colours is stored between the
    // dialog flag and the colours and is not kept here.
    int32_t columns, rowsDocked, columnsDocked;
    uint32_t automaticColor;
    QString automaticLabel, otherLabel, documentLabel;
    int32_t tornOff;
    uint32_t command;
    int32_t systemDialog;
    std::vector<tw::ColorRef> colors;
};

// Reads the bytes without the bar's own Load, so a mistake made alike in Serialize and Load still
// shows. The bytes left over go to the caller, who can tell whether anything follows the last
// colour.
StoredBar ReadStoredBar(const QByteArray& bytes, int64_t* left)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    StoredBar stored{};
    // The reads are chained because their order is the format: the first failure stops the rest,
    // and the fields not reached stay zero.
    EXPECT_TRUE(in.ReadI32(stored.columns) && in.ReadI32(stored.rowsDocked) && in.ReadI32(stored.columnsDocked) &&
                in.ReadU32(stored.automaticColor));
    // A label that cannot be read becomes "?", which none of the expected labels equals, so the
    // comparison in the test fails.
    stored.automaticLabel = tw::ReadArchiveString(in).value_or(QStringLiteral("?"));
    stored.otherLabel = tw::ReadArchiveString(in).value_or(QStringLiteral("?"));
    stored.documentLabel = tw::ReadArchiveString(in).value_or(QStringLiteral("?"));
    int32_t count = 0;
    EXPECT_TRUE(in.ReadI32(stored.tornOff) && in.ReadU32(stored.command) && in.ReadI32(stored.systemDialog) &&
                in.ReadI32(count));
    for (int32_t i = 0; i < count; ++i) {
        uint32_t color = 0;
        EXPECT_TRUE(in.ReadU32(color));
        stored.colors.push_back(color);
    }
    *left = buffer.bytesAvailable();
    return stored;
}

QByteArray Saved(const CHColorBar& bar)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    // An ASSERT can only be used in a function returning void, so a failed write is noted here and
    // the bytes written so far are still returned.
    EXPECT_TRUE(bar.Serialize(out));
    return bytes;
}

// Passes on the result of Load unchecked, since the damaged cases expect it to be false.
bool LoadInto(CHColorBar& bar, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    return bar.Load(in);
}

TEST_F(TornOffColorBar, StoredStateHoldsCountsLabelsCommandAndColoursAndReadsBack)
{
    const std::unique_ptr<CHColorBar> source = MenuPopupBar(ID_TEXT_COLOR);
    const CHColorBar bar(*source, 44104);
    const QByteArray bytes = Saved(bar);

    // Starts at -1 so that the 0 expected below can only come from the reader.
    int64_t left = -1;
    const StoredBar stored = ReadStoredBar(bytes, &left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(stored.columns, 7);
    EXPECT_EQ(stored.rowsDocked, 2);
    EXPECT_EQ(stored.columnsDocked, 3);
    EXPECT_EQ(stored.automaticColor, source->AutomaticColor());
    EXPECT_EQ(stored.automaticLabel, QStringLiteral("자동"));
    EXPECT_EQ(stored.otherLabel, QStringLiteral("다른 색..."));
    EXPECT_EQ(stored.documentLabel, QStringLiteral("Document's Colors"));
    EXPECT_EQ(stored.tornOff, 1);
    EXPECT_EQ(stored.command, 44104u);
    EXPECT_EQ(stored.systemDialog, 1);
    EXPECT_EQ(stored.colors, source->Colors());
    // The labels are in the short archive form: one length byte, then the CP949 bytes.
    const QByteArray automatic = QByteArray("\x04\xC0\xDA\xB5\xBF", 5); // "자동"
    // Two syllables take two bytes each in CP949, so the label is the length 4 and four bytes,
    // five in all, right after the 16 bytes of numbers.
    EXPECT_EQ(bytes.mid(16, 5), automatic);

    CHColorBar restored;
    ASSERT_TRUE(LoadInto(restored, bytes));
    // Saving the restored bar and comparing the bytes covers every stored field at once, including
    // those not asked for one by one below.
    EXPECT_EQ(Saved(restored), bytes);
    EXPECT_EQ(restored.CommandId(), 44104u);
    EXPECT_EQ(restored.Colors(), source->Colors());
    EXPECT_EQ(restored.OtherLabel(), source->OtherLabel());
    // The choice is not kept: the restored bar marks the automatic row.
    EXPECT_EQ(restored.SelectedColor(), kAutomaticColor);
    // Loading also builds the cells, so the bar can be shown without a further call.
    EXPECT_FALSE(restored.Cells().empty());
}

TEST_F(TornOffColorBar, StoredLabelsMayBeInTheWideForm)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    // 300 characters are more than a one-byte length can give, so this label takes the longer
    // length form while the short one before it does not.
    const QString longLabel(300, QChar(u'색'));
    ASSERT_TRUE(out.WriteI32(5) && out.WriteI32(-1) && out.WriteI32(-1) && out.WriteU32(0));
    ASSERT_TRUE(tw::WriteWideArchiveString(out, QStringLiteral("자동")));
    ASSERT_TRUE(tw::WriteWideArchiveString(out, longLabel)); // 0xFF, then a 16-bit length
    ASSERT_TRUE(tw::WriteArchiveString(out, QString()));
    // The rest in stored order: torn off, the command, no system dialog, a count of 2 and the two
    // colours.
    ASSERT_TRUE(out.WriteI32(1) && out.WriteU32(44105) && out.WriteI32(0) && out.WriteI32(2) && out.WriteU32(kRed) &&
                out.WriteU32(kOdd));
    // The wide form is marked by FF FE FF, followed by the length in characters: 2 for this label,
    // not its 4 bytes.
    EXPECT_EQ(bytes.mid(16, 4), QByteArray("\xFF\xFE\xFF\x02", 4));

    CHColorBar bar;
    ASSERT_TRUE(LoadInto(bar, bytes));
    EXPECT_EQ(bar.AutomaticLabel(), QStringLiteral("자동"));
    EXPECT_EQ(bar.OtherLabel(), longLabel);
    EXPECT_TRUE(bar.DocumentLabel().isEmpty());
    EXPECT_EQ(bar.CommandId(), 44105u);
    EXPECT_EQ(bar.Colors(), (std::vector<tw::ColorRef>{kRed, kOdd}));
    EXPECT_EQ(bar.Columns(), 5);
}

TEST_F(TornOffColorBar, DamagedStoredStateLeavesTheBarAsItWas)
{
    const std::unique_ptr<CHColorBar> source = MenuPopupBar(ID_TEXT_COLOR);
    // All the damaged cases are made from this one good state, each with a single change, so a
    // refusal can be put down to that change.
    const QByteArray good = Saved(CHColorBar(*source, 44106));
    QByteArray hugeCount = good;
    // The state ends with 21 colours of 4 bytes, 84 in all, and the count is the 4 bytes before
    // them. It becomes 0x7FFFFFFF, low byte first, far more colours than the 84 bytes can hold.
    hugeCount.replace(good.size() - 4 * 21 - 4, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
    QByteArray hugeLabel = good;
    // The single length byte becomes the chain that leads to a 32-bit length: FF, then FF FF, then
    // 0x7FFFFFFF with its low byte first.
    hugeLabel.replace(16, 1, QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7)); // a 32-bit length of 2 GB
    // The first cut falls inside the third number, bytes 8 to 11. The second leaves the length
    // byte of the first label and one of its four bytes, and the third leaves half of the last
    // colour.
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut in the counts", good.left(10)},
        {"cut in a label", good.left(18)},
        {"cut in the colours", good.left(good.size() - 2)},
        {"more colours than bytes", hugeCount},
        {"a label longer than the data", hugeLabel},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // A new bar for each case, so its defaults are known. Load may take nothing over until
        // everything has been read: even the state that breaks off in the last colour must leave
        // the command and the labels untouched.
        CHColorBar bar;
        EXPECT_FALSE(LoadInto(bar, bytes));
        EXPECT_TRUE(bar.Colors().empty());
        EXPECT_EQ(bar.CommandId(), 0u);
        EXPECT_TRUE(bar.AutomaticLabel().isEmpty());
    }
}

TEST_F(TornOffColorBar, AChoiceReachesTheCommandsButtonsAndMapsAndRunsTheCommandOnce)
{
    constexpr uint32_t kCommand = 44107; // the choices live process-wide
    TwoButtons buttons(kCommand);
    // Transparent is chosen beforehand, so the check at the end shows that picking a colour clears
    // it for the whole command.
    buttons.first->SetTransparent(true, true);
    CHColorBar* popupBar = buttons.Open();
    ASSERT_NE(popupBar, nullptr);
    Frame frame;
    // The copy is taken while the popup is open, and only then is the menu hidden.
    CHColorBar* bar = frame.TearOff(*popupBar, kCommand);
    buttons.first->menu()->hide();
    std::vector<uint32_t> ran;
    // The bar gets a list of its own, apart from the one the first button writes to, so it can be
    // told which of them ran the command.
    bar->SetCommandRunner([&ran](uint32_t id) { ran.push_back(id); });

    const tw::ColorRef chosen = tw::MakeColorRef(0, 147, 0); // "Green" of the standard palette
    const int cell = ColorCell(*bar, chosen);
    ASSERT_GE(cell, 0);
    ClickCell(*bar, cell);

    // Exactly one entry: the choice reaches both buttons, but neither of them may run the command
    // again.
    EXPECT_EQ(ran, std::vector<uint32_t>{kCommand});
    EXPECT_TRUE(buttons.ran.empty()); // the popup's button ran nothing
    EXPECT_EQ(bar->SelectedColor(), chosen);
    EXPECT_TRUE(bar->Cells()[size_t(cell)].highlighted);
    EXPECT_EQ(buttons.first->Color(), chosen);
    EXPECT_EQ(buttons.second->Color(), chosen);
    EXPECT_EQ(CHColorMenuButton::GetColorByCmdID(kCommand), chosen);
    EXPECT_FALSE(CHColorMenuButton::IsTransparentByCmdID(kCommand));
    EXPECT_EQ(CHColorMenuButton::GetFillByCmdID(kCommand), kNoGradient);
}

TEST_F(TornOffColorBar, AMenuButtonsNotifiedColourReachesTheTornOffBarsOfItsCommand)
{
    constexpr uint32_t kCommand = 44108;
    TwoButtons buttons(kCommand);
    CHColorBar* popupBar = buttons.Open();
    ASSERT_NE(popupBar, nullptr);
    Frame frame;
    CHColorBar* bar = frame.TearOff(*popupBar, kCommand);
    // A bar of the next command number serves as the control: it must not follow the notified
    // colour.
    const CHColorBar otherCommand(*popupBar, kCommand + 1);
    buttons.first->menu()->hide();

    buttons.first->SetColor(kRed, false);
    EXPECT_NE(bar->SelectedColor(), kRed); // without notify the button keeps it to itself

    // No click is made on the bar; the notification alone must move its selection and its
    // highlighted cell.
    buttons.first->SetColor(kRed, true);
    EXPECT_EQ(bar->SelectedColor(), kRed);
    EXPECT_TRUE(bar->Cells()[size_t(ColorCell(*bar, kRed))].highlighted);
    EXPECT_NE(otherCommand.SelectedColor(), kRed);

    // A colour off the palette shows in the box beside the other row.
    buttons.first->SetColor(kOdd, true);
    const auto custom = std::find_if(bar->Cells().begin(), bar->Cells().end(),
                                     [](const CIColorButton& cell) { return cell.lastCustom; });
    // The iterator is read right after this, so the test has to stop when there is no such cell.
    ASSERT_NE(custom, bar->Cells().end());
    EXPECT_EQ(custom->color, kOdd);
    EXPECT_TRUE(custom->highlighted);
    EXPECT_FALSE(custom->rect.isEmpty());
}

TEST_F(TornOffColorBar, ADisabledCommandGreysEveryCellAndOffersNoTipsOrChoices)
{
    constexpr uint32_t kCommand = 44109;
    TwoButtons buttons(kCommand);
    CHColorBar* popupBar = buttons.Open();
    ASSERT_NE(popupBar, nullptr);
    Frame frame;
    CHColorBar* bar = frame.TearOff(*popupBar, kCommand);
    buttons.first->menu()->hide();
    std::vector<uint32_t> ran;
    bar->SetCommandRunner([&ran](uint32_t id) { ran.push_back(id); });
    const int cell = ColorCell(*bar, kRed);
    ASSERT_GE(cell, 0);
    // Kept as a copy, so the same place can be tested after the cells change state.
    const QRect box = bar->Cells()[size_t(cell)].rect;
    const auto tipShown = [&] {
        // A tip of another text first, so that only the cell's own tip can show "Red".
        QToolTip::showText(bar->mapToGlobal(QPoint(0, 0)), QStringLiteral("none"), bar);
        QHelpEvent help(QEvent::ToolTip, box.center(), bar->mapToGlobal(box.center()));
        // Sent directly and not posted, so the bar has handled it by the time the tip is read.
        QCoreApplication::sendEvent(bar, &help);
        return QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Red");
    };
    // Grabs the bar anew at each call, so it shows the state at that moment.
    const auto middle = [&] { return bar->grab().toImage().pixelColor(box.center()); };

    EXPECT_TRUE(tipShown());
    EXPECT_EQ(middle(), QColor(255, 0, 0));
    SavePicture(*bar, QStringLiteral("torn-off-bar-enabled"));

    // The state is handed to the bar directly, so no round of command updates has to be waited
    // for.
    bar->OnUpdateCmdUI(false);
    EXPECT_FALSE(bar->LastEnabled());
    EXPECT_TRUE(std::all_of(bar->Cells().begin(), bar->Cells().end(), [](const CIColorButton& c) { return c.disabled; }));
    EXPECT_FALSE(tipShown());
    EXPECT_NE(middle(), QColor(255, 0, 0));
    SavePicture(*bar, QStringLiteral("torn-off-bar-disabled"));
    // The click must neither run the command nor record the colour for it, so both are checked.
    ClickCell(*bar, cell);
    EXPECT_TRUE(ran.empty());
    EXPECT_NE(CHColorMenuButton::GetColorByCmdID(kCommand), kRed);

    // Enabled again, the cells come back.
    bar->OnUpdateCmdUI(true);
    EXPECT_EQ(middle(), QColor(255, 0, 0));
    ClickCell(*bar, cell);
    // One entry only: the click made while the bar was disabled was dropped and not kept for
    // later.
    EXPECT_EQ(ran, std::vector<uint32_t>{kCommand});
}

TEST_F(TornOffColorBar, APopupBarDoesNotFollowACommandsState)
{
    const std::unique_ptr<CHColorBar> bar = MenuPopupBar(0);
    // This bar is a popup's and not torn off, so the call must change nothing: it still counts as
    // enabled and no cell is greyed.
    bar->OnUpdateCmdUI(false);
    EXPECT_TRUE(bar->LastEnabled());
    EXPECT_TRUE(std::none_of(bar->Cells().begin(), bar->Cells().end(), [](const CIColorButton& c) { return c.disabled; }));
}

} // namespace
} // namespace pickertest
