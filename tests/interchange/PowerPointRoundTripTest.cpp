// The presentation export and import as the user runs them: the file chosen, the options dialog
// answered, the package written and opened afterwards; maps read back from presentations, the import's
// cases, and damaged or hostile packages refused.
#include "PowerPointTestSupport.h"

#include "app/AppState.h"
#include "dialogs/SendToPowerPointDlg.h"
#include "interchange/OfficePackage.h"
#include "platform/ResourceStrings.h"
#include "resources/ResourceModuleSupport.h"
#include "support/HostilePackages.h"
#include "support/InterchangeFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Numbers of message texts in the string resources. The tests load the text by number and compare
// with that, so they do not depend on its wording.
constexpr uint32_t kImportFailedString = 61666;
constexpr uint32_t kNothingToExportString = 62049;

// Points the shared application state at the staged resources for the length of one test. The old
// folder is saved by the member's initializer, which runs before the constructor body overwrites
// it, and the destructor puts it back so that tests run later do not see the staged one.
struct PowerPointRoundTrip : InterchangeFixture {
    QTemporaryDir folder;
    QString installDir = Shell().g_installDir;

    PowerPointRoundTrip() { Shell().g_installDir = resourcetest::StageDir() + QLatin1Char('/'); }
    ~PowerPointRoundTrip() override { Shell().g_installDir = installDir; }

    // Exports the map to name in the folder, the options dialog answered by choose.
    QString Export(const QString& name, std::function<void(CSendToPowerPointDlg&)> choose = {})
    {
        const QString path = folder.filePath(name);
        // The answer must be queued before the export runs, as the empty path passed below makes
        // it ask for a file.
        modal.fileAnswers.push_back(path);
        // The handler stays in the fixture after this method returns, so it holds its own copy of
        // choose and not a reference.
        modal.dialogHandler = [choose](QDialog& dialog) {
            auto* options = dynamic_cast<CSendToPowerPointDlg*>(&dialog);
            // A dialog other than the expected options dialog is cancelled, so an unexpected
            // question ends the step instead of being confirmed.
            if (!options)
                return int32_t(tw::IDCANCEL);
            // Without a choose function the dialog is confirmed with the values it opened with.
            if (choose)
                choose(*options);
            return int32_t(tw::IDOK);
        };
        Interchange().ExportPowerPoint({});
        // This is the name that was asked for. The file written can be another one, since
        // "old.ppt" becomes "old.pptx".
        return path;
    }

    // The map as lines "<depth> <text> [<note>] {<links>}", in tree order, roots in list order.
    std::vector<std::string> Outline() const
    {
        std::vector<std::string> lines;
        // A std::function and not a plain lambda, because it has to call itself for the children;
        // it captures itself by reference and is used just within this method.
        const std::function<void(const CTopic*)> add = [&](const CTopic* topic) {
            std::string line = std::to_string(topic->depth) + " " + Text(topic);
            // Notes and links are converted from the ANSI code page, so that Korean text can be
            // compared and printed as UTF-8. A topic without a note gets no brackets, which keeps
            // it apart from one with a note.
            if (!topic->note.empty())
                line += " [" + tw::FromAnsi(topic->note).toStdString() + "]";
            for (const HyperlinkEntry& link : topic->links)
                line += " {" + tw::FromAnsi(link.Description()).toStdString() + "=" +
                        tw::FromAnsi(link.Location()).toStdString() + "}";
            lines.push_back(line);
            for (int32_t i = 0; i < topic->children.GetSize(); ++i)
                add(topic->ChildAt(i));
        };
        // The top-level list can hold other objects, such as relation lines, so the kind is
        // checked before the cast to a topic.
        for (int32_t i = 0; i < document.sheet.topLevel.GetSize(); ++i)
            if (const auto* object = document.sheet.topLevel.ItemAt<CMapObject>(i); object->kind == KIND_TOPIC)
                add(static_cast<const CTopic*>(object));
        return lines;
    }

    // A presentation file written from a deck.
    QString WriteDeck(const QString& name, const std::vector<PowerPointPart>& parts)
    {
        const QString path = folder.filePath(name);
        OfficePackageWriter writer;
        for (const PowerPointPart& part : parts)
            writer.Add(part.name, part.bytes);
        // The package is written here. A failure is recorded with the writer's reason, but the
        // path is returned all the same and the import that follows will fail too.
        EXPECT_TRUE(writer.Commit(path)) << writer.ErrorText().toStdString();
        return path;
    }
};

} // namespace

