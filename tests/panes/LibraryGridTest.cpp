// The library grid and its items on temporary library folders: icon numbers from file names, the
// thumbnail and drag sizes, the cell layout, hovering and tips, icon clicks and used marks.
#include "ui/ClipartGrid.h"
#include "ui/PHPictureBar.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Writes a picture of one colour in PNG format, whatever the suffix of the name says. A failed
// assertion here ends only this helper, not the test that called it.
void WritePicture(const QDir& folder, const QString& name, int width = 40, int height = 30)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(40, 100, 200));
    ASSERT_TRUE(picture.save(folder.filePath(name), "PNG"));
}

// Each test gets its own empty folder, fills it and then calls MakeGrid.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A grid of that mode over the folder, 200 by 300 pixels, with 5 columns.
    std::unique_ptr<CClipartGrid> MakeGrid(bool iconMode)
    {
        auto grid = std::make_unique<CClipartGrid>(nullptr, iconMode);
        grid->resize(200, 300);
        // A width of 200 gives (200 - 20) / 35 = 5 columns.
        grid->SetColumns(CPHPictureBar::ColumnsForWidth(200));
        EXPECT_TRUE(grid->CreateTip());
        // Fills the grid from the folder, so the tests have to write their pictures before they
        // call MakeGrid.
        grid->SelectFolder(dir.path());
        return grid;
    }
    // The point is in the coordinates of the grid's content. It fits the viewport only while the
    // grid is not scrolled, which holds for the few items used here.
    QPoint CellCentre(const CClipartGrid& grid, int index) const
    {
        const tw::Rect cell = CClipartGrid::CellRect(index, grid.GetColumns());
        return {cell.CenterPoint().x, cell.CenterPoint().y};
    }
    // Matches the end of the path and gives the first hit, or nullptr. A name that ends another
    // file's name would be ambiguous, so the tests use distinct ones.
    CClipartItem* ItemNamed(const CClipartGrid& grid, const QString& name) const
    {
        for (const auto& item : grid.Items())
            if (item->path.endsWith(name))
                return item.get();
        return nullptr;
    }
    // Compares pointers, not contents; -1 stands for an item that is not in the grid.
    int IndexOf(const CClipartGrid& grid, const CClipartItem* item) const
    {
        for (size_t i = 0; i < grid.Items().size(); ++i)
            if (grid.Items()[i].get() == item)
                return int(i);
        return -1;
    }

    QTemporaryDir dir;
};

