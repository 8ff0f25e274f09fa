/*
 * Checks what a sheet computes and paints for its view: the central topic of a new map, content
 * bounds, the whole-map slide, canvas growth, fit zoom, selection marks and subtree visibility.
 * Most tests build a few topics at known map positions and compare exact rectangles, while the
 * painting tests draw into an image and read single pixels back. Tests that need the view without
 * a new map's central topic set sheet.view directly instead of calling AttachView.
 */
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceStrings.h"
#include "sheet/MapSheet.h"
#include "sheet/SheetRecords.h"
#include "sheet/UndoStep.h"
#include "support/FakeMapView.h"
#include "support/StandInObjects.h"
#include "support/SeedDocuments.h"
#include "support/TreeFixture.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct SheetFixture : TreeFixture {
    void SetUp() override
    {
        // Supplies one string, for id 61625, and reports every other id as absent. The source is
        // set through a free function and outlives the fixture, so TearDown has to clear it or
        // later tests would see this text.
        tw::SetResourceStringSource([](uint32_t id) -> std::optional<QString> {
            if (id == 61625)
                return QString::fromUtf8("주제");
            return std::nullopt;
        });
    }
    void TearDown() override { tw::SetResourceStringSource({}); }
};

} // namespace

TEST_F(SheetFixture, NewMapGetsItsSelectedCentralTopic)
{
    ASSERT_EQ(sheet.AttachView(&view, 0, 1), 1);
    ASSERT_EQ(sheet.topics.GetSize(), 1);
    auto* central = sheet.topics.ItemAt<CTopic>(0);
    // 100 by 80 around (1800, 1350), the middle of a 3600 by 2700 canvas.
    EXPECT_EQ(central->rect, (tw::Rect{1750, 1310, 1850, 1390}));
    // The fixture's two characters, held as two bytes each in the Korean double-byte encoding;
    // UTF-8 would take six bytes.
    EXPECT_EQ(central->GetText(false), "\xC1\xD6\xC1\xA6");
    EXPECT_EQ(sheet.topLevel.GetSize(), 1);
    EXPECT_EQ(sheet.selection.GetSize(), 1);
    EXPECT_EQ(central->IsSelected(), 1);
    EXPECT_EQ(sheet.dragProxy.kind, KIND_PLAIN);
}

TEST_F(SheetFixture, ContentBounds)
{
    // This is {3600, 2700, 0, 0} widened by 2 on every side. Left exceeds right, so a caller must
    // not take the result for a real area when the map is empty.
    EXPECT_EQ(sheet.GetContentBounds({}), (tw::Rect{3598, 2698, 2, 2})); // empty map: inside out

    CTopic* root = Root({100, 100, 200, 140});
    Child(root, {300, 300, 400, 340});
    root->SetExpanded(0);
    // Collapsed: the hidden child adds nothing, the collapse mark (right side) does.
    EXPECT_EQ(sheet.GetContentBounds({}), (tw::Rect{98, 98, 212, 142}));
}

TEST_F(SheetFixture, WholeMapSlideShowsTheGivenRectangleOrTheContentWithAMargin)
{
    Root({1002, 1002, 1998, 1498});
    ASSERT_EQ(sheet.GetContentBounds({}), (tw::Rect{1000, 1000, 2000, 1500}));
    sheet.wholeMapSlide.seconds = 9;
    sheet.wholeMapSlide.values[2] = 33;
    sheet.SetWholeMapSlide({5, 5, 5, 5});
    // A rectangle with neither width nor height gives way to the content bounds, widened by 80 on
    // each side: 1000 becomes 920 and 2000 becomes 2080.
    EXPECT_EQ(sheet.wholeMapSlide.viewRect, (tw::Rect{920, 920, 2080, 1580}));
    EXPECT_EQ(sheet.wholeMapSlide.slideKind, 1);
    EXPECT_EQ(sheet.wholeMapSlide.seconds, 0);
    EXPECT_EQ(sheet.wholeMapSlide.values[2], 33); // the other values are the slide show's
    sheet.SetWholeMapSlide({10, 20, 30, 20}); // not empty: only its height is zero
    EXPECT_EQ(sheet.wholeMapSlide.viewRect, (tw::Rect{10, 20, 30, 20}));
}

