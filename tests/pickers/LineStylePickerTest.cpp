// The line-style picker: its sample painters pixel for pixel, and its button and popup as the user drives them.
#include "PickerTestSupport.h"

#include "platform/DeviceContext.h"
#include "ui/LineStylePicker.h"

#include <QSignalSpy>

namespace pickertest {
namespace {

using LineStylePicker = PickerFixture;

// Which pixels of a 24 x 20 picture the painter sets (anything not white).
std::vector<std::vector<bool>> Painted(void (*paint)(tw::DeviceContext&, const tw::Rect&, int32_t), int32_t value)
{
    QImage picture(24, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends the device context before the pixels are read, so nothing is still
        // painting on the picture by then.
        tw::DeviceContext dc(&picture);
        paint(dc, {0, 0, 24, 20}, value);
    }
    std::vector<std::vector<bool>> set(20, std::vector<bool>(24));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x)
            set[size_t(y)][size_t(x)] = picture.pixelColor(x, y) != QColor(Qt::white);
    return set;
}

// A row counts as soon as one of its pixels is set, so callers that need a full line must check
// the row itself as well. A blank picture gives an empty list.
std::vector<int> PaintedRows(const std::vector<std::vector<bool>>& set)
{
    std::vector<int> rows;
    for (size_t y = 0; y < set.size(); ++y)
        if (std::any_of(set[y].begin(), set[y].end(), [](bool b) { return b; }))
            rows.push_back(int(y));
    return rows;
}

// The end is left out: Range(9, 11) is rows 9 and 10, and equal bounds give an empty list.
std::vector<int> Range(int from, int to)
{
    std::vector<int> rows;
    for (int y = from; y < to; ++y)
        rows.push_back(y);
    return rows;
}

TEST_F(LineStylePicker, ThicknessBandsLieAboutTheMiddleLine)
{
    // Middle line 10; 16 is drawn 14 pixels thick; values not offered draw nothing.
    struct Case {
        int32_t thickness;
        std::vector<int> rows;
    };
    const Case cases[] = {{0, {10}},         {1, {9}},           {2, Range(9, 11)}, {4, Range(8, 12)},
                          {8, Range(6, 14)}, {16, Range(3, 17)}, {3, {}}};
    for (const Case& c : cases) {
        const auto set = Painted(DrawThicknessSample, c.thickness);
        EXPECT_EQ(PaintedRows(set), c.rows) << c.thickness;
        // PaintedRows accepts a row with a single pixel in it, so each expected row is checked
        // again for being set across all 24 pixels.
        for (const int y : c.rows)
            EXPECT_TRUE(std::all_of(set[size_t(y)].begin(), set[size_t(y)].end(), [](bool b) { return b; }))
                << c.thickness << " row " << y;
    }
}

TEST_F(LineStylePicker, DashAndPenSamplesDrawThreeEqualLines)
{
    for (const int32_t style : kDashStyles) {
        const auto set = Painted(DrawDashSample, style);
        // Every dash style, broken or not, fills the same three rows 9 to 11. The rows must be
        // equal, so that the gaps run straight through the whole line.
        EXPECT_EQ(PaintedRows(set), Range(9, 12)) << style;
        EXPECT_EQ(set[9], set[10]) << style;
        EXPECT_EQ(set[11], set[10]) << style;
        // One row is enough to look for gaps, as the three were just compared. Only the solid
        // style may be without any.
        const bool gaps = std::find(set[10].begin(), set[10].end(), false) != set[10].end();
        EXPECT_EQ(gaps, style != tw::PS_SOLID) << style;
    }
    // The pen samples are checked against the dash samples instead of against pixels: 0 draws
    // nothing, 1 matches the solid line and 2 the dotted one.
    EXPECT_TRUE(PaintedRows(Painted(DrawPenSample, 0)).empty());
    EXPECT_EQ(Painted(DrawPenSample, 1), Painted(DrawDashSample, tw::PS_SOLID));
    EXPECT_EQ(Painted(DrawPenSample, 2), Painted(DrawDashSample, tw::PS_DOT));
    EXPECT_NE(Painted(DrawDashSample, tw::PS_DASHDOT), Painted(DrawDashSample, tw::PS_DASH));
}

TEST_F(LineStylePicker, PatternsFollowTheirRowMasks)
{
    struct Case {
        int32_t pattern;
        std::array<uint8_t, 8> rows;
    };
    const Case cases[] = {{7, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
                          {3, {0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA}},
                          {4, {0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99, 0x33, 0x66}}};
    for (const Case& c : cases) {
        const auto set = Painted(FillWithPattern, c.pattern);
        // The high bit of a mask is the left-most pixel and the mask repeats every 8 pixels both
        // ways. For pattern 7, row 0 is 0xAA and sets x = 0, 2, 4 and so on, while row 1 is 0x55
        // and sets x = 1, 3, 5. The assertion stops at the first wrong pixel, which keeps one bad
        // mask from filling the log.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(set[size_t(y)][size_t(x)], (c.rows[size_t(y % 8)] & (0x80 >> (x % 8))) != 0)
                    << c.pattern << " at " << x << "," << y;
    }
    QImage tile;
    // The colour goes where the mask has a bit and white everywhere else: the first row of pattern
    // 7 starts with a set bit, then a clear one. A null tile is answered with 0 instead of 1.
    EXPECT_EQ(MakePatternBitmap(7, &tile, tw::MakeColorRef(0, 0, 255)), 1);
    EXPECT_EQ(tile.size(), QSize(8, 8));
    EXPECT_EQ(tile.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(tile.pixelColor(1, 0), QColor(Qt::white));
    EXPECT_EQ(MakePatternBitmap(7, nullptr, 0), 0);
}

TEST_F(LineStylePicker, ButtonShowsItsSelectionAndEveryChoiceNotifies)
{
    QWidget page;
    // The page is the button's parent and deletes it, so the test must not.
    auto* button = new CHCustomButton(SAMPLE_THICKNESS, &page);
    button->setGeometry(10, 10, 100, 24);
    page.resize(200, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QSignalSpy notified(button, &QAbstractButton::clicked);

    // Setting the selection from code must stay silent; only a choice made in the popup emits
    // clicked.
    button->SetSelection(5);
    EXPECT_EQ(notified.count(), 0);
    const QImage shown = button->grab().toImage();
    SavePicture(*button, QStringLiteral("line-style-button-thickness"));
    // The sample lies 4 pixels inside the button: middle line 8 of 16, so rows 1 to 14 of the sample.
    const int x = 40;
    // The pixels just above and below the band are checked too, so a band that is too thick fails
    // as well as one that is too thin.
    EXPECT_NE(shown.pixelColor(x, 4), QColor(Qt::black));
    for (int y = 5; y < 19; ++y)
        EXPECT_EQ(shown.pixelColor(x, y), QColor(Qt::black)) << y;
    EXPECT_NE(shown.pixelColor(x, 19), QColor(Qt::black));

    button->ShowPopup();
    auto* bar = qobject_cast<CHCustomBar*>(button->Popup()->Bar());
    ASSERT_NE(bar, nullptr);
    // The rows are indexed up to 5 from here on, so a wrong count has to end the test.
    ASSERT_EQ(bar->Rows().size(), 6u);
    EXPECT_TRUE(bar->Rows()[5].highlighted);
    SavePicture(*button->Popup(), QStringLiteral("line-style-popup-thickness"));
    const QPoint eight = bar->Rows()[4].rect.center();
    QTest::mouseClick(bar, Qt::LeftButton, {}, eight);
    EXPECT_EQ(button->selectedIndex, 4);
    EXPECT_EQ(notified.count(), 1);
    // Lets events posted by the first choice run before the popup is opened again. The bar is then
    // fetched anew, so the test does not rely on the popup keeping the same one.
    QTest::qWait(0);

    // The current row notifies as well.
    button->ShowPopup();
    bar = qobject_cast<CHCustomBar*>(button->Popup()->Bar());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->Rows()[4].rect.center());
    EXPECT_EQ(notified.count(), 2);
}

TEST_F(LineStylePicker, RowsStoreTheirIndexByKind)
{
    struct Case {
        int32_t kind;
        size_t rows;
        int row;
        int32_t index;
    };
    const Case cases[] = {{SAMPLE_THICKNESS, 6, 4, 4}, {SAMPLE_PATTERN, 8, 3, 3}, {SAMPLE_PEN, 3, 2, 2},
                          {SAMPLE_DASH, 5, 3, 3},      {3, 5, 4, 4}};
    for (const Case& c : cases) {
        // The bar is built without a button or popup, since the row count and the stored index
        // depend on the kind alone. Kind 3 gives five rows, as many as the dash kind.
        CHCustomBar bar(c.kind, -1, nullptr);
        ASSERT_EQ(bar.Rows().size(), c.rows) << c.kind;
        EXPECT_EQ(CHCustomBar::IndexOfRow(bar.Rows()[size_t(c.row)]), c.index) << c.kind;
    }
}

} // namespace
} // namespace pickertest
