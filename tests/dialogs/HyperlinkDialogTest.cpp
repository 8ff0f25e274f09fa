// The hyperlink dialog's list of links, relative paths and writing back; the e-mail address dialog
// over a vCard address book; pictures of both and of the spell check.
#include "DialogTestSupport.h"

#include "dialogs/EmailAddressDlg.h"
#include "dialogs/HyperlinkDlg.h"
#include "dialogs/SpellCheckDlg.h"
#include "model/Topic.h"
#include "platform/RegistryStore.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"
#include "support/FakeMapView.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace dialogtest {
namespace {

HyperlinkEntry Link(const std::string& location, const std::string& description = {})
{
    HyperlinkEntry link;
    link.SetLocation(location);
    link.SetDescription(description);
    return link;
}

// The four widget pointers belong to the dialog held in the fixture and are looked up again by
// each Open. A test that calls Open twice must not keep a widget from the first dialog, because
// assigning the new dialog destroys the old one.
class HyperlinkDialog : public DialogFixture {
protected:
    // The folder and the links are set before Create, so the controls come up already filled from
    // them. The assertions end this helper only; the calling test goes on with its next line after
    // a failed one.
    void Open(const std::vector<HyperlinkEntry>& links, const QString& folder = {})
    {
        dialog = std::make_unique<CHyperlinkDlg>();
        dialog->documentFolder = folder;
        dialog->SetLinks(links);
        ASSERT_TRUE(dialog->Create());
        location = qobject_cast<QLineEdit*>(tw::DialogControl(dialog.get(), 1002));
        description = qobject_cast<QLineEdit*>(tw::DialogControl(dialog.get(), 1101));
        list = qobject_cast<QListWidget*>(tw::DialogControl(dialog.get(), 1022));
        relative = qobject_cast<QCheckBox*>(tw::DialogControl(dialog.get(), 1108));
        ASSERT_TRUE(location && description && list && relative);
    }
    bool IsEnabled(uint32_t id) const { return tw::DialogControl(dialog.get(), id)->isEnabled(); }
    // The locations are copied out as strings, so a test can compare the order of the links with a
    // plain vector and leave the descriptions out of it.
    std::vector<std::string> Locations() const
    {
        std::vector<std::string> locations;
        for (const HyperlinkEntry& link : dialog->Links())
            locations.emplace_back(link.Location());
        return locations;
    }