TEST_F(SheetFixture, GrowingTheCanvas)
{
    sheet.view = &view;
    CTopic* topic = Root({50, 100, 200, 200});
    CUndoStep step;
    // The left edge at 50 is too close to the border, so the canvas gains 250 in width and the
    // contents move right by as much: the topic goes from 50 to 300. The record keeps the shift
    // and the width from before, 3600.
    sheet.GrowCanvas(50, 100, 200, 200, &step);
    EXPECT_EQ(view.canvas, (tw::Size{3850, 2700}));
    EXPECT_EQ(topic->rect.left, 300);
    ASSERT_EQ(step.GetSize(), 1);
    auto* record = static_cast<CanvasRecord*>(step.RecordAt(0));
    EXPECT_EQ(record->dx, 250);
    EXPECT_EQ(record->dy, 0);
    EXPECT_EQ(record->width, 3600);

    view.canvas = {3600, 2700};
    CUndoStep wide;
    // Only 50 units remain on the right, 3600 less 3550, so the canvas grows on that side and the
    // contents can stay put.
    sheet.GrowCanvas(100, 100, 3550, 200, &wide);
    EXPECT_EQ(view.canvas, (tw::Size{3850, 2700}));
    EXPECT_EQ(topic->rect.left, 300); // nothing moved

    view.canvas = {3600, 2700};
    CUndoStep none;
    // 80 units remain on the right, which is enough: no growth and no undo record.
    sheet.GrowCanvas(100, 100, 3520, 200, &none);
    EXPECT_EQ(view.canvas, (tw::Size{3600, 2700}));
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(SheetFixture, FitZoom)
{
    sheet.view = &view; // client 400 by 300
    int16_t zoom = 0;
    int32_t x = 0, y = 0;
    // The 200 by 100 area would fit at twice the size, but the zoom stays at 100. The spare 200
    // units each way are halved, which puts the view's corner at (900, 900).
    sheet.ComputeFitZoom({1000, 1000, 1200, 1100}, zoom, x, y);
    EXPECT_EQ(zoom, 100);
    EXPECT_EQ(x, 1000 - (1000 + 400 - 1200) / 2);
    EXPECT_EQ(y, 1000 - (1000 + 300 - 1100) / 2);
    // Fitting this would take less than one percent, so the lower limit of 10 applies.
    sheet.ComputeFitZoom({0, 0, 100000, 100000}, zoom, x, y);
    EXPECT_EQ(zoom, 10);
}

TEST_F(SheetFixture, SelectionMarksHighlightOnlyTheLastOfSeveral)
{
    sheet.view = &view;
    CTopic* topics[3] = {Root({10, 10, 60, 40}), Root({100, 10, 150, 40}), Root({200, 10, 250, 40})};
    for (CTopic* t : topics) {
        t->Select(1, 0, 0);
        sheet.selection.Add(t);
    }
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        tw::DeviceContext dc(&image);
        sheet.DrawSelectionMarks(dc, {0, 0});
    }
    // The top-left handle of each frame: white for the first two, the highlight colour for the last.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(200, 10).rgb() & 0xFFFFFF, 0xFFD75Du);

    QImage printed(300, 100, QImage::Format_RGB32);
    printed.fill(Qt::white);
    tw::DeviceContext printer(&printed, true);
    sheet.DrawSelectionMarks(printer, {0, 0});
    // The context is still in scope here, so its painter is ended by hand before the image is
    // read.
    printer.Painter().end();
    EXPECT_EQ(printed.pixelColor(60, 40), QColor(Qt::white)); // nothing while printing
}

TEST_F(SheetFixture, ShowingOneSubtreeHidesTheRest)
{
    CTopic* shown = Root({0, 0, 10, 10});
    CTopic* child = Child(shown, {});
    CTopic* other = Root({100, 0, 110, 10});
    CTopic* third = Root({200, 0, 210, 10});
    StandInLine between, toChild;
    between.from = other, between.to = third;
    toChild.from = other, toChild.to = child;
    sheet.topLevel.Add(&between);
    sheet.topLevel.Add(&toChild);

    // A line is hidden when both its ends are: "between" joins two hidden topics and goes, while
    // "toChild" still reaches a shown one and stays.
    sheet.SetSubtreeVisibility(1, shown);
    EXPECT_EQ(shown->visible, 1);
    EXPECT_EQ(child->visible, 1);
    EXPECT_EQ(other->visible, 0);
    EXPECT_EQ(between.visible, 0);
    EXPECT_EQ(toChild.visible, 1);

    sheet.SetSubtreeVisibility(0, nullptr);
    for (CMapObject* o : std::initializer_list<CMapObject*>{shown, child, other, third, &between, &toChild})
        EXPECT_EQ(o->visible, 1);
    // The lines are locals, so they must leave the sheet's list before they go out of scope.
    sheet.topLevel.Remove(&between);
    sheet.topLevel.Remove(&toChild);
}

TEST_F(SheetFixture, PaintsAMapWithASelectionForReview)
{
    OpenedDocument opened(BuildSeedDocuments()[1].bytes); // a tree with labels and every branch shape
    ASSERT_EQ(opened.result, 0);
    CMapSheet& map = opened.sheet;
    for (int32_t i : {0, 2}) {
        auto* topic = map.topics.ItemAt<CTopic>(i);
        topic->Select(1, 0, 0);
        map.selection.Add(topic);
    }
    tw::Rect bounds = map.GetContentBounds({});
    bounds.Inflate(20, 20);
    QImage image(bounds.Width(), bounds.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        tw::DeviceContext dc(&image);
        int32_t originX = bounds.left, originY = bounds.top;
        map.Draw(dc, originX, originY, bounds);
        map.DrawSelectionMarks(dc, {bounds.left, bounds.top});
    }
    // Written beside the test program for a person to look at; the test stops here if that folder
    // cannot be written to.
    ASSERT_TRUE(image.save(QCoreApplication::applicationDirPath() + "/map-with-selection.png"));

    // The last selected topic's top-left handle wears the highlight; some ink lies between the topics.
    const tw::Rect last = map.topics.ItemAt<CTopic>(2)->rect;
    EXPECT_EQ(image.pixelColor(last.left - bounds.left, last.top - bounds.top).rgb() & 0xFFFFFF, 0xFFD75Du);
    // Counts every pixel that is not white, selection marks included, so this shows that something
    // was painted, not that it looks right.
    int32_t inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 500);
}