namespace {

TEST_F(PowerPointRoundTrip, ExportThenImportGivesTheSameOutlineNotesAndLinks)
{
    CTopic* plan = Root("계획");
    // Topics store their notes as ANSI bytes, so Korean text has to be converted before it is
    // assigned.
    plan->note = tw::ToAnsi(QStringLiteral("목표\r\n둘째 줄"));
    CTopic* budget = Child(plan, "예산");
    budget->note = "budget note";
    pptxtest::AddLink(*budget, "someone@example.com", "mail");
    CTopic* people = Child(plan, "사람");
    CTopic* hiring = Child(people, "채용");
    hiring->note = "deep one\r\ndeep two";
    pptxtest::AddLink(*hiring, "http://example.com/jobs", "jobs");
    Child(Child(people, "교육"), "외부");
    Child(people, "평가");
    Root("둘째");
    // Taken before the export, because the import below replaces the map in the same document.
    const std::vector<std::string> before = Outline();

    const QString path = Export(QStringLiteral("plan.pptx"));
    // The message after the check is evaluated just when the check fails, so box 0 exists whenever
    // it is read.
    ASSERT_TRUE(modal.boxes.empty()) << modal.boxes[0].text.toStdString();
    // The written file is opened through the desktop when asked (the dialog's default).
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile(), QFileInfo(path).absoluteFilePath());

    Interchange().ImportPowerPoint(path);
    ASSERT_TRUE(modal.boxes.empty()) << modal.boxes[0].text.toStdString();
    const std::vector<std::string> after = Outline();
    // A mail address comes back bare, as it was given; the brackets around a description go again.
    EXPECT_EQ(after, before);
    // The title equals the first root's text, not the file name "plan".
    EXPECT_EQ(document.GetTitle(), QStringLiteral("계획"));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(PowerPointRoundTrip, AnOldExtensionGetsTheModernOneAndNothingToExportIsSaid)
{
    // The map is still empty. The check comes before the file chooser, so no file request may be
    // recorded.
    Interchange().ExportPowerPoint({});
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, tw::LoadResourceString(kNothingToExportString).value());
    EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_ICONERROR));
    EXPECT_TRUE(modal.fileRequests.empty());

    modal.boxes.clear();
    Child(Root("root"), "child");
    // With runWhenDone at 0 the finished file is not handed to the desktop, which the empty list
    // of opened files confirms.
    Export(QStringLiteral("old.ppt"), [](CSendToPowerPointDlg& options) { options.runWhenDone = 0; });
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("old.pptx"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("old.ppt"))));
    EXPECT_TRUE(opened.empty());
    // The file chooser proposed the document's title as a presentation.
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_TRUE(modal.fileRequests[0].fileName.endsWith(QLatin1String(".pptx")));
}

TEST_F(PowerPointRoundTrip, WithoutTheTemplateTheBuiltInPresentationIsUsed)
{
    Child(Root("root"), "child");
    const QString path = Export(QStringLiteral("plain.pptx"), [](CSendToPowerPointDlg& options) {
        // With the template switched off its path must not be looked at: this one does not exist,
        // and still no message may appear.
        options.useTemplate = 0;
        options.templatePath = QStringLiteral("/nonexistent/template.potx");
    });
    EXPECT_TRUE(modal.boxes.empty());
    Interchange().ImportPowerPoint(path);
    EXPECT_EQ(Outline(), (std::vector<std::string>{"0 root", "1 child"}));
}

TEST_F(PowerPointRoundTrip, ATemplateThatCannotBeReadIsReportedAndNothingIsWritten)
{
    Child(Root("root"), "child");
    const QString broken = folder.filePath(QStringLiteral("broken.potx"));
    {
        // The inner block closes the file, so its bytes are written before the export opens it as
        // a template.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a package");
    }
    const QString path = Export(QStringLiteral("out.pptx"), [&](CSendToPowerPointDlg& options) { options.templatePath = broken; });
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].style, uint32_t(tw::MB_ICONERROR));
    // The template has to be read before the output is made; a failure must leave no file behind
    // at the chosen path.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(opened.empty());
    // The export's temporary pictures went too.
    EXPECT_TRUE(Interchange().tempFiles.isEmpty());
}

