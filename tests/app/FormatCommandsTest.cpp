// The format, picture and hyperlink commands of the map view, sent through the main window's route as
// the tool bars and menus send them.
#include "MapViewTestSupport.h"

#include "app/MainFrame.h"
#include "model/CommandIds.h"
#include "model/TextLabel.h"
#include "model/TopicProperties.h"
#include "shapes/NodeShape.h"
#include "sheet/StyleRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

namespace apptest {
namespace {

// The commands read their colour and size from the view's format choices, so a test sets those
// before Run. The fixture leaves Budget and People selected, and most checks go over both to show
// that a command reaches the whole selection.
class FormatCommands : public MapViewFixture {
protected:
    // Two children of the central topic with outline shapes, both selected.
    void SetUp() override
    {
        MapViewFixture::SetUp();
        for (const char* text : {"Budget", "People"}) {
            CTopic* child = OutlinedChild(text);
            ASSERT_NE(child, nullptr);
            children.push_back(child);
        }
        Select({children[0], children[1]});
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    }
    bool Mixed(uint32_t id) { return Frame()->Route().Update(id).mixed; }
    // Returns the path so that a test can load the picture again and look at its pixels. The save
    // is checked with EXPECT because GoogleTest's ASSERT can't be used in a function that returns
    // a value.
    QString SaveShot(const char* name)
    {
        Flush();
        const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
        EXPECT_TRUE(view->grab().toImage().save(file));
        return file;
    }

    std::vector<CTopic*> children;
};

TEST_F(FormatCommands, BoldAndFillFromTheToolBarUndoAndRedoForTheWholeSelection)
{
    ASSERT_TRUE(Enabled(ID_BOLD));
    // Comparing with a filled optional also fails when the command reports no check state at all,
    // which a plain false would not tell apart.
    EXPECT_EQ(Checked(ID_BOLD), std::optional<bool>(false));
    ASSERT_TRUE(Run(ID_BOLD));
    for (CTopic* topic : children)
        EXPECT_EQ(topic->GetFormatProperty(TOPIC_PROP_BOLD), 1);
    EXPECT_EQ(Checked(ID_BOLD), std::optional<bool>(true));

    // The low byte is red: 0x4080F0 is blue 40, green 80, red F0, and so the pixel check at the
    // end expects QColor(0xF0, 0x80, 0x40).
    view->GetFormatChoices().fillColor = 0x4080F0;
    ASSERT_TRUE(Enabled(ID_FILL_COLOR));
    ASSERT_TRUE(Run(ID_FILL_COLOR));
    for (CTopic* topic : children)
        EXPECT_EQ(topic->GetNodeShape()->fillColor, 0x4080F0u);
    SaveShot("format-commands.png");

    // Each command made one step for both topics, so the first undo takes back the fill alone and
    // the second the bold.
    ASSERT_TRUE(Run(ID_UNDO));
    for (CTopic* topic : children)
        EXPECT_NE(topic->GetNodeShape()->fillColor, 0x4080F0u);
    ASSERT_TRUE(Run(ID_UNDO));
    for (CTopic* topic : children)
        EXPECT_EQ(topic->GetFormatProperty(TOPIC_PROP_BOLD), 0);
    ASSERT_TRUE(Run(ID_REDO));
    ASSERT_TRUE(Run(ID_REDO));
    for (CTopic* topic : children) {
        EXPECT_EQ(topic->GetFormatProperty(TOPIC_PROP_BOLD), 1);
        EXPECT_EQ(topic->GetNodeShape()->fillColor, 0x4080F0u);
    }

    // The redone map is drawn with the fill: the topic's middle, away from its text, has the colour.
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    const QImage shot(SaveShot("format-commands-redone.png"));
    const tw::Rect r = children[0]->rect;
    // A point just inside the lower left corner, clear of the outline and the text: with left 100
    // and bottom 60 it is (104, 55). It is then used directly as an image pixel, which fits a
    // device pixel ratio of 1.
    tw::Point corner{r.left + 4, r.bottom - 5};
    view->MapPointToClient(corner);
    EXPECT_EQ(shot.pixelColor(corner.x, corner.y), QColor(0xF0, 0x80, 0x40));
}

TEST_F(FormatCommands, StyleButtonsShowAMixedSelectionAndTurnItOn)
{
    const int32_t on = 1;
    // Set on one topic directly and not through the command, which is what makes the selection
    // mixed.
    children[0]->SetFormatProperty(TOPIC_PROP_ITALIC, &on, nullptr, 0);
    view->UpdateCommandState();
    EXPECT_TRUE(Enabled(ID_ITALIC));
    EXPECT_TRUE(Mixed(ID_ITALIC));
    EXPECT_FALSE(Mixed(ID_BOLD));
    // A mixed selection is turned on as a whole. Switching each topic by itself would turn the
    // first one off and leave the selection mixed.
    ASSERT_TRUE(Run(ID_ITALIC));
    for (CTopic* topic : children)
        EXPECT_EQ(topic->GetFormatProperty(TOPIC_PROP_ITALIC), 1);

    // Alignment buttons: the one that matches is checked; size steps need some text selected.
    ASSERT_TRUE(Run(ID_ALIGN_RIGHT));
    EXPECT_EQ(Checked(ID_ALIGN_RIGHT), std::optional<bool>(true));
    EXPECT_EQ(Checked(ID_ALIGN_LEFT), std::optional<bool>(false));
    EXPECT_TRUE(Enabled(ID_FONT_LARGER));
    Select({});
    EXPECT_FALSE(Enabled(ID_BOLD));
    EXPECT_FALSE(Enabled(ID_FONT_LARGER));
}

TEST_F(FormatCommands, TheSizeBoxKeepsToItsRange)
{
    struct Case {
        const char* text;
        int32_t points;
    };
    // Text that isn't a whole number, empty or "12a", gives 16. Numbers outside the range go to
    // its nearer end: 1 becomes 2 and 300 becomes 150, while 24 stays.
    for (const Case& c : {Case{"", 16}, Case{"1", 2}, Case{"300", 150}, Case{"12a", 16}, Case{"24", 24}}) {
        EXPECT_EQ(CLoomworkView::ParseSizeBoxText(QString::fromLatin1(c.text)), c.points) << c.text;
    }
    view->GetFormatChoices().sizeText = QStringLiteral("24");
    ASSERT_TRUE(Run(ID_FONT_SIZE));
    EXPECT_EQ(children[1]->GetFormatProperty(TOPIC_PROP_SIZE), 24);
}

TEST_F(FormatCommands, APictureFileBecomesANewTopicOrTheSelectionsBody)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(20, 160, 60));
    const QString png = Path(QStringLiteral("leaf.png"));
    ASSERT_TRUE(image.save(png, "PNG"));

