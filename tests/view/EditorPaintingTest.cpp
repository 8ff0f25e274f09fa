// The in-place editor over the map: a transparent label's editor lets the map show through, the map
// beneath it never holds a second copy of the text, and a new topic shows its box while its text is
// typed.
#include "ViewTestSupport.h"

#include "ui/LabelEditWindow.h"
#include "platform/DrawingTypes.h"
#include "platform/WindowSurface.h"

namespace viewtest {
namespace {

class EditorPainting : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // A tinted map, so that a white editor background cannot pass for it.
        document->file.style.backgroundColor = 0x00D8ECF8;
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        view->SelectAndReveal(Root(), 0);
    }
    static CLabelEditWindow* Editor()
    {
        CTextLabel* label = Program().g_editingLabel;
        return label ? EditWindowOf(label->editor) : nullptr;
    }
    // What the window shows, editor included, and the map beneath it.
    QImage Shown() const { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage Map() const { return view->GetWindowSurface()->Image().convertToFormat(QImage::Format_RGB32); }
    // Pixels of the rectangle (client pixels) whose colour is dark, as text is.
    static int DarkPixels(const QImage& image, const QRect& area)
    {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 96;
        return dark;
    }
};

TEST_F(EditorPainting, TheMapShowsThroughTheEditorOfATransparentLabel)
{
    QTest::keyClicks(view, QStringLiteral("ab"));
    CLabelEditWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Program().g_editingLabel->format.transparent);
    QApplication::processEvents();
    const QRect area = editor->geometry();
    // The room kept for the caret, right of the text, is map.
    const QPoint blank(area.right() - Program().g_editingLabel->editor.margin / 2, area.center().y());
    ASSERT_TRUE(area.contains(blank));
    EXPECT_EQ(Shown().pixel(blank), Map().pixel(blank));
    QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(EditorPainting, ANewTopicShowsTheBoxItWillTakeWhileItsTextIsTyped)
{
    QTest::keyClick(view, Qt::Key_Return);
    CLabelEditWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    QApplication::processEvents();
    const QColor background = tw::ToQColor(document->file.style.backgroundColor);
    // The box's edges stand out from the map; the box takes the editor's text and the margins.
    auto boxEdges = [&] {
        const std::optional<CLabelEdit::Box> box = Program().g_editingLabel->editor.NewTopicBox();
        EXPECT_TRUE(box);
        const tw::Rect r = box ? box->rect : tw::Rect{};
        EXPECT_TRUE(r.left <= editor->x() && r.top < editor->y() && r.bottom > editor->geometry().bottom());
        return std::vector<QPoint>{{(r.left + r.right) / 2, r.top}, {(r.left + r.right) / 2, r.bottom - 1},
                                   {r.left, (r.top + r.bottom) / 2}, {r.right - 1, (r.top + r.bottom) / 2}};
    };
    for (const QPoint& edge : boxEdges())
        EXPECT_NE(QColor(Shown().pixel(edge)), background) << edge.x() << "," << edge.y();
    // It grows with the text.
    const int emptyWidth = Program().g_editingLabel->editor.NewTopicBox()->rect.Width();
    QTest::keyClicks(editor, QStringLiteral("grows"));
    EXPECT_GT(Program().g_editingLabel->editor.NewTopicBox()->rect.Width(), emptyWidth);
    const std::vector<QPoint> edges = boxEdges();
    for (const QPoint& edge : edges)
        EXPECT_NE(QColor(Shown().pixel(edge)), background) << edge.x() << "," << edge.y();
    // Cancelled, the topic goes and its box with it.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(QColor(Shown().pixel(edges.front())), background);
}

TEST_F(EditorPainting, TheMapBeneathAnOpenEditorHoldsNoCopyOfTheText)
{
    CTopic* child = AddChild(Root(), "HHHHHH");
    view->SelectAndReveal(child, 0);
    tw::Rect text = child->GetLabel()->rect;
    view->MapRectToClient(text);
    const QRect area(text.left, text.top, text.Width(), text.Height());
    ASSERT_GT(DarkPixels(Map(), area), 0);

    ASSERT_TRUE(Sheet().EditSelectedText());
    ASSERT_NE(Editor(), nullptr);
    // The map is drawn again while the editor is open (a scroll or another view's change does so).
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    EXPECT_EQ(DarkPixels(Map(), area), 0);
    QTest::keyClick(Editor(), Qt::Key_Escape);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    EXPECT_GT(DarkPixels(Map(), area), 0);
}

} // namespace
} // namespace viewtest
