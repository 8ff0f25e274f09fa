// Printing without the dialog (the print-directly command and the command line's print switches), the
// print preview's print road on the map view, and the schedule report editor's preview and print.
#include "PrintTestSupport.h"
#include "SchedulePanesSupport.h"

#include "app/AppState.h"
#include "app/DocTemplate.h"
#include "app/LoomworkApp.h"
#include "app/PrintPreview.h"
#include "dialogs/PrintOptionsDlg.h"
#include "dialogs/ReportEditorDlg.h"
#include "platform/DialogBuilder.h"

#include <QAbstractButton>

namespace apptest {
namespace {

constexpr uint32_t kReportPreviewButton = 1155;
constexpr uint32_t kReportPrintButton = 1156;

void Click(QDialog& dialog, uint32_t control)
{
    auto* button = qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, control));
    ASSERT_NE(button, nullptr) << control;
    ASSERT_TRUE(button->isEnabled()) << control;
    button->click();
}

int32_t Result(QDialog& dialog)
{
    return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
}

// The dialogs a print road went through.
struct DialogsSeen {
    int32_t options = 0;
    int32_t previews = 0;
    int32_t editors = 0;
};

class PrintRoads : public SchedulePanes {
protected:
    void SetUp() override
    {
        SchedulePanes::SetUp();
        Shell().printerFactory = [this](const tw::PageSetup&, const QString&) {
            return std::make_unique<RecordingPrinter>(FakeA4(100, true), false, &log);
        };
        LastPrint() = {};
    }
    void TearDown() override
    {
        LastPrint() = {};
        SchedulePanes::TearDown();
    }
    // Answers the print dialogs: OK in the options dialog, print or close in the preview, and in the
    // report editor the button of its turn (close when none is left).
    void Answer(bool printFromPreview, std::vector<uint32_t> editorButtons = {})
    {
        modal.dialogHandler = [this, printFromPreview, editorButtons](QDialog& dialog) mutable -> int32_t {
            if (auto* preview = qobject_cast<CPHPreviewView*>(&dialog)) {
                ++seen.previews;
                lastPreviewPages = preview->MaxPage();
                if (printFromPreview)
                    preview->OnPreviewPrint();
                else
                    preview->OnPreviewClose();
                return tw::IDOK;
            }
            if (qobject_cast<CReportEditorDlg*>(&dialog)) {
                ++seen.editors;
                const uint32_t button = editorButtons.empty() ? uint32_t(tw::IDOK) : editorButtons.front();
                if (!editorButtons.empty())
                    editorButtons.erase(editorButtons.begin());
                Click(dialog, button);
                return Result(dialog);
            }
            ++seen.options;
            Click(dialog, tw::IDOK);
            return Result(dialog);
        };
        modal.fileAnswers = {Path(QStringLiteral("out1.pdf")), Path(QStringLiteral("out2.pdf"))};
    }

    PrintLog log;
    DialogsSeen seen;
    int32_t lastPreviewPages = 0;
};