    Select({});
    // The old count is also the index of the topic added next: with three topics before, the new
    // one is item 3 of four.
    const int32_t topics = sheet->topics.GetSize();
    modal.fileAnswers.push_back(png);
    ASSERT_TRUE(Run(ID_INSERT_PICTURE));
    ASSERT_EQ(sheet->topics.GetSize(), topics + 1);
    auto* pictured = sheet->topics.ItemAt<CTopic>(topics);
    ASSERT_NE(pictured->FindPart(KIND_PICTURE), nullptr);
    // The new topic takes its width from the picture, which was made 60 pixels wide.
    EXPECT_EQ(pictured->rect.Width(), 60);
    SaveShot("picture-inserted.png");

    // Into the selected topics; a file that is no picture says so and changes nothing.
    Select({children[0]});
    modal.fileAnswers.push_back(png);
    ASSERT_TRUE(Run(ID_INSERT_PICTURE));
    EXPECT_EQ(children[0]->GetBodyPart()->kind, KIND_PICTURE);
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // file and not from its name.
    const QString text = Path(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const int32_t steps = sheet->undoSteps.GetSize();
    modal.fileAnswers.push_back(text);
    ASSERT_TRUE(Run(ID_INSERT_PICTURE));
    ASSERT_FALSE(modal.boxes.empty());
    EXPECT_EQ(modal.boxes.back().text, QString::fromUtf8("그림을 삽입할수 없습니다."));
    // A failed insert must not leave an empty step that undo would then spend itself on.
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps);

    // The body picture goes again with the delete-background command.
    view->UpdateCommandState();
    ASSERT_TRUE(Run(ID_DELETE_BACKGROUND_PICTURE));
    EXPECT_EQ(children[0]->GetBodyPart(), nullptr);
}

TEST_F(FormatCommands, HyperlinksNeverStartAProgram)
{
    // An executable, a shell script and a script address are not followed; a document is.
    QFile program(Path(QStringLiteral("tool")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("\x7f" "ELF");
    program.close();
    // Only this file gets the execute permission; the script is left without it and must be
    // recognised all the same.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    QFile script(Path(QStringLiteral("setup.sh")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nrm -rf \"$HOME\"\n");
    script.close();
    QFile text(Path(QStringLiteral("readme.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain words\n");
    text.close();

    // The class name is needed because root alone means the central topic in this fixture; here it
    // is the test's own folder.
    const QByteArray folder = AppFixture::root.path().toUtf8() + '/';
    HyperlinkEntry links[4];
    links[0].SetLocation((folder + "tool").toStdString());
    links[1].SetLocation((folder + "setup.sh").toStdString());
    links[2].SetLocation("javascript:alert(1)");
    links[3].SetLocation((folder + "readme.txt").toStdString());
    CTopic* topic = children[0];
    topic->SetHyperlinks(links, 4);
    topic->UpdateHyperlinkIndicator();
    Select({topic});

    for (uint32_t link = 0; link < 3; ++link) {
        // The list of boxes grows over the loop, so each link is measured from the count before
        // it: one more for the script at index 1, none for the others. Run is true even for a link
        // that isn't followed, so the proof is that nothing was opened.
        const size_t asked = modal.boxes.size();
        EXPECT_TRUE(Run(ID_FOLLOW_LINK_FIRST + link));
        EXPECT_TRUE(opened.empty()) << link;
        // Only the script is offered to the user, and the default answer is no.
        EXPECT_EQ(modal.boxes.size(), asked + (link == 1 ? 1 : 0)) << link;
    }
    ASSERT_TRUE(Run(ID_FOLLOW_LINK_FIRST + 3));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(Path(QStringLiteral("readme.txt"))));
}

TEST_F(FormatCommands, ALinkToAMapOpensItInTheProgram)
{
    const QString saved = SaveClosedMap(Path(QStringLiteral("linked.cld")));
    // The fixture's own map is already open, so the check is for one document more and not for a
    // fixed number.
    const int32_t documents = int32_t(app->DocTemplate().Documents().size());
    HyperlinkEntry link;
    link.SetLocation(saved.toStdString());
    children[0]->SetHyperlinks(&link, 1);
    Select({children[0]});
    ASSERT_TRUE(Run(ID_FOLLOW_FIRST_LINK));
    EXPECT_EQ(int32_t(app->DocTemplate().Documents().size()), documents + 1);
    // The map went to the program itself and was not handed to the desktop.
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace apptest
