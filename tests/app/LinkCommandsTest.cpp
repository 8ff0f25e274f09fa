// The hyperlink dialog and the spell check opened by the map view's commands, driven as the user
// would: links added to a topic and undone, misspelt words found and one replaced.
#include "MapViewTestSupport.h"

#include "dialogs/HyperlinkDlg.h"
#include "dialogs/SpellCheckDlg.h"
#include "model/CommandIds.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "support/TopicTexts.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace apptest {
namespace {

class LinkCommands : public MapViewFixture {
protected:
    // Presses a control by its number. A click on a disabled button does nothing and reports
    // nothing, so that state is asserted first. A failed ASSERT leaves only this helper; the
    // dialog handler that called it carries on.
    static void Click(QDialog& dialog, uint32_t id)
    {
        auto* button = qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        button->click();
    }
    // Translates Qt's dialog result into the IDOK or IDCANCEL that a dialog handler has to return.
    static int32_t Answer(QDialog& dialog) { return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL; }
    // Keeps the order of the topic's links, so comparing the result also checks the order in which
    // they were added.
    static std::vector<std::string> Locations(const CTopic* topic)
    {
        std::vector<std::string> locations;
        for (const HyperlinkEntry& link : topic->links)
            locations.emplace_back(link.Location());
        return locations;
    }
};

TEST_F(LinkCommands, AWebLinkAndAFileLinkAreAddedAsOneStepAndUndoneAndRedone)
{
    const QString file = Path(QStringLiteral("notes.txt"));
    QFile notes(file);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // An empty file is enough, as the link needs only its path.
    notes.close();
    // The installation's hyperlink pictures, which the indicator shows.
    const QString icons = Program().g_installDir + QStringLiteral("Icons/");
    ASSERT_TRUE(QDir().mkpath(icons));
    for (const QString& name : {QStringLiteral("Hyper.emf"), QStringLiteral("DHyper.emf")})
        ASSERT_TRUE(QFile::copy(StagedFile(QStringLiteral("Icons/") + name), icons + name));
    Select({root});
    ASSERT_TRUE(Enabled(ID_HYPERLINK));
    // Queued for the file chooser that button 1102 opens from inside the hyperlink dialog.
    modal.fileAnswers.push_back(file);
    int shown = 0;
    // Runs while Run(ID_HYPERLINK) is waiting for the dialog, and plays the user: web address
    // first, then the file, then OK. The links are expected in that same order.
    modal.dialogHandler = [&](QDialog& dialog) {
        ++shown;
        EXPECT_NE(dynamic_cast<CHyperlinkDlg*>(&dialog), nullptr);
        qobject_cast<QLineEdit*>(tw::DialogControl(&dialog, 1002))->setText(QStringLiteral("www.example.com"));
        Click(dialog, 1064);
        // The map was never saved: no relative path can be made, and the file keeps its whole path.
        EXPECT_FALSE(tw::DialogControl(&dialog, 1108)->isEnabled());
        Click(dialog, 1102);
        // Control 1 is OK and control 2 is Cancel, the usual Windows numbers.
        Click(dialog, 1);
        return Answer(dialog);
    };
    // The step count is noted beforehand, since only the difference matters: two links added in
    // one visit to the dialog may add just one step.
    const int32_t steps = sheet->undoSteps.GetSize();
    ASSERT_TRUE(Run(ID_HYPERLINK));
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(Locations(root), (std::vector<std::string>{"www.example.com", file.toStdString()}));
    ASSERT_EQ(root->links.size(), 2u);
    // The web link is described by its address, the file link by the bare file name, although its
    // location is the whole path.
    EXPECT_EQ(root->links[0].Description(), "www.example.com");
    EXPECT_EQ(root->links[1].Description(), "notes.txt");
    EXPECT_NE(root->FindPart(KIND_HYPERLINK_INDICATOR), nullptr);
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 1);

    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_TRUE(root->links.empty());
    // The indicator has to come and go with the links: undo takes both away, and redo brings both
    // back.
    EXPECT_EQ(root->FindPart(KIND_HYPERLINK_INDICATOR), nullptr);
    ASSERT_TRUE(Run(ID_REDO));
    EXPECT_EQ(Locations(root), (std::vector<std::string>{"www.example.com", file.toStdString()}));
    EXPECT_NE(root->FindPart(KIND_HYPERLINK_INDICATOR), nullptr);

