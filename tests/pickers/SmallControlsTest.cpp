// The small controls of the dialogs: the link label, the report list, the picture list, the bullet
// sample, the pattern bitmaps and the date-control conversions.
#include "PickerTestSupport.h"

#include "model/PicturePart.h"
#include "ui/SmallControls.h"

#include <QDateTimeEdit>
#include <QPainter>

namespace pickertest {
namespace {

using SmallControls = PickerFixture;

// Catches the addresses that would otherwise go to the desktop, so no browser starts during the
// test. The installed opener holds a pointer to this object, which is why the destructor replaces
// it with an empty one: a later call would write into a list that is gone.
class OpenedLinks {
public:
    OpenedLinks()
    {
        tw::SetDesktopOpener([this](const QUrl& url) {
            opened.push_back(url.toString());
            return true;
        });
    }
    ~OpenedLinks() { tw::SetDesktopOpener({}); }
    std::vector<QString> opened;
};

TEST_F(SmallControls, LinkOpensOnlyWebAddressesAndOnlyOnItsText)
{
    OpenedLinks links;
    CHyperLinkLabel label;
    label.setText(QStringLiteral("웹 저장소"));
    label.resize(300, 20);
    const QRect text = label.TextExtent();
    // The point used for the miss lies 20 pixels right of the text. It must still be inside the
    // 300 pixel label, or the click would miss the label itself and prove nothing about the text.
    ASSERT_LT(text.right() + 20, 300);
    struct Case {
        const char* target;
        QPoint at;
        bool opened;
    };
    // The third case has the same address as the first and differs only in where it is clicked.
    // The last three are clicked on the text and differ only in the address: other schemes and an
    // empty target open nothing.
    const Case cases[] = {
        {"https://example.com/storage", text.center(), true},
        {"http://example.com/", text.center(), true},
        {"https://example.com/storage", QPoint(text.right() + 20, text.center().y()), false},
        {"file:///etc/passwd", text.center(), false},
        {"javascript:alert(1)", text.center(), false},
        {"", text.center(), false},
    };
    for (const Case& c : cases) {
        // Without this an address opened by an earlier case would count for the next one.
        links.opened.clear();
        label.SetURL(QString::fromLatin1(c.target));
        QTest::mouseClick(&label, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(!links.opened.empty(), c.opened) << c.target;
    }
}

TEST_F(SmallControls, ReportListDrawsOnlyItsFirstTwoColumns)
{
    CReportListCtrl list;
    // Three columns of 80 pixels take 240 of the list's 260, so the third is in view and its
    // blankness is not due to scrolling.
    list.setColumnCount(3);
    list.setHeaderHidden(true);
    for (int column = 0; column < 3; ++column)
        list.setColumnWidth(column, 80);
    auto* item = new QTreeWidgetItem(&list, {QStringLiteral("가나다"), QStringLiteral("WWW"), QStringLiteral("WWW")});
    list.resize(260, 60);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QImage shown = list.viewport()->grab().toImage();
    // Looks for dark text in one column's part of the item's row. The outermost pixels are left
    // out, so that a neighbour's glyph or an edge is not taken for this column's text.
    const auto inked = [&](int column) {
        const QRect cell = list.visualItemRect(item).intersected(QRect(column * 80, 0, 80, 60));
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
                if (shown.pixelColor(x, y).lightness() < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0));
    EXPECT_TRUE(inked(1));
    // Column 2 holds the same text as column 1, so it can only be blank because the list does not
    // paint it.
    EXPECT_FALSE(inked(2));
}

TEST_F(SmallControls, PictureListScalesEachPictureIntoItsBoxInWholePercentCentred)
{
    // A 200 x 100 picture in a 45 x 40 box: the width limits it to 22 %, 44 x 22, centred.
    EXPECT_EQ(CPictureListBox::ScaledPictureRect(QRect(10, 20, 45, 40), QSize(200, 100)), QRect(10, 29, 44, 22));
    // A picture that fits is not enlarged: 10 x 40 keeps its size and is centred at (45 - 10) / 2
    // = 17. A picture without width gives an empty rectangle.
    EXPECT_EQ(CPictureListBox::ScaledPictureRect(QRect(0, 0, 45, 40), QSize(10, 40)), QRect(17, 0, 10, 40));
    EXPECT_TRUE(CPictureListBox::ScaledPictureRect(QRect(0, 0, 45, 40), QSize(0, 40)).isEmpty());
    // The box: the item less three pixels all round, one and a half times as wide as the item less one is high.
    EXPECT_EQ(CPictureListBox::PictureBox(QRect(0, 0, 200, 48)), QRect(3, 3, 69, 42));
}

TEST_F(SmallControls, PictureListDrawsEachItemsPictureAndTextAndKeepsThemByIndex)
{
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    CPicturePart picture;
    picture.SetImage(std::make_unique<tw::RasterImage>(tw::RasterImage{red, tw::ImageRawFormat::Png}));
    CPictureListBox list;
    list.resize(240, 160);
    // The list hands back the very pointer it was given, so the picture must outlive its item.
    // Here it is declared before the list and so destroyed after it.
    list.AddItem(QStringLiteral("Plan"), &picture);
    list.AddItem(QStringLiteral("Bare"), nullptr);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Bare"));
    EXPECT_EQ(list.Picture(0), &picture);
    EXPECT_EQ(list.Picture(1), nullptr);
    // An index past the end gives null, the same answer as an item without a picture.
    EXPECT_EQ(list.Picture(2), nullptr);

    const QRect item(0, 0, 240, CPictureListBox::kDefaultItemHeight);
    const QRect box = CPictureListBox::PictureBox(item);
    const QRect scaled = CPictureListBox::ScaledPictureRect(box, red.size());
    QImage drawn(item.size(), QImage::Format_RGB32);
    for (int index : {0, 1}) {
        // Starting from black shows that the white and base-coloured pixels checked below were
        // painted by DrawItem and not left over from the image.
        drawn.fill(Qt::black);
        {
            // The painter has to end before the image is saved and read.
            QPainter painter(&drawn);
            list.DrawItem(painter, item, index, false);
        }
        drawn.save(QCoreApplication::applicationDirPath() + QStringLiteral("/picture-list-item-%1.png").arg(index));
        // The picture fills its scaled rectangle; without one the whole box is white.
        EXPECT_EQ(drawn.pixelColor(scaled.center()), index == 0 ? QColor(Qt::red) : QColor(Qt::white)) << index;
        // The picture is twice as wide as it is high and the box only about one and a half times,
        // so strips stay free above and below it. This corner lies in the upper strip: the list's
        // base colour with a picture, white without.
        EXPECT_EQ(drawn.pixelColor(box.left() + 1, box.top() + 1),
                  index == 0 ? list.palette().color(QPalette::Base) : QColor(Qt::white))
            << index;
        // The name is written right of the box, at the bottom of the item.
        bool inked = false;
        for (int y = item.height() / 2; y < item.height() - 3 && !inked; ++y)
            for (int x = box.right() + 1 + CPictureListBox::kTextGap; x < 200 && !inked; ++x)
                inked = drawn.pixelColor(x, y).lightness() < 100;
        EXPECT_TRUE(inked) << index;
    }

    list.ResetItems();
    EXPECT_EQ(list.count(), 0);
    // The pictures go together with the items, so index 0 is now past the end.
    EXPECT_EQ(list.Picture(0), nullptr);
}

TEST_F(SmallControls, BulletSampleShowsNoneOrFourIndentedRows)
{
    CSymbolSampleButton button;
    button.resize(160, 100);
    const CSymbolSampleButton::BulletRecord none{-1, {}};
    const CSymbolSampleButton::BulletRecord four{4, {0xA2, 0xA2, 0xA2, 0xA2}};
    // The left-most ink of each quarter of the content, row by row.
    const auto leftEdges = [&button] {
        const QImage shown = button.grab().toImage();
        std::vector<int> edges;
        // The content is the button less 4 pixels on each side, so a row is (100 - 8) / 4 = 23
        // pixels high unless the minimum is larger.
        const int dy = std::max(CSymbolSampleButton::kMinRowHeight, (100 - 8) / 4);
        for (int row = 0; row < 4; ++row) {
            int edge = -1;
            // Columns are scanned from the left and the first one with a dark pixel is the edge;
            // -1 means the row has no ink. Two pixels are left out at the top and bottom of each
            // row, so ink reaching over from the next row is not counted: with 23 pixel rows, row
            // 1 is searched from y = 29 to 47.
            for (int x = 4; x < 156 && edge < 0; ++x)
                for (int y = 4 + row * dy + 2; y < 4 + (row + 1) * dy - 2 && y < 96; ++y)
                    if (shown.pixelColor(x, y).lightness() < 100) {
                        edge = x;
                        break;
                    }
            edges.push_back(edge);
        }
        return edges;
    };
    // The edges are read from a fresh grab at each call, so the record has to be set first.
    button.SetRecord(&four);
    const std::vector<int> edges = leftEdges();
    SavePicture(button, QStringLiteral("bullet-sample-four"));
    ASSERT_GE(edges[0], 0);
    // All four rows hold the same code, so the blank space left of the glyph is equal in each and
    // drops out of the difference. What remains is the indent, one step more per row.
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(edges[size_t(row)] - edges[0], row * CSymbolSampleButton::kIndentStep) << row;
    button.SetRecord(&none);
    SavePicture(button, QStringLiteral("bullet-sample-none"));
    EXPECT_EQ(leftEdges()[0], -1); // "None" sits in the middle, clear of the first row's left side
}

TEST_F(SmallControls, DatesGoIntoTheControlAndComeBackWithoutTheirTime)
{
    QDateTimeEdit control;
    SetDateToDateTimeCtrl(control, DateToText(2007, 1, 31, 1, 10, 20, 30));
    EXPECT_EQ(control.dateTime(), QDateTime(QDate(2007, 1, 31), QTime(10, 20, 30)));
    // The time shown in the control does not come back: 10:20:30 went in, and the text returned
    // has zeros after the "+".
    EXPECT_EQ(std::string(GetDateFromDateTimeCtrl(control).data()), "20070131+000000");
    // There is no 30 February, so the control refuses the text and keeps the date set before.
    DateText broken = DateToText(2007, 2, 30, 1, 0, 0, 0);
    SetDateToDateTimeCtrl(control, broken);
    EXPECT_EQ(control.date(), QDate(2007, 1, 31));

    QImage tile;
    EXPECT_EQ(CreatePatternBitmap(&tile, tw::MakeColorRef(255, 0, 0), 2), 1);
    EXPECT_EQ(tile.pixelColor(3, 0), QColor(Qt::red));
    EXPECT_EQ(tile.pixelColor(3, 1), QColor(Qt::white));
    EXPECT_EQ(CreatePatternBitmap(nullptr, 0, 2), 0);
}

} // namespace
} // namespace pickertest