TEST_F(PrintRoads, PrintDirectlyPrintsEveryPageWithoutTheDialog)
{
    Answer(false);
    EXPECT_TRUE(Enabled(ID_FILE_PRINT_DIRECT));
    ASSERT_TRUE(Run(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(seen.options, 0);
    EXPECT_EQ(log.documents, 1);
    EXPECT_EQ(log.pages, 1); // a map on one page
}

TEST_F(PrintRoads, PrintingFromThePreviewOpensTheDialogOnceAndPrintsOnce)
{
    Answer(true);
    ASSERT_TRUE(Run(ID_FILE_PRINT_PREVIEW));
    Flush();
    EXPECT_EQ(seen.previews, 1);
    EXPECT_EQ(seen.options, 1);
    EXPECT_EQ(log.documents, 1);

    // Closed without printing, nothing prints.
    seen = {};
    log = {};
    Answer(false);
    ASSERT_TRUE(Run(ID_FILE_PRINT_PREVIEW));
    Flush();
    EXPECT_EQ(seen.previews, 1);
    EXPECT_EQ(seen.options, 0);
    EXPECT_EQ(log.documents, 0);
}

TEST_F(PrintRoads, TheReportEditorsPreviewShowsTheScheduleAndGivesTheEditorBack)
{
    Answer(false, {kReportPreviewButton});
    ASSERT_TRUE(Run(ID_SCHEDULE_REPORT));
    Flush(); // the posted preview or print
    Flush(); // the editor given back
    EXPECT_EQ(seen.previews, 1);
    EXPECT_GE(lastPreviewPages, 1);
    // The preview closed: the editor is open again, and closed by its handler.
    EXPECT_EQ(seen.editors, 2);
    EXPECT_EQ(LastPrint().options.printKind, PRINT_SCHEDULE);
    EXPECT_EQ(Shell().g_printFlags & kPrintFlagReportPreview, 0);
    EXPECT_EQ(log.documents, 0);
}

TEST_F(PrintRoads, TheReportEditorsPrintPrintsTheScheduleOnceWithoutReopening)
{
    Answer(false, {kReportPrintButton});
    ASSERT_TRUE(Run(ID_SCHEDULE_REPORT));
    Flush(); // the posted preview or print
    Flush(); // the editor given back
    EXPECT_EQ(seen.editors, 1);
    EXPECT_EQ(seen.options, 1);
    EXPECT_EQ(log.documents, 1);
    EXPECT_EQ(LastPrint().options.printKind, PRINT_SCHEDULE);

    // Printed from the report's preview: printed once, and the editor stays closed.
    seen = {};
    log = {};
    Answer(true, {kReportPreviewButton});
    ASSERT_TRUE(Run(ID_SCHEDULE_REPORT));
    Flush(); // the posted preview or print
    Flush(); // the editor given back
    EXPECT_EQ(seen.editors, 1);
    EXPECT_EQ(seen.previews, 1);
    EXPECT_EQ(log.documents, 1);
}

TEST(CommandLine, ThePrintSwitchesTakeThePrinterNameAfterThem)
{
    const CommandLineInfo plain = ParseCommandLine({QStringLiteral("a.cld")});
    EXPECT_FALSE(plain.print);
    const CommandLineInfo print = ParseCommandLine({QStringLiteral("-p"), QStringLiteral("a.cld")});
    EXPECT_TRUE(print.print);
    EXPECT_TRUE(print.printer.isEmpty());
    EXPECT_EQ(print.fileName, QStringLiteral("a.cld"));
    const CommandLineInfo to =
        ParseCommandLine({QStringLiteral("a.cld"), QStringLiteral("--print-to"), QStringLiteral("Office Laser")});
    EXPECT_TRUE(to.print);
    EXPECT_EQ(to.printer, QStringLiteral("Office Laser"));
    EXPECT_EQ(to.fileName, QStringLiteral("a.cld"));
}

using CommandLinePrint = AppFixture;

TEST_F(CommandLinePrint, AFileNamedToBePrintedIsPrintedOnThePrinterAndTheProgramEnds)
{
    Install();
    const QString path = Path(QStringLiteral("maps/printed.cld"));
    ASSERT_TRUE(Start());
    CLoomworkDoc* document = Frame()->NewMap();
    modal.fileAnswers.push_back(path);
    document->OnFileSaveAs();
    ASSERT_TRUE(QFile::exists(path));
    app.reset();
    Flush();

    PrintLog log;
    // The page set-up command's state asks for the default printer too; the job asks for the named one.
    QStringList printersAsked;
    Shell().printerFactory = [&](const tw::PageSetup& setup, const QString&) {
        printersAsked << setup.printer;
        return std::make_unique<RecordingPrinter>(FakeA4(100, true), false, &log);
    };
    modal.dialogHandler = [](QDialog&) {
        ADD_FAILURE() << "printing from the command line shows no dialog";
        return tw::IDCANCEL;
    };
    EXPECT_FALSE(Start({QStringLiteral("-pt"), QStringLiteral("Office Laser"), path}));
    EXPECT_TRUE(printersAsked.contains(QStringLiteral("Office Laser"))) << printersAsked.join(u',').toStdString();
    EXPECT_EQ(log.documents, 1);
    EXPECT_TRUE(app->DocTemplate().Documents().empty());
}

TEST_F(CommandLinePrint, APrinterTheSystemDoesNotHaveCannotStartTheJob)
{
    Install();
    const QString path = Path(QStringLiteral("maps/printed.cld"));
    ASSERT_TRUE(Start());
    CLoomworkDoc* document = Frame()->NewMap();
    modal.fileAnswers.push_back(path);
    document->OnFileSaveAs();
    app.reset();
    Flush();

    EXPECT_FALSE(Start({QStringLiteral("-pt"), QStringLiteral("No Such Printer Anywhere"), path}));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("Could not start print job."));
}

} // namespace
} // namespace apptest
