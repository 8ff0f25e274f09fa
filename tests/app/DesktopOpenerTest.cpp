/*
 * Checks which links tw::OpenWithDesktop passes on at once, which it asks about first and which it
 * turns down. The fixture puts recorders in place of the message boxes and the desktop opener, so
 * a link that gets through ends up in a list. Try works out the verdict from what was recorded,
 * and the tests compare it with the expected one for files made in a temporary directory, for
 * escaped or linked file addresses and for web addresses.
 */
#include "AppTestSupport.h"

#include "platform/DesktopServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <vector>

namespace apptest {
namespace {

enum class Outcome { Opened, Asked, Refused };

class DesktopLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both services are given something that points into this fixture, so TearDown has to
        // reset them before the members are destroyed. Otherwise a later call could reach a dead
        // object.
        tw::SetModalServices(&modal);
        // The recorder answers true, as a successful launch would, which lets Try require both a
        // true result and a recorded address.
        tw::SetDesktopOpener([this](const QUrl& url) {
            handed.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        tw::SetDesktopOpener({});
        tw::SetModalServices(nullptr);
    }

    QString MakeFile(const QString& name, const QByteArray& contents, bool executable = false)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing writes out the buffered contents, which have to be on disk before the opener
        // looks at the file.
        file.close();
        // The owner's execute bit is added to the existing permissions. It is all that sets run.sh
        // apart from script.sh, whose contents are the same.
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // What the opener does with the address: hands it over unasked, asks first, or refuses it
    // outright. An asked question is answered no, then the address is tried again with a yes.
    Outcome Try(const QUrl& url)
    {
        // Leftovers of an earlier call would distort the verdict, so both records start empty.
        // After the call, handed keeps the last address passed on, and the tests read it from
        // there.
        handed.clear();
        modal.boxes.clear();
        modal.boxAnswers = {tw::IDNO};
        const bool openedAtFirst = tw::OpenWithDesktop(url);
        // Without a question, Opened needs a true result and exactly one address handed over; any
        // other combination counts as Refused.
        if (modal.boxes.empty())
            return openedAtFirst && handed.size() == 1 ? Outcome::Opened : Outcome::Refused;
        EXPECT_FALSE(openedAtFirst);
        EXPECT_TRUE(handed.empty());
        EXPECT_EQ(modal.boxes.front().style, uint32_t(tw::MB_YESNO | tw::MB_ICONWARNING));
        // The same address goes through again from the start. Since handed was checked to be empty
        // after the no, a size of 1 shows that the yes alone passed it on.
        modal.boxAnswers = {tw::IDYES};
        EXPECT_TRUE(tw::OpenWithDesktop(url));
        EXPECT_EQ(handed.size(), 1u);
        return Outcome::Asked;
    }

    QTemporaryDir dir;
    ScriptedModal modal;
    std::vector<QUrl> handed;
};

TEST_F(DesktopLinks, OnlyDocumentsOpenUnaskedAndProgramsNever)
{
    // The literal is split after \x7F because the E that follows is a hex digit and would be read
    // as part of the escape. The length of 8 is given because the last byte is zero, where a plain
    // C string would end.
    const QByteArray elf("\x7F" "ELF\x02\x01\x01\x00", 8);
    struct Case {
        const char* name;
        QByteArray contents;
        bool executable;
        Outcome outcome;
    };
    // Name, contents and execute bit each count on their own. A harmless name does not help
    // script.txt, which starts with #!, or program.pdf, which holds the ELF bytes. The execute bit
    // turns run.pdf from Opened to Refused although its contents equal those of report.pdf.
    const Case cases[] = {
        {"notes.txt", "a line of text\n", false, Outcome::Opened},
        {"empty.txt", "", false, Outcome::Opened},
        {"report.pdf", "%PDF-1.4\n", false, Outcome::Opened},
        {"letter.docx", "PK\x03\x04", false, Outcome::Opened},
        {"picture.png", "\x89PNG\r\n\x1A\n", false, Outcome::Opened},
        {"page.html", "<html><body>page</body></html>", false, Outcome::Opened},
        {"script.sh", "echo run\n", false, Outcome::Asked},
        {"script.txt", "#!/bin/sh\necho run\n", false, Outcome::Asked},
        {"launcher.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n", false, Outcome::Asked},
        {"setup.exe", "MZ\x90", false, Outcome::Asked},
        {"tool.jar", "PK\x03\x04", false, Outcome::Asked},
        {"program.pdf", elf, false, Outcome::Asked},
        {"run.sh", "echo run\n", true, Outcome::Refused},
        {"run.pdf", "%PDF-1.4\n", true, Outcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = MakeFile(QString::fromLatin1(c.name), c.contents, c.executable);
        EXPECT_EQ(Try(QUrl::fromLocalFile(path)), c.outcome);
        // A refused file leaves handed empty, so front() may only be read for the other outcomes.
        // For Asked it holds the address from the second try.
        if (c.outcome != Outcome::Refused && !handed.empty()) {
            EXPECT_EQ(handed.front(), QUrl::fromLocalFile(path));
        }
    }
    // A directory and a file that does not exist are turned down without a question.
    EXPECT_EQ(Try(QUrl::fromLocalFile(dir.path())), Outcome::Refused);
    EXPECT_EQ(Try(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.txt")))), Outcome::Refused);
}

// Links arrive from documents written by anyone: what is decided is the file the desktop would open.
TEST_F(DesktopLinks, FileLinksAreDecodedAndFollowedBeforeDeciding)
{
    const QString script = MakeFile(QStringLiteral("script.sh"), "echo run\n");
    const QString notes = MakeFile(QStringLiteral("notes.txt"), "a line of text\n");
    const QString base = QUrl::fromLocalFile(dir.path()).toString();

    // %2E is the escape for a dot, so script%2Esh has to be judged as script.sh, whichever case
    // the hex digit is written in.
    EXPECT_EQ(Try(QUrl(base + QStringLiteral("/script%2Esh"))), Outcome::Asked);
    EXPECT_EQ(handed.front(), QUrl::fromLocalFile(script));
    EXPECT_EQ(Try(QUrl(base + QStringLiteral("/script%2esh"))), Outcome::Asked);
    EXPECT_EQ(Try(QUrl(base + QStringLiteral("/notes%2Etxt"))), Outcome::Opened);
    EXPECT_EQ(handed.front(), QUrl::fromLocalFile(notes));
    // A query or fragment never reaches the desktop with a file, but for a page's place in it.
    EXPECT_EQ(Try(QUrl(base + QStringLiteral("/notes.txt?x=1#top"))), Outcome::Opened);
    EXPECT_EQ(handed.front(), QUrl::fromLocalFile(notes));
    const QString page = MakeFile(QStringLiteral("page.htm"), "<html><body>help</body></html>\n");
    EXPECT_EQ(Try(QUrl(base + QStringLiteral("/page.htm?x=1#top"))), Outcome::Opened);
    // The page loses ?x=1 but keeps #top, while the text file above lost both.
    QUrl anchored = QUrl::fromLocalFile(page);
    anchored.setFragment(QStringLiteral("top"));
    EXPECT_EQ(handed.front(), anchored);

    // The link has a document's name but leads to the script, so the question is expected. What is
    // handed over is the script's own address, not the link's.
    ASSERT_TRUE(QFile::link(script, dir.filePath(QStringLiteral("manual.pdf"))));
    EXPECT_EQ(Try(QUrl::fromLocalFile(dir.filePath(QStringLiteral("manual.pdf")))), Outcome::Asked);
    EXPECT_EQ(handed.front(), QUrl::fromLocalFile(script));

    // The path is that of notes.txt, which opens unasked as a local file, so the host name alone
    // accounts for the refusal.
    EXPECT_EQ(Try(QUrl(QStringLiteral("file://elsewhere.invalid") + QUrl::fromLocalFile(notes).path())),
              Outcome::Refused);
}

TEST_F(DesktopLinks, WebAddressesNeedAHost)
{
    struct Case {
        const char* address;
        Outcome outcome;
    };
    const Case cases[] = {
        {"https://example.invalid/page", Outcome::Opened},
        {"HTTP://example.invalid/", Outcome::Opened},
        {"mailto:someone@example.invalid", Outcome::Opened},
        {"http://", Outcome::Refused},
        {"https://", Outcome::Refused},
        {"http:///etc/passwd", Outcome::Refused},
        {"http:", Outcome::Refused},
        {"mailto:", Outcome::Refused},
        {"ftp://example.invalid/file", Outcome::Refused},
        {"javascript:alert(1)", Outcome::Refused},
        {"", Outcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(Try(QUrl(QString::fromLatin1(c.address))), c.outcome);
    }
}

} // namespace
} // namespace apptest