    // OK without a change and Cancel after changes record nothing.
    modal.dialogHandler = [&](QDialog& dialog) {
        Click(dialog, 1);
        return Answer(dialog);
    };
    Run(ID_HYPERLINK);
    modal.dialogHandler = [&](QDialog& dialog) {
        auto* list = qobject_cast<QListWidget*>(tw::DialogControl(&dialog, 1022));
        list->setCurrentRow(0);
        Click(dialog, 1174);
        Click(dialog, 2);
        return Answer(dialog);
    };
    Run(ID_HYPERLINK);
    // Checked once for both visits: still two links, and still only the step from the first visit.
    EXPECT_EQ(root->links.size(), 2u);
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 1);
}

// Two topics with one wrong word each show that the check moves from topic to topic. "garden" and
// the Korean word stand beside "Teh" and must not be reported.
TEST_F(LinkCommands, TheSpellCheckFindsTwoMisspeltWordsAndChangesOneAsAStep)
{
    // The check reads its dictionary from the user's folder, so the file has to be there before
    // the command runs.
    ASSERT_TRUE(QFile::copy(StagedFile(QStringLiteral("DBkor.dic")), UserFile(QStringLiteral("DBkor.dic"))));
    root->SetTextAndRelayout(tw::ToAnsi(QStringLiteral("Teh garden 정원")), nullptr, nullptr);
    CTopic* child = root->AddChildWithText("Recieve mail", nullptr);
    ASSERT_NE(child, nullptr);
    Select({root});
    ASSERT_TRUE(Enabled(ID_SPELL_CHECK));
    std::vector<std::string> shownWords;
    std::vector<CMapObject*> selected;
    modal.dialogHandler = [&](QDialog& dialog) -> int32_t {
        auto* spell = dynamic_cast<CSpellCheckDlg*>(&dialog);
        // EXPECT with a return of its own is used because ASSERT returns no value, which a lambda
        // returning int32_t does not allow.
        EXPECT_NE(spell, nullptr);
        if (!spell)
            return tw::IDCANCEL;
        Click(dialog, 1075);
        shownWords.push_back(spell->ShownWord());
        // The selection is read right after each step, because it moves along with the word shown:
        // first the central topic, then its child.
        selected.push_back(sheet->selection.ItemAt<CMapObject>(0));
        Click(dialog, 1075); // Next: on to the child
        shownWords.push_back(spell->ShownWord());
        selected.push_back(sheet->selection.ItemAt<CMapObject>(0));
        auto* list = qobject_cast<QListWidget*>(tw::DialogControl(&dialog, 1165));
        // Picks the replacement among the listed suggestions. The suggestion is in lower case, so
        // "Recieve mail" turns into "receive mail" without its capital.
        const auto found = list->findItems(QStringLiteral("receive"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // front() on an empty result would be undefined, and a failed EXPECT does not stop the
        // handler.
        if (found.size() == 1)
            list->setCurrentItem(found.front());
        Click(dialog, 1163);
        // "Recieve" was the last wrong word, so replacing it ends the check even though "Teh" was
        // passed over unchanged.
        EXPECT_TRUE(spell->IsFinished());
        Click(dialog, 1110);
        return Answer(dialog);
    };
    Run(ID_SPELL_CHECK);
    EXPECT_EQ(shownWords, (std::vector<std::string>{"Teh", "Recieve"}));
    EXPECT_EQ(selected, (std::vector<CMapObject*>{root, child}));
    EXPECT_EQ(TextOf(child), "receive mail");
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, tw::LoadResourceString(62190).value_or(QString()));

    // The change is one step of its own.
    ASSERT_TRUE(Run(ID_UNDO));
    // Undo restores the old text, capital included, in the same topic object, so the child pointer
    // can still be used.
    EXPECT_EQ(TextOf(child), "Recieve mail");
    ASSERT_TRUE(Run(ID_REDO));
    EXPECT_EQ(TextOf(child), "receive mail");
}

TEST_F(LinkCommands, WithoutItsDictionaryTheSpellCheckSaysSoAndCloses)
{
    // The result is ignored, as the file may not have been there to begin with.
    QFile::remove(UserFile(QStringLiteral("DBkor.dic")));
    int shown = 0;
    // Counts dialogs only. The message is recorded in modal.boxes instead, so a count of zero
    // along with one box means that the command gave up before opening the spell check.
    modal.dialogHandler = [&](QDialog&) -> int32_t {
        ++shown;
        return tw::IDOK;
    };
    Run(ID_SPELL_CHECK);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, tw::LoadResourceString(62191).value_or(QString()));
}

} // namespace
} // namespace apptest
