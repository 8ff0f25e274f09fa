// A map saved as a template through the File menu is listed with its thumbnail, and a new map made
// from it holds its topics and its default format.
#include "MapViewTestSupport.h"

#include "app/AppState.h"
#include "app/DocTemplate.h"
#include "app/LoomworkApp.h"
#include "app/MainFrame.h"
#include "dialogs/TemplateDialogs.h"
#include "model/CommandIds.h"
#include "sheet/StyleRecord.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace apptest {
namespace {

// Runs the save and new-map commands end to end, with a handler standing in for the user in each
// modal dialog. The handler set before a command gets the dialog that command shows, works its
// controls and returns the button code to the command. Each handler must therefore be in place
// before its Run call, and the save must come first, as the second dialog looks for the template
// it wrote.
class TemplateRoundTrip : public MapViewFixture {};

TEST_F(TemplateRoundTrip, ASavedTemplateIsListedAndMakesMapsLikeIt)
{
    NodeFormatRecord& format = document->file.style.nodeFormat;
    format.shapeKind = 5;
    format.margins = {7, 8, 9, 10};
    ASSERT_NE(root->AddChildWithText("Alpha", nullptr), nullptr);
    ASSERT_NE(root->AddChildWithText("Beta", nullptr), nullptr);

    modal.dialogHandler = [](QDialog& shown) -> int32_t {
        auto& save = dynamic_cast<CPTSaveTemplateDlg&>(shown);
        EXPECT_TRUE(save.Create());
        // The blanks around the name are dropped: the files checked below are Plan.clt and
        // Plan.jpg.
        save.ControlAs<QLineEdit>(1349)->setText(QStringLiteral(" Plan "));
        save.ControlAs<QRadioButton>(1348)->setChecked(true); // every topic
        save.accept();
        // The result is read back instead of assumed, so a dialog that did not close as accepted
        // counts as a cancel.
        return save.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
    EXPECT_TRUE(Run(ID_SAVE_AS_TEMPLATE));
    const QString folder = Shell().g_installDir + QStringLiteral("Templates/");
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("Plan.clt")));
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("Plan.jpg")));

    size_t listed = 0;
    modal.dialogHandler = [&](QDialog& shown) -> int32_t {
        auto& chooser = dynamic_cast<CPHTemplateDlg&>(shown);
        EXPECT_TRUE(chooser.Create());
        listed = chooser.Records().size();
        QListWidget* list = chooser.List();
        // Rows and records share one index. With no Plan row nothing is double-clicked, the
        // handler returns cancel and no new document is there to be counted.
        for (int row = 0; row < list->count(); ++row)
            if (TemplateName(chooser.Records()[size_t(row)].path) == QStringLiteral("Plan")) {
                EXPECT_FALSE(chooser.Records()[size_t(row)].picture.isNull());
                emit list->itemDoubleClicked(list->item(row));
            }
        return chooser.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
    const size_t before = TheApp()->DocTemplate().Documents().size();
    EXPECT_TRUE(Run(ID_NEW_FROM_TEMPLATE));
    EXPECT_GE(listed, 1u);
    const auto& documents = TheApp()->DocTemplate().Documents();
    ASSERT_EQ(documents.size(), before + 1);
    CLoomworkDoc* made = documents.back();
    // The root plus Alpha and Beta makes three.
    EXPECT_EQ(made->sheet.topics.GetSize(), 3);
    EXPECT_EQ(made->file.style.nodeFormat.shapeKind, 5);
    EXPECT_EQ(made->file.style.nodeFormat.margins, (std::array<int32_t, 4>{7, 8, 9, 10}));
    // The map is a new one: saving it never writes over the template.
    EXPECT_FALSE(made->GetPathName().endsWith(QStringLiteral(".clt"), Qt::CaseInsensitive));
}

} // namespace
} // namespace apptest
