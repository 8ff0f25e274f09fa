/*
 * Runs the Word export and import without a user and turns maps and files into values that tests
 * can compare. SetUp installs a handler that answers the dialogs; a test steers it through
 * cancelDialog and dialogRows, which must be set before Export or Import is called. Results are
 * read on two sides: Outline, Find and RowOf look at the map in the document, while Paragraphs
 * opens the written package itself. The fixture's folder holds the files of one test.
 */
#pragma once
// Maps sent to word-processing documents and read back in tests: the interchange's document, the
// staged resources and template, and the send-to dialog answered by a script.
#include "app/AppState.h"
#include "dialogs/SendToWordDlg.h"
#include "interchange/OfficeConversion.h"
#include "interchange/OfficePackage.h"
#include "interchange/WordDocumentReader.h"
#include "model/Hyperlink.h"
#include "model/PicturePart.h"
#include "model/Topic.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "resources/ResourceModuleSupport.h"
#include "support/InterchangeFixture.h"
#include "support/TopicTexts.h"
#include "support/WordDocuments.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace wordtest {

// One topic of an outline in the order of a walk: depth, text, note and links (location, description).
struct OutlineRow {
    int depth = 0;
    std::string text;
    std::string note;
    std::vector<std::pair<std::string, std::string>> links;
    friend bool operator==(const OutlineRow&, const OutlineRow&) = default;
    // Lets a failed comparison print readable rows.
    friend std::ostream& operator<<(std::ostream& out, const OutlineRow& row)
    {
        out << row.depth << " \"" << row.text << "\" note \"" << row.note << "\"";
        for (const auto& [location, description] : row.links)
            out << " [" << location << " | " << description << "]";
        return out;
    }
};

// A child with its note and links (location, description).
inline CTopic* AddChild(CTopic* parent, const char* utf8, const char* note = nullptr,
                        const std::vector<std::pair<const char*, const char*>>& links = {})
{
    CTopic* child = InterchangeFixture::Child(parent, utf8);
    // A null note leaves the topic's note as it was created; an empty string sets an empty one.
    if (note)
        child->note = tw::ToAnsi(QString::fromUtf8(note));
    for (const auto& [location, description] : links) {
        HyperlinkEntry link;
        link.SetLocation(location);
        link.SetDescription(description);
        child->links.push_back(link);
    }
    return child;
}

// Stops at the first index for which GetRootTopic returns null. The cast relies on the roots being
// topics.
inline std::vector<CTopic*> Roots(CLoomworkDoc& document)
{
    std::vector<CTopic*> roots;
    for (int32_t i = 0; CMapObject* root = document.sheet.GetRootTopic(i); ++i)
        roots.push_back(static_cast<CTopic*>(root));
    return roots;
}

// Adds the topic first and then each child's subtree, so the rows come depth first. It appends to
// the list it is given, which lets Outline run it over several roots.
inline void AddRows(const CTopic* topic, std::vector<OutlineRow>& rows)
{
    // Texts are kept in the document's ANSI encoding and converted here, so that expected rows can
    // be plain UTF-8 literals.
    OutlineRow row{topic->depth, tw::FromAnsi(TextOf(topic)).toStdString(), tw::FromAnsi(topic->note).toStdString(), {}};
    for (const HyperlinkEntry& link : topic->links)
        row.links.emplace_back(tw::FromAnsi(link.Location()).toStdString(), tw::FromAnsi(link.Description()).toStdString());
    rows.push_back(row);
    for (int32_t i = 0; i < topic->children.GetSize(); ++i)
        AddRows(topic->ChildAt(i), rows);
}

// Every root's topics, each before its children, in UTF-8.
inline std::vector<OutlineRow> Outline(CLoomworkDoc& document)
{
    std::vector<OutlineRow> rows;
    for (CTopic* root : Roots(document))
        AddRows(root, rows);
    return rows;
}

class WordInterchangeTest : public InterchangeFixture {
protected:
    void SetUp() override
    {
        // The installed template and indicator pictures come from the staged installation.
        installDir = Shell().g_installDir;
        // The install folder is state outside the fixture. The old value is saved first, and
        // TearDown puts it back for the tests that follow.
        Shell().g_installDir = resourcetest::StageDir() + QLatin1Char('/');
        modal.dialogHandler = [this](QDialog& dialog) {
            ++dialogsRun;
            auto* sendTo = dynamic_cast<CSendToWordDlg*>(&dialog);
            // A dialog other than the send-to dialog is cancelled too, yet it has already been
            // counted in dialogsRun.
            if (!sendTo || cancelDialog)
                return int32_t(tw::IDCANCEL);
            // The script runs after UpdateData, so the options it sets are not changed by that
            // call.
            sendTo->UpdateData(true);
            if (dialogRows)
                dialogRows(*sendTo);
            return int32_t(tw::IDOK);
        };
    }
    void TearDown() override
    {
        Shell().g_installDir = installDir;
    }

