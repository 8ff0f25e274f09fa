// Hangul typed through an input method straight onto a selected topic: the composition that starts
// the new topic carries over into its editor.
#include "InputMethodSupport.h"
#include "ViewTestSupport.h"

#include "ui/LabelEditWindow.h"
#include "platform/TextCodec.h"

#include <QTextBlock>
#include <QTextLayout>

namespace viewtest {
namespace {

class Composition : public ViewFixture, public ::testing::WithParamInterface<HangulInputMethod::Delivery> {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        view->SelectAndReveal(Root(), 0);
    }
    static CLabelEditWindow* Editor()
    {
        CTextLabel* label = Program().g_editingLabel;
        return label ? EditWindowOf(label->editor) : nullptr;
    }
    static QString PreeditOf(const CLabelEditWindow* editor)
    {
        return editor->textCursor().block().layout()->preeditAreaText();
    }
};

TEST_P(Composition, ASyllableTypedAcrossTheOpeningOfTheEditorStaysWhole)
{
    HangulInputMethod input(GetParam());
    const std::vector<HangulInputMethod::Step> keys = HangulInputMethod::Annyeong();
    // The first syllable is composed on the view; nothing is edited yet.
    for (size_t i = 0; i < 3; ++i)
        input.Type(keys[i]);
    EXPECT_EQ(Editor(), nullptr);

    // Its completion starts the topic; the next syllable's pre-edit is in the new editor, which the
    // input method now talks to.
    input.Type(keys[3]);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(QGuiApplication::focusObject(), Editor());
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("안"));
    EXPECT_EQ(PreeditOf(Editor()), QStringLiteral("ㄴ"));

    input.Type(keys[4]);
    input.Type(keys[5]);
    EXPECT_EQ(PreeditOf(Editor()), QStringLiteral("녕"));
    input.Finish();
    QApplication::processEvents();

    EXPECT_FALSE(input.WasReset());
    EXPECT_EQ(Program().g_editingLabel, nullptr);
    ASSERT_EQ(Root()->children.GetSize(), 1);
    EXPECT_EQ(TextOf(Root()->ChildAt(0)), tw::ToAnsi(QStringLiteral("안녕")));
}

INSTANTIATE_TEST_SUITE_P(Deliveries, Composition,
                         ::testing::Values(HangulInputMethod::Delivery::Together, HangulInputMethod::Delivery::Apart),
                         [](const ::testing::TestParamInfo<HangulInputMethod::Delivery>& info) {
                             return info.param == HangulInputMethod::Delivery::Together ? "Together" : "Apart";
                         });

} // namespace
} // namespace viewtest