TEST(LibraryItem, AnIconNumberIsTheNumberBeforeTheFirstUnderscore)
{
    // Valid numbers run from 1 to 99, so 0 and 100 give -1. So do a name without an underscore,
    // one with nothing before it, and "3x", which is not a number throughout.
    const std::pair<const char*, int32_t> cases[] = {{"12_star.png", 12}, {"1_a.emf", 1},   {"99_z.emf", 99},
                                                     {"0_x.png", -1},     {"100_x.png", -1}, {"_x.png", -1},
                                                     {"star.png", -1},    {"3x_y.png", -1}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(CClipartItem::IconNumberOf(QString::fromLatin1(name)), number) << name;
}

TEST(LibraryItem, ThumbnailsStayWithin20And80AndDragRectanglesWithin20And100)
{
    struct Case {
        int w, h;
        tw::Size thumbnail, drag;
    };
    // Both sizes scale the longer side down to the limit: 400 by 100 becomes 80 by 20 and 100 by
    // 25. They differ for narrow pictures. 30 by 200 shrinks to 12 by 80 and the thumbnail's width
    // is then raised to 20, while the drag size keeps its proportions at 15 by 100. For dragging,
    // the lower limit holds for the longer side: 10 by 40 stays, 5 by 5 grows to 20 by 20.
    const Case cases[] = {{400, 100, {80, 20}, {100, 25}}, {10, 40, {20, 40}, {10, 40}},
                          {50, 50, {50, 50}, {50, 50}},    {300, 600, {40, 80}, {50, 100}},
                          {5, 5, {20, 20}, {20, 20}},      {30, 200, {20, 80}, {15, 100}}};
    for (const Case& c : cases) {
        EXPECT_EQ(CClipartItem::ThumbnailSize(c.w, c.h), c.thumbnail) << c.w << "x" << c.h;
        EXPECT_EQ(CClipartItem::DragSize(c.w, c.h), c.drag) << c.w << "x" << c.h;
    }
}

TEST(LibraryPane, ColumnsAreTheWidthLess20In35PixelStepsAtLeastOne)
{
    // Pairs on both sides of a step: 89 gives 69 / 35 = 1 and 90 gives 70 / 35 = 2. Below 55 the
    // division gives 0, which is raised to 1.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {54, 1}, {55, 1}, {89, 1}, {90, 2}, {200, 5}, {300, 8}};
    for (const auto& [width, columns] : cases)
        EXPECT_EQ(CPHPictureBar::ColumnsForWidth(width), columns) << width;
}

TEST_F(GridFixture, SevenPicturesInThreeColumnsMakeA155By125Grid)
{
    for (int i = 0; i < 7; ++i)
        WritePicture(QDir(dir.path()), QStringLiteral("p%1.png").arg(i));
    auto grid = MakeGrid(false);
    // MakeGrid set 5 columns, so the cells and then the scroll range are worked out again for 3
    // before any size is read.
    grid->SetColumns(3);
    grid->LayoutItems();
    grid->RecalcScroll(false);
    ASSERT_EQ(grid->Items().size(), 7u);
    // Seven items in three columns need three rows, and 3 * 35 + 20 = 125.
    EXPECT_EQ(grid->ContentHeight(), 125);
    EXPECT_EQ(grid->ContentWidth(), 155);
    // The fifth item sits in the second row, second column.
    EXPECT_EQ(grid->Items()[4]->GetThumbnailRect(), (tw::Rect{45, 45, 70, 70}));
}

TEST_F(GridFixture, FilesThatAreNoPicturesAreLeftOutAndTheRestIsShown)
{
    const QDir folder(dir.path());
    WritePicture(folder, QStringLiteral("good.png"));
    WritePicture(folder, QStringLiteral("wide.png"), 400, 100);
    // Each entry fails in another way: a PNG signature with no valid picture after it, a suffix
    // that is no picture type, and a picture suffix on an empty file. So neither suffix nor
    // signature alone is enough to be shown.
    for (const auto& [name, bytes] : {std::pair{"broken.png", QByteArray("\x89PNG\r\n\x1a\n garbage")},
                                      std::pair{"notes.txt", QByteArray("plain text")},
                                      std::pair{"empty.emf", QByteArray()}}) {
        // Declared inside the loop, so each file is closed before the grid reads the folder.
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A folder whose name looks like a picture file must be passed over too.
    ASSERT_TRUE(folder.mkdir(QStringLiteral("sub.png")));
    auto grid = MakeGrid(false);
    ASSERT_EQ(grid->Items().size(), 2u);
    // Looked up by name, so the test does not depend on the order of the items.
    CClipartItem* wide = ItemNamed(*grid, QStringLiteral("wide.png"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->kind, KIND_PICTURE);
    EXPECT_EQ(wide->width, 400);
    EXPECT_EQ(wide->height, 100);
    // The thumbnail is drawn within its 25-pixel cell.
    EXPECT_EQ(wide->GetThumbnailRect().Width(), CClipartGrid::kCellSize);
}

TEST_F(GridFixture, HoveringMarksTheItemAndArmsItsTitleAsTip)
{
    WritePicture(QDir(dir.path()), QStringLiteral("sun.png"));
    auto grid = MakeGrid(false);
    grid->show();
    ASSERT_EQ(grid->Items().size(), 1u);
    CClipartItem* sun = grid->Items()[0].get();
    // Pointer events go to the viewport, the child widget that shows the cells, and not to the
    // grid around it.
    QTest::mouseMove(grid->viewport(), CellCentre(*grid, 0));
    EXPECT_EQ(grid->HoveredItem(), sun);
    EXPECT_TRUE(sun->state & CClipartItem::STATE_HOVERED);
    // The tip's title is the file name without its suffix.
    EXPECT_EQ(grid->Tip().GetText(), QStringLiteral("sun"));
    tw::Rect hit = CClipartGrid::CellRect(0, grid->GetColumns());
    // The hit area is the cell of 25 pixels with 5 more on each side, 35 in all. That equals the
    // distance between cells, so neighbouring areas meet without a gap.
    hit.Inflate(CClipartGrid::kHitInflate, CClipartGrid::kHitInflate);
    EXPECT_EQ(grid->Tip().GetHotRect(), hit);
    // The hit areas tile the grid: a point 4 pixels beside the cell still hovers it, empty space not.
    QTest::mouseMove(grid->viewport(), QPoint(hit.right - 1, hit.bottom - 1));
    EXPECT_EQ(grid->HoveredItem(), sun);
    // The only item lies in the top left corner, far from this point, so both the hover mark and
    // the tip must go.
    QTest::mouseMove(grid->viewport(), QPoint(150, 250));
    EXPECT_EQ(grid->HoveredItem(), nullptr);
    EXPECT_FALSE(sun->state & CClipartItem::STATE_HOVERED);
    EXPECT_FALSE(grid->Tip().IsShown());
}

TEST_F(GridFixture, IconTipsShowTheConfiguredNameAndIconsWithoutNumberArmNone)
{
    const QDir folder(dir.path());
    WritePicture(folder, QStringLiteral("3_check.png"));
    WritePicture(folder, QStringLiteral("star.png"));
    auto grid = MakeGrid(true);
    // Set after the folder was loaded, so names fixed during loading would miss this function.
    grid->SetIconNames([](int32_t icon) { return "icon " + std::to_string(icon); });
    grid->show();
    CClipartItem* check = ItemNamed(*grid, QStringLiteral("3_check.png"));
    CClipartItem* star = ItemNamed(*grid, QStringLiteral("star.png"));
    ASSERT_TRUE(check && star);
    EXPECT_EQ(check->iconNumber, 3);
    EXPECT_EQ(star->iconNumber, CClipartItem::kNoIcon);
    QTest::mouseMove(grid->viewport(), CellCentre(*grid, IndexOf(*grid, check)));
    EXPECT_EQ(grid->Tip().GetText(), QStringLiteral("icon 3"));
    // Put away before the pointer moves on, so that the tip of the first icon does not linger into
    // the next check.
    grid->Tip().HideTip();
    QTest::mouseMove(grid->viewport(), CellCentre(*grid, IndexOf(*grid, star)));
    EXPECT_EQ(grid->HoveredItem(), star);
    // An icon without a number is still hovered, but an empty hot rectangle shows that no tip is
    // armed for it.
    EXPECT_TRUE(grid->Tip().GetHotRect().IsEmpty());
}

TEST_F(GridFixture, AnIconIsChosenOnlyByAReleaseOverThePressedNumberedIcon)
{
    const QDir folder(dir.path());
    WritePicture(folder, QStringLiteral("3_check.png"));
    WritePicture(folder, QStringLiteral("7_flag.png"));
    WritePicture(folder, QStringLiteral("star.png"));
    auto grid = MakeGrid(true);
    grid->show();
    // Records each emission with its arguments; the same spy serves all three clicks, so its count
    // runs on.
    QSignalSpy chosen(grid.get(), &CClipartGrid::IconChosen);
    const QPoint check = CellCentre(*grid, IndexOf(*grid, ItemNamed(*grid, QStringLiteral("3_check.png"))));
    const QPoint flag = CellCentre(*grid, IndexOf(*grid, ItemNamed(*grid, QStringLiteral("7_flag.png"))));
    const QPoint star = CellCentre(*grid, IndexOf(*grid, ItemNamed(*grid, QStringLiteral("star.png"))));

    // Pressed on one numbered icon and released on another: neither is chosen.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, check);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, flag);
    EXPECT_EQ(chosen.count(), 0);
    // Pressed and released on the same icon, but it has no number to report.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, star);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, star);
    EXPECT_EQ(chosen.count(), 0);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, check);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, check);
    ASSERT_EQ(chosen.count(), 1);
    // First emission, second argument: the icon's number, taken from the name 3_check.png.
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 3);
}