// Slides made directly on the shipped template, for the import's cases.
struct ImportedDeck {
    PowerPointDeck deck = pptxtest::DefaultDeck();

    // An omitted subtitle inserts empty text, which leaves the root without a note. The slide
    // belongs to the deck; the reference is for adding links or notes to it straight away.
    PresentationSlide& Title(const QString& text, const QString& subtitle = {})
    {
        PresentationSlide& slide = deck.AddSlide(deck.TitleLayout());
        slide.shapes[0].text.InsertAfter(text);
        slide.shapes[1].text.InsertAfter(subtitle);
        return slide;
    }
    PresentationSlide& Text(const QString& title, std::vector<std::pair<int32_t, QString>> body = {})
    {
        PresentationSlide& slide = deck.AddSlide(deck.TextLayout());
        slide.shapes[0].text.InsertAfter(title);
        SlideText& text = slide.shapes[1].text;
        for (size_t i = 0; i < body.size(); ++i) {
            // The break goes before each line but the first, not after each one, so the body has
            // no empty paragraph at its end. That matters because an empty paragraph ends the body
            // on import.
            if (i > 0)
                text.InsertAfter(QStringLiteral("\r\n"));
            // The level is set on the line's own range after the break was inserted, so the line
            // before keeps its level.
            text.SetIndentLevel(text.InsertAfter(body[i].second), body[i].first);
        }
        return slide;
    }
    static void Link(PresentationSlide& slide, size_t shape, const QString& text, const QString& address)
    {
        SlideText& target = slide.shapes[shape].text;
        // The current size of the list is the index that the address gets in the next step, so the
        // size must be read before the address is added: 0 for a slide's first link.
        target.SetLink(target.InsertAfter(text), int32_t(slide.links.size()));
        slide.links.push_back(address);
    }
};