    std::unique_ptr<CHyperlinkDlg> dialog;
    QLineEdit* location = nullptr;
    QLineEdit* description = nullptr;
    QListWidget* list = nullptr;
    QCheckBox* relative = nullptr;
};

// The list shows one row more than there are links, and that last row is where a new link is
// entered. At ten links the row is still there, but its controls are disabled.
TEST_F(HyperlinkDialog, TenLinksLeaveNoRoomUntilOneIsDeleted)
{
    std::vector<HyperlinkEntry> links;
    for (int i = 0; i < 10; ++i)
        links.push_back(Link("www.site" + std::to_string(i) + ".org"));
    Open(links);
    // Ten links and the row for a new one make 11, so the row selected on opening has index 10.
    ASSERT_EQ(list->count(), 11);
    EXPECT_EQ(list->currentRow(), 10);
    for (uint32_t id : {1064u, 1002u, 1101u, 1102u, 1103u, 1021u, 1174u})
        EXPECT_FALSE(IsEnabled(id)) << id;
    // Selecting a real link fills the fields from it and enables 1174, which was disabled on the
    // last row because no link stands there to delete.
    list->setCurrentRow(3);
    EXPECT_TRUE(IsEnabled(1174));
    EXPECT_EQ(location->text(), QStringLiteral("www.site3.org"));
    Press(*dialog, 1174);
    EXPECT_EQ(list->count(), 10);
    EXPECT_EQ(Locations()[3], "www.site4.org");
    // After the deletion index 9 is the row for a new link. It accepts input now, since nine links
    // are below the limit.
    list->setCurrentRow(9);
    for (uint32_t id : {1064u, 1002u, 1101u, 1102u, 1021u})
        EXPECT_TRUE(IsEnabled(id)) << id;
    // The internet address button needs the program's browser.
    EXPECT_FALSE(IsEnabled(1103));
    SavePicture(*dialog, QStringLiteral("hyperlink"));
}

TEST_F(HyperlinkDialog, OkKeepsATypedLocationButNotADescriptionAlone)
{
    Open({});
    // The text is set without leaving the field or adding the link, so OK itself has to decide
    // what becomes of pending input. Without a location there is nothing to point to, and the
    // description is dropped.
    description->setText(QStringLiteral("only a description"));
    EXPECT_EQ(Press(*dialog, 1), tw::IDOK);
    EXPECT_TRUE(dialog->Links().empty());

    Open({});
    location->setText(QStringLiteral("mailto:kim@example.org"));
    EXPECT_EQ(Press(*dialog, 1), tw::IDOK);
    ASSERT_EQ(dialog->Links().size(), 1u);
    // The missing description is filled from the location. Its 22 characters are fewer than the 40
    // that are kept, so it is taken over whole.
    EXPECT_EQ(dialog->Links()[0].Description(), "mailto:kim@example.org");
}

TEST_F(HyperlinkDialog, AnEmptiedLocationDeletesItsLinkAndAMissingDescriptionIsTheLocationsTail)
{
    // The location is 16 + 60 + 9 = 85 characters long. The last 40 of them are 31 times the
    // letter a followed by /end.html, which is what the description must become.
    const std::string longLocation = "www.example.org/" + std::string(60, 'a') + "/end.html";
    Open({Link("www.one.org", "one"), Link("www.two.org", "two")});
    list->setCurrentRow(0);
    location->clear();
    // Clearing the field from code does not move the keyboard focus, so the handler that commits
    // an edit is called directly. It reads both fields into the selected link, or removes that
    // link when its location is empty.
    dialog->OnEditKillFocus();
    EXPECT_EQ(Locations(), std::vector<std::string>{"www.two.org"});
    EXPECT_EQ(list->count(), 2);

    // The remaining link moved up to row 0 and is selected again, so the next edit is sure to go
    // to it and not to the row for a new link.
    list->setCurrentRow(0);
    location->setText(QString::fromStdString(longLocation));
    description->clear();
    dialog->OnEditKillFocus();
    ASSERT_EQ(dialog->Links().size(), 1u);
    EXPECT_EQ(dialog->Links()[0].Description(), longLocation.substr(longLocation.size() - 40));
    // The row shows the description and not the location, so it has to follow the text that was
    // just derived.
    EXPECT_EQ(list->item(0)->text().toStdString(), longLocation.substr(longLocation.size() - 40));
}

TEST_F(HyperlinkDialog, UpAndDownMoveLinksWithinTheList)
{
    Open({Link("www.one.org"), Link("www.two.org"), Link("www.three.org")});
    // The first link has nothing above it, so 1062 is disabled and 1063 is enabled. The last link
    // at row 2 has it the other way round; the row for a new link below it does not count as a
    // place to move to.
    list->setCurrentRow(0);
    EXPECT_FALSE(IsEnabled(1062));
    EXPECT_TRUE(IsEnabled(1063));
    list->setCurrentRow(2);
    EXPECT_TRUE(IsEnabled(1062));
    EXPECT_FALSE(IsEnabled(1063));
    Press(*dialog, 1062);
    EXPECT_EQ(Locations(), (std::vector<std::string>{"www.one.org", "www.three.org", "www.two.org"}));
    // The selection goes along with the moved link, from row 2 to row 1. That is why pressing 1063
    // next moves the same link down again and restores the first order.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("www.three.org"));
    Press(*dialog, 1063);
    EXPECT_EQ(Locations(), (std::vector<std::string>{"www.one.org", "www.two.org", "www.three.org"}));

    // With one link neither moves.
    Open({Link("www.one.org")});
    list->setCurrentRow(0);
    EXPECT_FALSE(IsEnabled(1062));
    EXPECT_FALSE(IsEnabled(1063));
}

TEST_F(HyperlinkDialog, TheInternetButtonTakesTheBrowsersAddressAsLocationAndDescription)
{
    // The picker records what it was handed and returns a fixed page, standing in for the browser.
    // It captures local variables by reference and is stored in the class, not in one dialog, so
    // it must be taken out before this test ends.
    QString handed;
    // The address has 23 + 60 = 83 characters. Its description is cut to the first 40, that is the
    // 23 of the site and 17 times the letter p. A description made from a typed location takes the
    // end instead.
    const QString page = QStringLiteral("http://www.example.org/") + QString(60, QLatin1Char('p'));
    CHyperlinkDlg::SetInternetAddressPicker([&](QWidget*, const QString& location) -> std::optional<QString> {
        handed = location;
        return page;
    });
    // The picker is set before the dialog is opened, and 1103 is enabled as a result. Without a
    // picker the same button stays disabled even when there is room for a link.
    Open({}, QStringLiteral("/tmp"));
    location->setText(QStringLiteral("www.example.org"));
    relative->setChecked(true);
    ASSERT_TRUE(IsEnabled(1103));
    Press(*dialog, 1103);
    CHyperlinkDlg::SetInternetAddressPicker(nullptr);
    EXPECT_EQ(handed, QStringLiteral("www.example.org"));
    EXPECT_EQ(location->text(), page);
    EXPECT_EQ(description->text(), page.left(40));
    // The box was checked before the press. A web address has no form relative to the document's
    // folder, so taking one over has to uncheck it.
    EXPECT_FALSE(relative->isChecked());
}

TEST_F(HyperlinkDialog, OnlyPathsWithoutSchemeDriveOrWebAddressCountAsRelative)
{
    // Both kinds of slash are covered, as are the forms that look like paths but are not relative:
    // a drive letter, a scheme, a leading www and a leading slash. An empty location counts as not
    // relative.
    const struct {
        const char* location;
        bool relative;
    } cases[] = {
        {"docs\\a.txt", true},  {"docs/a.txt", true},         {"../b.cld", true},    {"", false},
        {"C:\\docs\\a.txt", false}, {"http://example.org", false}, {"www.example.org", false},
        {"mailto:kim@x.org", false}, {"/home/kim/a.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHyperlinkDlg::IsRelativeLocation(QString::fromUtf8(c.location)), c.relative) << c.location;
}

TEST_F(HyperlinkDialog, TheBoxTurnsAFileIntoItsRelativePathAndBack)
{
    QTemporaryDir root;
    // The two folders lie side by side, so the way from maps to the picture must first go up one
    // level, while notes.txt lies in the document's own folder.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("maps")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("pictures")));
    const QString folder = root.filePath(QStringLiteral("maps"));
    const QString picture = root.filePath(QStringLiteral("pictures/a.png"));
    const QString notes = root.filePath(QStringLiteral("maps/notes.txt"));
    // The files stay empty but have to exist, because the box leaves a location that names no file
    // unchanged, as the end of this test shows.
    for (const QString& name : {picture, notes}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(CHyperlinkDlg::RelativeForm(folder, picture), QStringLiteral("../pictures/a.png"));
    // A file in the document's own folder gets a leading ./ and not just its bare name.
    EXPECT_EQ(CHyperlinkDlg::RelativeForm(folder, notes), QStringLiteral("./notes.txt"));
    // Backslashes are accepted as separators on the way back, and the .. step is resolved, so the
    // result equals the plain path of the picture.
    EXPECT_EQ(CHyperlinkDlg::AbsoluteForm(folder, QStringLiteral("..\\pictures\\a.png")), picture);
    // Without a document folder there is nothing to resolve against, and the location comes back
    // unchanged.
    EXPECT_EQ(CHyperlinkDlg::AbsoluteForm(QString(), QStringLiteral("a.png")), QStringLiteral("a.png"));

    // A chosen file becomes relative at once, and stays so as the link's row is shown again.
    Open({}, folder);
    ASSERT_TRUE(relative->isEnabled());
    // The answer is queued before the button is pressed, since the file request is made and
    // answered within the press.
    modal.fileAnswers.push_back(picture);
    Press(*dialog, 1102);
    EXPECT_EQ(location->text(), QStringLiteral("../pictures/a.png"));
    EXPECT_EQ(description->text(), QStringLiteral("a.png"));
    EXPECT_TRUE(relative->isChecked());
    // Pressing 1064 stores the fields as a link. Selecting row 0 then loads them back from it, and
    // the box has to be worked out again from the stored location.
    Press(*dialog, 1064);
    list->setCurrentRow(0);
    EXPECT_TRUE(relative->isChecked());
    // A click is used because setChecked would change the box without the clicked signal. The
    // conversion also reaches the stored link at once, with no loss of focus needed.
    relative->click();
    EXPECT_EQ(location->text(), picture);
    EXPECT_EQ(Locations(), std::vector<std::string>{picture.toStdString()});
    list->setCurrentRow(0);
    EXPECT_FALSE(relative->isChecked());

    // A location that names nothing is left as it is and the box does not stay checked.
    location->setText(root.filePath(QStringLiteral("missing.txt")));
    relative->click();
    EXPECT_FALSE(relative->isChecked());
    EXPECT_EQ(location->text(), root.filePath(QStringLiteral("missing.txt")));
}

TEST_F(HyperlinkDialog, WritingBackIsOneStepOnlyWhenSomethingChanged)
{
    FakeMapView view;
    CMapSheet sheet;
    // The topic is entered both in the sheet's list of topics and in its top level, as a topic
    // without a parent, so that writing back has a sheet to record its undo step in.
    auto* topic = new CTopic(&view, &sheet);
    sheet.topics.Add(topic);
    sheet.topLevel.Add(topic);
    topic->links = {Link("www.one.org", "one")};

    Open(topic->links);
    // The dialog's links equal the topic's, so the result is 0 and no undo step is made. Pressing
    // OK without an edit must not leave the user an empty step to undo.
    EXPECT_EQ(dialog->ApplyToTopic(*topic), 0);
    EXPECT_EQ(sheet.undoSteps.GetSize(), 0);

    list->setCurrentRow(0);
    description->setText(QStringLiteral("first"));
    dialog->OnEditKillFocus();
    EXPECT_EQ(dialog->ApplyToTopic(*topic), 1);
    EXPECT_EQ(sheet.undoSteps.GetSize(), 1);
    ASSERT_EQ(topic->links.size(), 1u);
    EXPECT_EQ(topic->links[0].Description(), "first");

    // More links than the dialog shows: the rest stay after the edited ones.
    std::vector<HyperlinkEntry> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(Link("www.site" + std::to_string(i) + ".org"));
    // Twelve links are handed over, of which ten are listed, and the extra row brings the count to
    // 11. Links() still returns the twelve in their old order, so writing back does not lose the
    // two hidden ones.
    Open(many);
    EXPECT_EQ(list->count(), 11);
    EXPECT_EQ(dialog->Links(), many);
}

TEST(EmailAddresses, PreselectionTakesThePiecesBetweenSemicolonsWithoutBlanks)
{
    const struct {
        const char* text;
        QStringList pieces;
    } cases[] = {
        {"a@x.org; b@y.org", {"a@x.org", "b@y.org"}},
        {"a@x.org;", {"a@x.org", ""}},
        {";a@x.org;b@y.org", {""}},
        {"a@x.org", {"a@x.org"}},
        {"  ", {}},
    };
    for (const auto& c : cases) {
        CEmailAddressDlg dialog;
        dialog.SetAddresses(QString::fromUtf8(c.text));
        EXPECT_EQ(dialog.PreselectedAddresses(), c.pieces) << c.text;
    }
}

// An address book of five cards: a person with two addresses, one named only by N with a grouped
// address, a group, one without address whose name is folded, and one with a Korean name.
constexpr const char kPeopleCards[] =
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "FN:Kim Minji\n"
    "N:Kim;Minji;;;\n"
    "EMAIL;TYPE=INTERNET:minji@example.org\n"
    "EMAIL;TYPE=WORK:minji.kim@example.com\n"
    "END:VCARD\n"
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "N:Park;Joon;;;\n"
    "item1.EMAIL:joon@example.net\n"
    "END:VCARD\n"
    "BEGIN:VCARD\n"
    "VERSION:4.0\n"
    "FN:Team\\, all\n"
    "KIND:group\n"
    "EMAIL:team@example.org\n"
    "END:VCARD\n"
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "FN:Lee\n"
    " Sora\n"
    "END:VCARD\n"
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "FN:이수진\n"
    "EMAIL:sujin@example.kr\n"
    "END:VCARD\n";

// The address book written into the folder; the path.
QString WriteAddressBook(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("people.vcf"));
    QFile file(path);
    // The path is returned even if the file could not be written; the tests then fail on reading
    // it.
    if (file.open(QIODevice::WriteOnly))
        file.write(kPeopleCards);
    return path;
}

TEST(AddressBook, ReadsPeopleFromAVCardFileOrFolderAndLeavesGroupsOut)
{
    QTemporaryDir dir;
    std::vector<CAddressBookReader::Person> people;
    ASSERT_TRUE(CAddressBookReader(WriteAddressBook(dir)).GetContents(people));
    // Four of the five cards remain, because the group is left out. A card without an address is
    // kept, with an empty email.
    ASSERT_EQ(people.size(), 4u);
    EXPECT_EQ(people[0].displayName, QStringLiteral("Kim Minji"));
    // The first of the two addresses is used, and the second does not make another person.
    EXPECT_EQ(people[0].email, QStringLiteral("minji@example.org"));
    // This card has no FN, so the name is put together from N, which lists the family name first:
    // "Park;Joon" becomes "Joon Park".
    EXPECT_EQ(people[1].displayName, QStringLiteral("Joon Park"));
    EXPECT_EQ(people[1].email, QStringLiteral("joon@example.net"));
    // A line that starts with a blank continues the one before it. The line break and that one
    // blank are removed, so "Lee" and " Sora" join without a space.
    EXPECT_EQ(people[2].displayName, QStringLiteral("LeeSora"));
    EXPECT_TRUE(people[2].email.isEmpty());
    EXPECT_EQ(people[3].displayName, QStringLiteral("이수진"));

    // A folder of cards reads every card file in it.
    people.clear();
    ASSERT_TRUE(CAddressBookReader(dir.path()).GetContents(people));
    EXPECT_EQ(people.size(), 4u);
    EXPECT_FALSE(CAddressBookReader(dir.filePath(QStringLiteral("missing.vcf"))).GetContents(people));
}

TEST(AddressBook, DamagedAndHugeCardsAreReadWithinBounds)
{
    // A card that never ends, a line without end and binary noise give what can be read and stop.
    QByteArray bytes = "BEGIN:VCARD\nFN:Open\nEMAIL:open@example.org\n";
    // The long line is three times the limit, so a reader that takes it in pieces meets more than
    // one piece without a line end and has to pass over them before the next card.
    bytes += QByteArray(CAddressBookReader::kMaxLineBytes * 3, 'x');
    bytes += "\nBEGIN:VCARD\nFN:Second\nEND:VCARD\n";
    bytes += QByteArray(1000, '\0');
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    std::vector<CAddressBookReader::Person> people;
    CAddressBookReader::ReadCards(buffer, people);
    // The first card has a name and an address but no END, so the BEGIN of the next card discards
    // it. Only the completed card counts.
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0].displayName, QStringLiteral("Second"));

    // Many cards: no more people than the bound.
    QByteArray many;
    // Ten cards more than the bound make sure that reading stops because of the bound and not
    // because the input ran out.
    for (int i = 0; i < CAddressBookReader::kMaxPeople + 10; ++i)
        many += "BEGIN:VCARD\nFN:P\nEND:VCARD\n";
    QBuffer manyBuffer(&many);
    ASSERT_TRUE(manyBuffer.open(QIODevice::ReadOnly));
    people.clear();
    CAddressBookReader::ReadCards(manyBuffer, people);
    EXPECT_EQ(people.size(), size_t(CAddressBookReader::kMaxPeople));
}

// The address book's path is kept in the user settings, so these tests point the settings at a
// temporary folder. The user's own settings stay untouched, and each test starts without a stored
// path.
class EmailDialog : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        tw::SetRegistryRootFolder(tw::RegistryRoot::User, settings.path());
        book = WriteAddressBook(settings);
    }
    void TearDown() override
    {
        // The root is set again while the folder still exists. The folder is deleted with the
        // fixture afterwards, and a later test must not find the settings pointing there.
        tw::SetRegistryRootFolder(tw::RegistryRoot::User, QString());
        DialogFixture::TearDown();
    }
    QTemporaryDir settings;
    QString book;
};