TEST_F(GridFixture, APressOnAClipartItemOffersItWithItsDragRectangleAroundThePointer)
{
    WritePicture(QDir(dir.path()), QStringLiteral("wide.png"), 400, 100);
    auto grid = MakeGrid(false);
    grid->show();
    tw::Rect offered;
    QPoint offeredAt;
    QObject::connect(grid.get(), &CClipartGrid::ItemPressed, [&](CClipartItem* item, QPoint screen) {
        // Copied inside the handler, because the item carries its drag rectangle only while the
        // signal is being sent.
        offered = item->GetThumbnailRect();
        offeredAt = screen;
    });
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 0));
    // No release is sent, so the press is still pending until EndPress is called.
    EXPECT_TRUE(grid->IsButtonDown());
    // 400 by 100 scaled to the drag limit of 100 gives 100 by 25.
    EXPECT_EQ(offered.Width(), 100);
    EXPECT_EQ(offered.Height(), 25);
    // The handler receives a screen position, so the offered rectangle has to be in screen
    // coordinates as well.
    EXPECT_EQ(offered.CenterPoint(), (tw::Point{offeredAt.x(), offeredAt.y()}));
    // Afterwards the item has its cell back.
    EXPECT_EQ(grid->Items()[0]->GetThumbnailRect(), CClipartGrid::CellRect(0, grid->GetColumns()));
    // While the press lasts nothing is hovered; the drop ends it.
    grid->EndPress();
    EXPECT_FALSE(grid->IsButtonDown());
}

