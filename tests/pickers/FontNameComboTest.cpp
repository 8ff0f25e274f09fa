// The font dialogs' font-name box: the installed TrueType families, Korean ones by their Korean names.
#include "PickerTestSupport.h"

#include "ui/FontNameCombo.h"

#include <QAbstractItemView>

namespace pickertest {
namespace {

using FontNameCombo = PickerFixture;

TEST_F(FontNameCombo, ListsTrueTypeFamiliesByTheirKoreanNames)
{
    CFontNameCombo combo;
    combo.resize(200, 24);
    combo.FillFontList();
    // The checks in the loop below would all pass on an empty list, so the test stops here when no
    // family was found.
    ASSERT_GT(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_FALSE(combo.Mark().isNull());
    EXPECT_GE(combo.findText(QStringLiteral("나눔고딕")), 0);
    EXPECT_LT(combo.findText(QStringLiteral("NanumGothic")), 0); // the Korean name stands for it
    for (int i = 0; i < combo.count(); ++i) {
        EXPECT_TRUE(IsListedFaceName(combo.itemText(i))) << combo.itemText(i).toStdString();
        EXPECT_EQ(combo.itemData(i).toInt(), CFontNameCombo::kTrueTypeFlag);
    }
    // These three check the name filter by itself, whatever fonts are installed: a leading "@" or
    // "#" shuts a name out, while an "&" inside it does not.
    EXPECT_FALSE(IsListedFaceName(QStringLiteral("@나눔고딕")));
    EXPECT_FALSE(IsListedFaceName(QStringLiteral("#Symbols")));
    EXPECT_TRUE(IsListedFaceName(QStringLiteral("Sans & Serif")));

    combo.setCurrentIndex(combo.findText(QStringLiteral("나눔고딕")));
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    // The drop-down list is a top-level window of its own, so it is reached through the view,
    // waited for separately and saved instead of the combo box.
    QWidget* list = combo.view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    SavePicture(*list, QStringLiteral("font-name-list"));
    combo.hidePopup();
}

} // namespace
} // namespace pickertest