    // Sends the map to the chosen file (a new one in the test's folder when none is given); the file
    // written, empty when there is none.
    QString Export(QString chosen = {})
    {
        // The counter is shared with Document, so a test that builds one file and then exports
        // gets in1.docx and map2.docx and never the same name twice.
        if (chosen.isEmpty())
            chosen = folder.filePath(QStringLiteral("map%1.docx").arg(++files));
        // The answer has to be queued before the export starts, because the file is asked for
        // during the call.
        modal.fileAnswers.push_back(chosen);
        Interchange().ExportWord({});
        // The file may be written under another name than the chosen one, as old.doc becomes
        // old.docx, so the check looks for the converted path.
        const QString written = ModernExportPath(chosen);
        return QFileInfo::exists(written) ? written : QString();
    }
    void Import(const QString& path) { Interchange().ImportWord(path); }
    // A document of the test styles S1 "Normal" to S8 "Body" around the body XML.
    QString Document(const QByteArray& body, const QByteArray& relationships = {})
    {
        const QString path = folder.filePath(QStringLiteral("in%1.docx").arg(++files));
        const QStringList names = {QStringLiteral("Normal"),       QStringLiteral("Central Title"),
                                   QStringLiteral("Level 1"),      QStringLiteral("Level 2"),
                                   QStringLiteral("Level 3"),      QStringLiteral("Note Title"),
                                   QStringLiteral("Note Level 1"), QStringLiteral("Body")};
        // An EXPECT is used because a fatal assertion cannot return from a function that has a
        // result.
        EXPECT_TRUE(testsupport::WriteWordPackage(path, testsupport::WordStylesXml(names),
                                                  testsupport::WordDocumentXml(body), relationships));
        return path;
    }
    static std::vector<WordParagraph> Paragraphs(const QString& path)
    {
        OfficePackageReader package;
        EXPECT_TRUE(package.Open(path)) << path.toStdString();
        // Paragraphs that cannot be read give an empty list, so callers should assert the size
        // before they index.
        return ReadWordParagraphs(package).value_or(std::vector<WordParagraph>());
    }
    static QString Text(uint32_t id) { return tw::LoadResourceString(id).value_or(QString()); }

    // The topic of that text anywhere in the map, null when none.
    CTopic* Find(const char* utf8)
    {
        // The walk uses a stack, so the last root and the last children are looked at first. With
        // two topics of the same text, the later one among siblings is found.
        std::vector<CTopic*> pending = Roots(document);
        while (!pending.empty()) {
            CTopic* topic = pending.back();
            pending.pop_back();
            if (tw::FromAnsi(TextOf(topic)) == QString::fromUtf8(utf8))
                return topic;
            for (int32_t i = 0; i < topic->children.GetSize(); ++i)
                pending.push_back(topic->ChildAt(i));
        }
        return nullptr;
    }
    // An unknown text and a topic without children both give an empty list.
    std::vector<std::string> ChildTextsOf(const char* utf8)
    {
        std::vector<std::string> texts;
        if (CTopic* topic = Find(utf8))
            for (int32_t i = 0; i < topic->children.GetSize(); ++i)
                texts.push_back(tw::FromAnsi(TextOf(topic->ChildAt(i))).toStdString());
        return texts;
    }
    OutlineRow RowOf(const char* utf8)
    {
        std::vector<OutlineRow> rows;
        if (CTopic* topic = Find(utf8))
            AddRows(topic, rows);
        // AddRows collects the whole subtree, and its first row is the topic itself. An unknown
        // text gives a default row with depth 0.
        return rows.empty() ? OutlineRow{} : rows.front();
    }
    static bool GivePicture(CTopic* topic, const QImage& image)
    {
        // The picture belongs to this function until it is inserted into the topic's parts, so the
        // failing path has to delete it.
        auto* picture = new CPicturePart(topic->sheet ? topic->sheet->view : nullptr, topic);
        if (!picture->SetImage(std::make_unique<tw::RasterImage>(tw::RasterImage{image, tw::ImageRawFormat::Png}))) {
            delete picture;
            return false;
        }
        topic->parts.InsertAt(0, picture);
        return true;
    }

    QTemporaryDir folder;
    QString installDir;
    int files = 0;
    int dialogsRun = 0;
    bool cancelDialog = false;
    // When no script is set, the dialog is accepted with the options it came with.
    std::function<void(CSendToWordDlg&)> dialogRows;
};

} // namespace wordtest