TEST_F(EmailDialog, TicksThePreselectedPeopleAndJoinsTheTickedInRowOrder)
{
    CEmailAddressDlg::SetAddressBookPath(book);
    CEmailAddressDlg dialog;
    // The second address is preselected although blanks surround the semicolon, because the pieces
    // are trimmed before they are compared with the people's addresses.
    dialog.SetAddresses(QStringLiteral("joon@example.net ; sujin@example.kr"));
    ASSERT_TRUE(dialog.Create());
    auto* list = qobject_cast<QTreeWidget*>(tw::DialogControl(&dialog, 1023));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("이름"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("E-Mail"));
    const auto ticked = [&](int row) { return list->topLevelItem(row)->checkState(0) == Qt::Checked; };
    EXPECT_FALSE(ticked(0));
    EXPECT_TRUE(ticked(1));
    EXPECT_FALSE(ticked(2));
    EXPECT_TRUE(ticked(3));
    // This person is ticked last but stands in the first row. The joined text follows the rows,
    // neither the order of ticking nor that of the text handed in.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    SavePicture(dialog, QStringLiteral("email-address"));
    EXPECT_EQ(Press(dialog, 1), tw::IDOK);
    EXPECT_EQ(dialog.GetAddresses(), QStringLiteral("minji@example.org;joon@example.net;sujin@example.kr"));
}

