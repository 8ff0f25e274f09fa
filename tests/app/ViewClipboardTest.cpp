// Copy, cut and paste in the running program: the commands and their keys put the program's own
// records and the topics' texts on the clipboard and paste them into the same or another map, and
// pasted objects without a target cascade down the window.
#include "MapViewTestSupport.h"

#include "metafile/MetafileTestSupport.h"
#include "model/CommandIds.h"
#include "model/MetafilePart.h"
#include "model/PicturePart.h"
#include "platform/Clipboard.h"
#include "platform/ImageCodec.h"
#include "support/TestImages.h"
#include "support/TopicTexts.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <vector>

namespace apptest {
namespace {

class ViewClipboard : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        QGuiApplication::clipboard()->clear();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        budget = root->AddChildWithText("Budget", nullptr);
        ASSERT_NE(budget, nullptr);
        ASSERT_TRUE(budget->AddChildWithText("Costs", nullptr));
        ASSERT_TRUE(budget->AddChildWithText("Income", nullptr));
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        view->setFocus();
    }

    void Click(CLoomworkView* in, const CMapObject* object)
    {
        QTest::mouseClick(in, Qt::LeftButton, {}, ClientCentre(in, object));
    }

    static CTopic* LastTopLevel(const CMapSheet& of)
    {
        return static_cast<CTopic*>(of.topLevel.GetAt(of.topLevel.GetUpperBound()));
    }

