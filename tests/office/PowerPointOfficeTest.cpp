// The presentation export opened by LibreOffice: every slide printed, none of the template's left.
#include "app/AppState.h"
#include "dialogs/SendToPowerPointDlg.h"
#include "resources/ResourceModuleSupport.h"
#include "support/InterchangeFixture.h"
#include "support/OfficeRendering.h"

#include <QTemporaryDir>

namespace {

// Points the shared installation folder at the staged resources for the length of one test. The
// value belongs to the shell, not to the fixture, so the destructor has to put the old one back.
struct PowerPointOfficeTest : InterchangeFixture {
    // Member initializers run before the constructor body, so this still catches the folder from
    // before the change.
    QString installDir = Shell().g_installDir;
    PowerPointOfficeTest() { Shell().g_installDir = resourcetest::StageDir() + QLatin1Char('/'); }
    ~PowerPointOfficeTest() override { Shell().g_installDir = installDir; }
};

// Five slides come from two roots plus the three children of the first: Roadmap, Budget, People,
// Tools and Retrospective. Hiring and Interviews lie deeper and add no slide, yet their texts must
// still be printed.
TEST_F(PowerPointOfficeTest, TwoRootsWithThreeChildrenPrintAsFiveSlides)
{
    TW_SKIP_WITHOUT_LIBREOFFICE();
    QTemporaryDir folder;
    CTopic* plan = Root("Roadmap");
    plan->note = "Where we go";
    Child(plan, "Budget")->note = "Numbers on the notes page";
    CTopic* people = Child(plan, "People");
    Child(Child(people, "Hiring"), "Interviews");
    Child(plan, "Tools");
    Root("Retrospective");

    const QString path = folder.filePath(QStringLiteral("roadmap.pptx"));
    // The file answer and the dialog handler have to be in place before the export asks for them.
    modal.fileAnswers.push_back(path);
    modal.dialogHandler = [](QDialog& dialog) {
        if (auto* options = dynamic_cast<CSendToPowerPointDlg*>(&dialog))
            options->runWhenDone = 0;
        return int32_t(tw::IDOK);
    };
    Interchange().ExportPowerPoint({});
    // The streamed text is evaluated only when the check fails, that is when a box exists, so
    // index 0 is in range.
    ASSERT_TRUE(modal.boxes.empty()) << modal.boxes[0].text.toStdString();

    const std::optional<testsupport::RenderedDocument> pdf = testsupport::RenderWithLibreOffice(path);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pages, 5);
    for (const char* text : {"Roadmap", "Where we go", "Budget", "People", "Hiring", "Interviews", "Tools", "Retrospective"})
        EXPECT_TRUE(pdf->text.contains(QLatin1String(text))) << text << " in " << pdf->text.toStdString();
}

} // namespace