TEST_F(PowerPointRoundTrip, ImportCases)
{
    // One presentation to build, the file name to store it under, and the map expected from it in
    // the form that Outline() prints.
    struct Case {
        const char* name;
        std::function<void(ImportedDeck&)> make;
        const char* file;
        std::vector<std::string> outline;
    };
    const Case cases[] = {
        {"a presentation starting with a text slide gets a root named after the file",
         [](ImportedDeck& d) { d.Text(QStringLiteral("first"), {{1, QStringLiteral("under")}}); }, "Quarterly.Review.pptx",
         {"0 Quarterly.Review", "1 first", "2 under"}},
        {"two title slides make two roots",
         [](ImportedDeck& d) {
             // The subtitle comes back as the root's note; the second title has none and so prints
             // without brackets.
             d.Title(QStringLiteral("one"), QStringLiteral("note of one"));
             d.Title(QStringLiteral("two"));
         },
         "t.pptx", {"0 one [note of one]", "0 two"}},
        {"a link whose text no title or body line shows is dropped; addresses lose mailto: and go lower case",
         [](ImportedDeck& d) {
             PresentationSlide& slide = d.Title(QStringLiteral("Root"));
             // The run is cut from the title, leaving "Root", and its braces are dropped from the
             // description. The address loses "mailto:" and its capitals.
             ImportedDeck::Link(slide, 0, QStringLiteral("{Mail}"), QStringLiteral("mailto:Some.One@Example.COM"));
             // This link stands in the subtitle. Its text stays in the note as "(lost)", but no
             // link is made from it.
             ImportedDeck::Link(slide, 1, QStringLiteral("(lost)"), QStringLiteral("http://example.com"));
         },
         "l.pptx", {"0 Root [(lost)] {Mail=some.one@example.com}"}},
        {"an empty paragraph ends the body; levels without a chain entry are dropped",
         [](ImportedDeck& d) {
             d.Title(QStringLiteral("R"));
             // The slide's title is at depth 1, so level 1 lines come to depth 2. After "a" there
             // is no topic at level 3 to hold a level 4 line, so it is dropped; "b" is at level 1
             // again and is kept. The empty line ends reading, so the last one is lost.
             d.Text(QStringLiteral("C"), {{1, QStringLiteral("a")}, {4, QStringLiteral("too deep")}, {1, QStringLiteral("b")},
                                         {1, QString()}, {1, QStringLiteral("after the gap")}});
         },
         "b.pptx", {"0 R", "1 C", "2 a", "2 b"}},
        {"a text slide's notes page goes to its topic",
         [](ImportedDeck& d) {
             d.Title(QStringLiteral("R"));
             PresentationSlide& slide = d.Text(QStringLiteral("C"));
             slide.notes.emplace();
             slide.notes->InsertAfter(QStringLiteral("slide note"));
         },
         "n.pptx", {"0 R", "1 C [slide note]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportedDeck made;
        c.make(made);
        const QString path = WriteDeck(QString::fromUtf8(c.file), made.deck.Finish());
        // The cases share one fixture, so messages of an earlier case have to be cleared first.
        modal.boxes.clear();
        Interchange().ImportPowerPoint(path);
        EXPECT_TRUE(modal.boxes.empty());
        // The same document is used for all cases, so a match also shows that the map of the case
        // before was replaced and not added to.
        EXPECT_EQ(Outline(), c.outline);
    }
}

TEST_F(PowerPointRoundTrip, TwoTitleSlidesArePlacedLeftToRight)
{
    ImportedDeck made;
    made.Title(QStringLiteral("one"));
    made.Title(QStringLiteral("two"));
    Interchange().ImportPowerPoint(WriteDeck(QStringLiteral("two.pptx"), made.deck.Finish()));
    // Index 1 is taken as the first slide's root and index 0 as the second's, the reverse of the
    // list order that Outline() shows.
    const CTopic* one = Interchange().FindRootTopic(1);
    const CTopic* two = Interchange().FindRootTopic(0);
    ASSERT_TRUE(one && two);
    // Comparing with the right edge, not the left, also rules out that the two roots overlap.
    EXPECT_GT(two->rect.left, one->rect.right);
}

TEST_F(PowerPointRoundTrip, AnEmptyPresentationOrADamagedPackageClosesTheNewMap)
{
    // The template without added slides is a valid package, but there is nothing to import from
    // it.
    const QString empty = WriteDeck(QStringLiteral("empty.pptx"), pptxtest::DefaultDeck().Finish());
    const QString garbage = folder.filePath(QStringLiteral("garbage.pptx"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Begins with the signature of a zip entry, so the file must be refused for its content
        // and not for its first bytes. The space after \x04 ends the hex escape.
        file.write("PK\x03\x04 this is no zip");
    }
    // The document type is put into a slide and the package is then written normally, so the
    // container itself is in order and the refusal has to come from the slide's XML.
    std::vector<PowerPointPart> withEntity = pptxtest::TemplateWithSlides(1);
    for (PowerPointPart& part : withEntity)
        if (part.name == QLatin1String("ppt/slides/slide1.xml"))
            part.bytes.replace("<p:sld ", "<!DOCTYPE p:sld [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]><p:sld ");
    const QString external = WriteDeck(QStringLiteral("entity.pptx"), withEntity);
    const QString escaping = folder.filePath(QStringLiteral("escaping.pptx"));
    {
        QFile file(escaping);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The zip is built from raw entries because this one needs a name that leads out of the
        // package's folder.
        file.write(testsupport::RawZip({{"../x", "outside"}, {"[Content_Types].xml", "<Types/>"}}));
    }

    struct Case {
        QString path;
        uint32_t icon;
    };
    // A readable presentation without slides gives a warning, a package that cannot be used gives
    // an error.
    for (const Case& c : {Case{empty, tw::MB_ICONWARNING}, Case{garbage, tw::MB_ICONERROR},
                          Case{external, tw::MB_ICONERROR}, Case{escaping, tw::MB_ICONERROR}}) {
        SCOPED_TRACE(c.path.toStdString());
        modal.boxes.clear();
        // Set beforehand so that the final check means something: the import has to clear the flag
        // when it gives up the new map.
        document.SetModifiedFlag(true);
        Interchange().ImportPowerPoint(c.path);
        ASSERT_EQ(modal.boxes.size(), 1u);
        EXPECT_EQ(modal.boxes[0].style, c.icon);
        // The fixed text belongs to the warning; for the errors the test checks the icon and not
        // the wording.
        if (c.icon == tw::MB_ICONWARNING) {
            EXPECT_EQ(modal.boxes[0].text, tw::LoadResourceString(kImportFailedString).value());
        }
        EXPECT_FALSE(document.IsModified());
    }
}

} // namespace
