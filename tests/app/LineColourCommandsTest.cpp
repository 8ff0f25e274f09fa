// The line colour commands of the map view, sent through the main window's route as the format tool
// bar's line colour button sends them: a topic's lines to its children and a relationship line take
// the colour, or are hidden, in one undo step.
#include "MapViewTestSupport.h"

#include "model/CommandIds.h"
#include "model/RelationLine.h"
#include "support/RelationLines.h"

#include <QCoreApplication>
#include <QImage>

namespace apptest {
namespace {

constexpr tw::ColorRef kChosen = 0x2040C0; // red 0xC0, green 0x40, blue 0x20

class LineColourCommands : public MapViewFixture {
protected:
    // Two children of the central topic and a relationship line between them; the central topic and
    // the line are selected.
    void SetUp() override
    {
        MapViewFixture::SetUp();
        for (const char* text : {"Budget", "People"}) {
            CTopic* child = root->AddChildWithText(text, nullptr);
            ASSERT_NE(child, nullptr);
            children.push_back(child);
        }
        line = AddRelationLine(*sheet, LINE_CURVE, children[0], ANCHOR_RIGHT, children[1], ANCHOR_RIGHT);
        Select({root, line});
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    }
    // The colour (as a COLORREF) and the alpha of every line the commands reach.
    std::vector<std::pair<int32_t, int32_t>> LineLooks() const
    {
        std::vector<std::pair<int32_t, int32_t>> looks;
        const std::vector<const CMapObject*> lines = {&children[0]->branchLine, &children[1]->branchLine, line};
        for (const CMapObject* each : lines)
            looks.emplace_back(each->GetFormatProperty(LINE_PROP_COLOR), each->GetFormatProperty(LINE_PROP_ALPHA));
        return looks;
    }
    static std::vector<std::pair<int32_t, int32_t>> AllLines(int32_t color, int32_t alpha)
    {
        return std::vector<std::pair<int32_t, int32_t>>(3, {color, alpha});
    }

    std::vector<CTopic*> children;
    CRelationLine* line = nullptr;
};

TEST_F(LineColourCommands, TheButtonsColourColoursEveryLineInOneStep)
{
    const auto before = LineLooks();
    ASSERT_NE(before, AllLines(int32_t(kChosen), 0xFF));
    view->GetFormatChoices().lineColor = kChosen;
    ASSERT_TRUE(Enabled(ID_LINE_COLOR));
    ASSERT_TRUE(Run(ID_LINE_COLOR));
    EXPECT_EQ(LineLooks(), AllLines(int32_t(kChosen), 0xFF));

    // The relationship line is drawn in the colour.
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    Flush();
    const QImage shot = view->grab().toImage();
    EXPECT_TRUE(shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/line-colour.png")));
    bool drawn = false;
    for (int y = 0; y < shot.height() && !drawn; ++y)
        for (int x = 0; x < shot.width() && !drawn; ++x)
            drawn = shot.pixelColor(x, y) == QColor(0xC0, 0x40, 0x20);
    EXPECT_TRUE(drawn);

    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(LineLooks(), before);
    ASSERT_TRUE(Run(ID_REDO));
    EXPECT_EQ(LineLooks(), AllLines(int32_t(kChosen), 0xFF));
}

TEST_F(LineColourCommands, TransparentAndNoLineColourHideTheLinesAndUndoShowsThemAgain)
{
    struct Case {
        const char* name;
        uint32_t id;
        bool transparent;
    };
    for (const Case& c : {Case{"transparent button", ID_LINE_COLOR, true}, Case{"no line colour", ID_LINE_COLOR_NONE, false}}) {
        const auto before = LineLooks();
        view->GetFormatChoices().lineColor = kChosen;
        view->GetFormatChoices().lineTransparent = c.transparent;
        ASSERT_TRUE(Enabled(c.id)) << c.name;
        ASSERT_TRUE(Run(c.id)) << c.name;
        for (const auto& [color, alpha] : LineLooks()) {
            EXPECT_EQ(alpha, 0) << c.name;
            EXPECT_NE(color, int32_t(kChosen)) << c.name << ": hiding keeps the colour";
        }
        ASSERT_TRUE(Run(ID_UNDO)) << c.name;
        EXPECT_EQ(LineLooks(), before) << c.name;
    }
}

TEST_F(LineColourCommands, TheCommandsWantALineOrATopicSelected)
{
    Select({});
    EXPECT_FALSE(Enabled(ID_LINE_COLOR));
    EXPECT_FALSE(Enabled(ID_LINE_COLOR_NONE));
    Select({line});
    EXPECT_TRUE(Enabled(ID_LINE_COLOR));
    EXPECT_TRUE(Enabled(ID_LINE_COLOR_NONE));
}

} // namespace
} // namespace apptest
