// The tool configuration page: its choices from the page's own items, the resets and the range of
// the spacings.
#include "DialogTestSupport.h"

#include "dialogs/ToolConfigurationPage.h"
#include "platform/ResourceDialog.h"

#include <QComboBox>
#include <QLineEdit>

namespace dialogtest {
namespace {

using ToolConfigurationPage = DialogFixture;

TEST_F(ToolConfigurationPage, ResetsGiveTheirColumnsAndSpacingsStayInRange)
{
    tw::PropertySheet sheet(QStringLiteral("설정"));
    auto* page = new CPTToolConfiguration;
    sheet.AddPage(page);
    // Adding the page to the sheet has already created its controls, so they can be read without
    // showing the sheet.
    ASSERT_TRUE(page->IsCreated());
    EXPECT_EQ(page->Title(), QStringLiteral("설정"));
    EXPECT_EQ(page->ControlAs<QLineEdit>(1311)->text(), QStringLiteral("20"));
    EXPECT_EQ(page->ControlAs<QLineEdit>(1003)->text(), QStringLiteral("40"));
    EXPECT_EQ(page->ControlAs<QComboBox>(1317)->itemText(3), QStringLiteral("독립개체"));
    EXPECT_TRUE(page->Control(1317)->isHidden());   // the key definitions are made hidden
    EXPECT_FALSE(page->Control(1316)->isEnabled()); // no pan key yet
    SavePicture(sheet, QStringLiteral("tool-configuration"));

    // This button resets the keys. The keys array changes at once, without OK, the combo boxes
    // follow, and control 1316 becomes enabled because a pan key is now set.
    qobject_cast<QAbstractButton*>(page->Control(1177))->click();
    EXPECT_EQ(page->keys, (std::array<int32_t, CPTToolConfiguration::kKeyCount>{0, 2, 0, 0, 2, 0, 1, 1}));
    EXPECT_EQ(page->ControlAs<QComboBox>(1306)->currentText(), QStringLiteral("Insert"));
    EXPECT_TRUE(page->Control(1316)->isEnabled());

    page->ControlAs<QLineEdit>(1318)->setText(QStringLiteral("150"));
    page->ControlAs<QComboBox>(1305)->setCurrentIndex(1);
    // This button resets the spacings only: 150 goes back to 60, while the key chosen one line
    // earlier keeps its index 1.
    qobject_cast<QAbstractButton*>(page->Control(1315))->click();
    EXPECT_EQ(page->ControlAs<QLineEdit>(1318)->text(), QStringLiteral("60"));
    EXPECT_EQ(page->ControlAs<QComboBox>(1305)->currentIndex(), 1); // the keys are left as chosen

    // One above the upper limit of 200. The sheet refuses to close, shows one box, and its result
    // stays Rejected.
    page->ControlAs<QLineEdit>(1002)->setText(QStringLiteral("201"));
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("Enter a whole number between 0 and 200."));
    // The lower limit itself is valid, so the range includes its ends.
    page->ControlAs<QLineEdit>(1002)->setText(QStringLiteral("0"));
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    // The accepted sheet has carried the edited field into spacings, and the index picked in combo
    // box 1305 into keys.
    EXPECT_EQ(page->spacings[CPTToolConfiguration::CENTRAL_PARENT], 0);
    EXPECT_EQ(page->keys[CPTToolConfiguration::SIBLING_MODIFIER], 1);
}

} // namespace
} // namespace dialogtest
