// The document's own commands on a running map: its properties, its exports and its templates.
#include "MapViewTestSupport.h"

#include "dialogs/FileInfoPage.h"
#include "dialogs/FileInfoSheet.h"
#include "model/CommandIds.h"

#include <QLineEdit>

namespace apptest {
namespace {

using DocumentCommands = MapViewFixture;

TEST_F(DocumentCommands, PropertiesMarkTheMapModifiedOnOkOnly)
{
    for (const bool ok : {false, true}) {
        document->SetModifiedFlag(false);
        modal.dialogHandler = [ok](QDialog& dialog) {
            auto& sheet = dynamic_cast<CPSFileInfoSheet&>(dialog);
            sheet.InfoPage().ControlAs<QLineEdit>(1055)->setText(QStringLiteral("keyword"));
            ok ? sheet.accept() : sheet.reject();
            return ok ? tw::IDOK : tw::IDCANCEL;
        };
        ASSERT_TRUE(Run(ID_DOCUMENT_PROPERTIES));
        EXPECT_EQ(document->IsModified(), ok);
        EXPECT_EQ(document->file.infoStrings[DocumentFileData::KEYWORDS], ok ? "keyword" : "");
    }
}

} // namespace
} // namespace apptest