TEST_F(EmailDialog, WithoutAnAddressBookTheUserNamesOneAndItIsKept)
{
    // No path is stored in the fresh settings, so Create asks for a file, and the answer must be
    // queued before it. The list is filled from the chosen book during the same call.
    modal.fileAnswers.push_back(book);
    CEmailAddressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_EQ(qobject_cast<QTreeWidget*>(tw::DialogControl(&dialog, 1023))->topLevelItemCount(), 4);
    EXPECT_EQ(CEmailAddressDlg::AddressBookPath(), book);
    // Cancel returns nothing.
    EXPECT_EQ(Press(dialog, 2), tw::IDCANCEL);
    EXPECT_TRUE(dialog.GetAddresses().isEmpty());
}

TEST_F(EmailDialog, TheHyperlinkDialogTakesTheChosenAddressesAndTheFirstAsDescription)
{
    CEmailAddressDlg::SetAddressBookPath(book);
    // The handler runs inside the press of 1021 below, once the address dialog is up, and plays
    // the user there: it ticks the first person and presses OK.
    modal.dialogHandler = [](QDialog& dialog) {
        auto* list = qobject_cast<QTreeWidget*>(tw::DialogControl(&dialog, 1023));
        list->topLevelItem(0)->setCheckState(0, Qt::Checked);
        return Press(dialog, 1);
    };
    CHyperlinkDlg dialog;
    ASSERT_TRUE(dialog.Create());
    auto* location = qobject_cast<QLineEdit*>(tw::DialogControl(&dialog, 1002));
    location->setText(QStringLiteral("joon@example.net"));
    Press(dialog, 1021);
    // The address typed before was handed over as the preselection and came back ticked, so the
    // result joins both people in row order. The description takes the first address only.
    EXPECT_EQ(location->text(), QStringLiteral("minji@example.org;joon@example.net"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(tw::DialogControl(&dialog, 1101))->text(), QStringLiteral("minji@example.org"));
}

TEST_F(DialogFixture, SpellCheckDialogPicture)
{
    FakeMapView view;
    CMapSheet sheet;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DBkor.dic"));
    // The dictionary the build made from the word list.
    const QString staged = QFileInfo(resourcetest::StagedModule()).absolutePath() + QStringLiteral("/../DBkor.dic");
    // The test works on a copy in its own folder, so the staged dictionary is not touched by the
    // dialog.
    ASSERT_TRUE(QFile::copy(staged, path));
    sheet.view = &view;
    ASSERT_TRUE(sheet.AddRootTopic({0, 0, 200, 40}, tw::ToAnsi(QStringLiteral("정원의 Teh flowres"))));
    CSpellCheckDlg dialog;
    dialog.sheet = &sheet;
    dialog.dictionaryPath = path;
    ASSERT_TRUE(dialog.Create());
    // The first press stops at "Teh", so the Korean word before it was passed over. Pressing 1162
    // leaves that word as it is and goes on to the next unknown one.
    Press(dialog, 1075);
    EXPECT_EQ(dialog.ShownWord(), "Teh");
    Press(dialog, 1162);
    EXPECT_EQ(dialog.ShownWord(), "flowres");
    auto* list = qobject_cast<QListWidget*>(tw::DialogControl(&dialog, 1165));
    ASSERT_GT(list->count(), 0);
    // One letter too many (Flores) is nearer than two letters swapped (flowers).
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Flores"));
    // The nearer guess takes the first place, but the intended word must still be offered, and
    // once only.
    EXPECT_EQ(list->findItems(QStringLiteral("flowers"), Qt::MatchExactly).size(), 1);
    SavePicture(dialog, QStringLiteral("spell-check"));
}

} // namespace
} // namespace dialogtest