TEST_F(GridFixture, UsedIconsAreMarkedAndUnmarkedByTheirCounts)
{
    const QDir folder(dir.path());
    WritePicture(folder, QStringLiteral("3_check.png"));
    WritePicture(folder, QStringLiteral("star.png"));
    auto grid = MakeGrid(true);
    CClipartItem* check = ItemNamed(*grid, QStringLiteral("3_check.png"));
    CClipartItem* star = ItemNamed(*grid, QStringLiteral("star.png"));
    // Indexed by icon number, and zero for all icons at first; an entry above zero means the icon
    // is in use.
    int32_t counts[CClipartGrid::kUsageCount] = {};
    counts[3] = 2;
    grid->MarkUsedIcons(counts);
    EXPECT_TRUE(check->state & CClipartItem::STATE_USED);
    // star.png has no number, so no entry of the counts can mark it.
    EXPECT_FALSE(star->state & CClipartItem::STATE_USED);
    counts[3] = 0;
    // Marking works both ways: a count that has dropped to 0 takes the mark away again.
    grid->MarkUsedIcons(counts);
    EXPECT_FALSE(check->state & CClipartItem::STATE_USED);
    // Null instead of a table of counts is accepted.
    grid->MarkUsedIcons(nullptr);
    EXPECT_EQ(grid->HoveredItem(), nullptr);
}

TEST_F(GridFixture, RemovingAnItemLaysTheOthersOutAgain)
{
    const QDir folder(dir.path());
    for (const char* name : {"a.png", "b.png", "c.png"})
        WritePicture(folder, QString::fromLatin1(name));
    auto grid = MakeGrid(false);
    ASSERT_EQ(grid->Items().size(), 3u);
    // Never added to a grid. Like null, it must be refused with 0 and leave the items alone.
    CClipartItem foreign;
    EXPECT_EQ(grid->RemoveItem(nullptr), 0);
    EXPECT_EQ(grid->RemoveItem(&foreign), 0);
    // The grid holds its items by pointer, so this one stays valid while its place in the list
    // moves from 2 to 1.
    CClipartItem* last = grid->Items()[2].get();
    EXPECT_EQ(grid->RemoveItem(grid->Items()[0].get()), 1);
    ASSERT_EQ(grid->Items().size(), 2u);
    // With the first item gone, the former third one must stand in the second cell.
    EXPECT_EQ(last->GetThumbnailRect(), CClipartGrid::CellRect(1, grid->GetColumns()));
}

} // namespace