    // Puts data of one format on the clipboard, as another program would.
    static void OfferFromAnotherProgram(const QString& format, const QByteArray& bytes)
    {
        auto* data = new QMimeData;
        data->setData(format, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    // The map after a paste with nothing selected: the one new topic, or null.
    CTopic* PasteNewTopic()
    {
        sheet->ClearSelection();
        view->UpdateCommandState();
        const int32_t before = sheet->topics.GetSize();
        Run(ID_PASTE);
        return sheet->topics.GetSize() == before + 1 ? LastTopLevel(*sheet) : nullptr;
    }

    CTopic* budget = nullptr;
};

QByteArray EmfBytes(const tw::EnhancedMetafile& metafile)
{
    return QByteArray(reinterpret_cast<const char*>(metafile.Bytes().data()), qsizetype(metafile.Bytes().size()));
}

TEST_F(ViewClipboard, CtrlCInOneMapAndCtrlVInAnotherDuplicatesTheSubtree)
{
    Click(view, budget);
    ASSERT_TRUE(budget->IsSelected());
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(tw::ClipboardRecords().has_value());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Budget"));

    CLoomworkDoc* other = Frame()->NewMap();
    ASSERT_NE(other, nullptr);
    CLoomworkView* otherView = other->FindMapView();
    ASSERT_NE(otherView, nullptr);
    Flush();
    CMapSheet& target = other->sheet;
    target.ClearSelection();
    otherView->UpdateCommandState();
    otherView->setFocus();
    ASSERT_TRUE(Enabled(ID_PASTE));
    QTest::keyClick(otherView, Qt::Key_V, Qt::ControlModifier);

    ASSERT_EQ(target.topics.GetSize(), 4);
    CTopic* pasted = LastTopLevel(target);
    EXPECT_EQ(pasted->parent, nullptr);
    EXPECT_EQ(TextOf(pasted), "Budget");
    EXPECT_EQ(ChildTexts(pasted), (std::vector<std::string>{"Costs", "Income"}));
    EXPECT_TRUE(pasted->IsSelected());
    // It stands at the paste point of the window's top-left.
    tw::Point at{50, 50};
    otherView->ClientPointToMap(at);
    tw::Rect bounds{otherView->GetCanvasSize().cx, otherView->GetCanvasSize().cy, 0, 0};
    pasted->UnionBounds(bounds);
    EXPECT_EQ(bounds.TopLeft(), at);
    // The copied map is as it was, and the paste is one undo step.
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Budget"}));
    EXPECT_EQ(sheet->topics.GetSize(), 4);
    QTest::keyClick(otherView, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(target.topics.GetSize(), 1);
}

TEST_F(ViewClipboard, TheKeyHandlersCopyCutAndPasteWithInsertAndDelete)
{
    Click(view, budget);
    QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Budget"));
    EXPECT_EQ(sheet->topics.GetSize(), 4);

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(ChildTexts(root).empty());
    EXPECT_EQ(sheet->topics.GetSize(), 1);
    ASSERT_TRUE(tw::ClipboardRecords().has_value());

    sheet->ClearSelection();
    view->UpdateCommandState();
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(sheet->topics.GetSize(), 4);
    EXPECT_EQ(ChildTexts(LastTopLevel(*sheet)), (std::vector<std::string>{"Costs", "Income"}));
}

TEST_F(ViewClipboard, TheEditCommandsFollowTheSelectionAndTheClipboard)
{
    sheet->ClearSelection();
    view->UpdateCommandState();
    EXPECT_FALSE(Enabled(ID_COPY));
    EXPECT_FALSE(Enabled(ID_CUT));
    EXPECT_FALSE(Enabled(ID_PASTE));

    CTopic* income = budget->ChildAt(1);
    Select({budget, income});
    EXPECT_TRUE(Enabled(ID_COPY));
    EXPECT_TRUE(Enabled(ID_CUT));
    // Text for other programs: each selected topic's text on a line of its own. The child travels
    // inside its parent's record only.
    ASSERT_TRUE(Run(ID_COPY));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Budget\r\nIncome"));
    EXPECT_TRUE(Enabled(ID_PASTE)); // the clipboard now has something to paste

    // During a presentation nothing is cut.
    Program().g_presentationMode = 1;
    QGuiApplication::clipboard()->clear();
    view->UpdateCommandState();
    EXPECT_FALSE(Run(ID_CUT));
    Program().g_presentationMode = 0;
    EXPECT_EQ(sheet->topics.GetSize(), 4);
}

TEST_F(ViewClipboard, TextFromAnotherProgramBecomesAChildOfTheSelectedTopic)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Savings"));
    Click(view, budget);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ChildTexts(budget), (std::vector<std::string>{"Costs", "Income", "Savings"}));
}

TEST_F(ViewClipboard, PastesWithoutATargetLandOneBelowTheOther)
{
    CTopic* leaf = budget->ChildAt(0);
    Select({leaf});
    ASSERT_TRUE(Run(ID_COPY));
    std::vector<tw::Rect> landed;
    for (int i = 0; i < 3; ++i) {
        sheet->ClearSelection();
        view->UpdateCommandState();
        ASSERT_TRUE(Run(ID_PASTE));
        landed.push_back(LastTopLevel(*sheet)->rect);
    }
    EXPECT_EQ(landed[1].top, landed[0].bottom + 10);
    EXPECT_EQ(landed[2].top, landed[1].bottom + 10);
    EXPECT_EQ(landed[1].left, landed[0].left);
    // A scroll puts the next one back at the top.
    view->ScrollByDelta(0, 10, 1);
    EXPECT_EQ(view->GetPasteCascade(), (tw::Point{50, 50}));
}

TEST_F(ViewClipboard, TheCascadeStartsANewColumnNearTheBottomAndRestartsNearTheRightEdge)
{
    const tw::Rect client = view->GetClientRect();
    view->SetZoom(200, 1, 0); // the cascade starts again at every zoom
    // At zoom 200 a map unit is two pixels: 40 units and the gap of 10 move the point 100 down.
    const struct {
        tw::Size content;
        tw::Point next;
    } steps[] = {
        {{30, 40}, {50, 150}},
        {{30, client.bottom}, {150, 50}},  // past the bottom: a new column to the right
        {{30, 15}, {150, 100}},
    };
    for (const auto& step : steps) {
        view->SetPasteCascadePending(1);
        view->AdvancePasteOffset(step.content.cx, step.content.cy);
        EXPECT_EQ(view->GetPasteCascade(), step.next);
    }
    // Without a paste pending the point stays.
    view->AdvancePasteOffset(30, 40);
    EXPECT_EQ(view->GetPasteCascade(), (tw::Point{150, 100}));
    // Columns go right until the next would pass the right edge; then the first column comes again.
    int32_t lastColumn = 150;
    for (int i = 0; i < 100 && view->GetPasteCascade().x != 50; ++i) {
        lastColumn = view->GetPasteCascade().x;
        view->SetPasteCascadePending(1);
        view->AdvancePasteOffset(30, client.bottom);
    }
    EXPECT_EQ(view->GetPasteCascade(), (tw::Point{50, 50}));
    EXPECT_GT(lastColumn + 150, client.right);
    EXPECT_LE(lastColumn + 50, client.right);
}

TEST_F(ViewClipboard, ACopyOffersAPictureOfTheSelectionWhichPastesAsAMetafileTopic)
{
    Click(view, budget);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const std::optional<QByteArray> picture = tw::ClipboardMetafile();
    ASSERT_TRUE(picture.has_value());
    const auto bits = std::span(reinterpret_cast<const uint8_t*>(picture->constData()), size_t(picture->size()));
    const std::unique_ptr<tw::EnhancedMetafile> metafile = tw::EnhancedMetafile::FromBytes(bits);
    ASSERT_TRUE(metafile);
    // One map unit to a pixel, the selection with a margin of 5 on every side.
    const tw::Rect selected = sheet->GetSelectionBounds();
    EXPECT_NEAR(metafile->Width(), selected.Width() + 10, 1);
    EXPECT_NEAR(metafile->Height(), selected.Height() + 10, 1);
    QImage drawn = WhiteImage(metafile->Width(), metafile->Height());
    {
        QPainter painter(&drawn);
        metafile->Play(painter, QRectF(0, 0, drawn.width(), drawn.height()));
    }
    drawn.save(QStringLiteral("/tmp/tw-copied-selection.png"));
    // The topic is in the picture inside its margin; only its branch line runs out to the left edge.
    const QRect ink = InkBounds(drawn);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.top(), 4);
    EXPECT_LE(ink.right(), drawn.width() - 5);
    EXPECT_LE(ink.bottom(), drawn.height() - 5);

    // Another program that takes only the picture pastes it back as a metafile topic.
    OfferFromAnotherProgram(QStringLiteral("image/x-emf"), *picture);
    CTopic* pasted = PasteNewTopic();
    ASSERT_NE(pasted, nullptr);
    auto* body = dynamic_cast<CMetafilePart*>(pasted->GetBodyPart());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->metafile->Bytes(), metafile->Bytes());
}

TEST_F(ViewClipboard, PicturesOfAnotherProgramBecomeTopicsOfTheirSize)
{
    QImage photo(120, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(photo.save(&buffer, "PNG"));
    }
    const auto drawing = Record(300, 150, [](QPainter& p) { p.fillRect(20, 20, 200, 100, Qt::blue); });
    // Larger than 800 by 600: scaled to fit, keeping its proportions.
    const auto poster = Record(1600, 400, [](QPainter& p) { p.fillRect(0, 0, 1600, 400, Qt::red); });
    const struct {
        const char* name;
        QString format;
        QByteArray bytes;
        int32_t kind;
        tw::Size size;
    } cases[] = {
        {"PNG", QStringLiteral("image/png"), png, KIND_PICTURE, {120, 80}},
        {"EMF", QStringLiteral("image/x-emf"), EmfBytes(*drawing), KIND_METAFILE, {300, 150}},
        {"large EMF", QStringLiteral("image/emf"), EmfBytes(*poster), KIND_METAFILE, {800, 200}},
    };
    for (const auto& c : cases) {
        OfferFromAnotherProgram(c.format, c.bytes);
        CTopic* pasted = PasteNewTopic();
        ASSERT_NE(pasted, nullptr) << c.name;
        CMapObject* body = pasted->GetBodyPart();
        ASSERT_NE(body, nullptr) << c.name;
        EXPECT_EQ(body->kind, c.kind) << c.name;
        EXPECT_EQ(tw::Size(body->rect.Width(), body->rect.Height()), c.size) << c.name;
        EXPECT_NE(pasted->GetLabel(), nullptr) << c.name;
        EXPECT_TRUE(pasted->IsSelected()) << c.name;
        // One undo step takes it away again.
        const int32_t count = sheet->topics.GetSize();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(sheet->topics.GetSize(), count - 1) << c.name;
    }
    OfferFromAnotherProgram(QStringLiteral("image/png"), png);
    ASSERT_NE(PasteNewTopic(), nullptr);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    view->grab().save(QStringLiteral("/tmp/tw-pasted-picture.png"));
}

TEST_F(ViewClipboard, InsertingEmbeddedObjectsIsNeverOffered)
{
    // Both would make an object of another program, which needs OLE.
    for (uint32_t id : {ID_INSERT_OLE_OBJECT, ID_INSERT_FORMATTED_TEXT}) {
        EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_FALSE(Run(id)) << id;
    }
}

TEST_F(ViewClipboard, TheInPlaceCommandsFindNothingToEnd)
{
    // No object is ever active in place here and no map is served in place: both commands run, as Esc
    // sends the first, and leave the map as it was.
    Select({budget});
    document->SetModifiedFlag(false);
    const int32_t steps = sheet->undoSteps.GetSize();
    for (uint32_t id : {ID_CLOSE_IN_PLACE, ID_CANCEL_IN_PLACE_SERVER}) {
        EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_TRUE(Run(id)) << id;
    }
    EXPECT_EQ(sheet->topics.GetSize(), 4);
    EXPECT_TRUE(budget->IsSelected());
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(ViewClipboard, GarbageInEachFormatPastesNothing)
{
    constexpr char kGarbage[] = "\x01\x00\x00\x00 EMF? PNG? \xFF\xFF\xFF\x7F";
    const QByteArray garbage = QByteArray(kGarbage, sizeof kGarbage - 1).repeated(20);
    for (const char* format : {tw::kPrivateClipboardFormat, "image/x-emf", "image/emf", "image/png", "image/bmp"}) {
        OfferFromAnotherProgram(QString::fromLatin1(format), garbage);
        document->SetModifiedFlag(false);
        EXPECT_EQ(PasteNewTopic(), nullptr) << format;
        EXPECT_EQ(sheet->topics.GetSize(), 4) << format;
    }
    // What no branch takes would be an embedded object, which this platform cannot make.
    EXPECT_TRUE(document->IsModified());
}

} // namespace
} // namespace apptest
