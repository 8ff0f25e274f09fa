// A map built back from an HWP document: each paragraph's style number says whether it is a topic or
// a note and at which level, so that a document the HWP export wrote comes back as its map, with the
// topics' texts, notes and hyperlinks.
#include "interchange/DocumentInterchange.h"

#include "app/LoomworkDoc.h"
#include "interchange/HwpDocument.h"
#include "interchange/HwpInterchange.h"
#include "interchange/HwpOperations.h"
#include "model/CommandIds.h"
#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "platform/CheckedArray.h"
#include "platform/DesktopServices.h"
#include "platform/TextCodec.h"
#include "platform/WaitCursor.h"
#include "sheet/ObjectKinds.h"
#include "app/LoomworkApp.h"
#include "platform/ResourceStrings.h"

namespace {

constexpr uint32_t kTopicString = 61625;
// A paragraph in the styles 0 or 1 is no topic: the import ends as an improper argument would.
constexpr char kImproperArgument[] = "Encountered an improper argument.";

// The description of a hyperlink: the file name after the last '\' (when that is not the first
// character), else the whole location.
std::string LinkDescription(const std::string& location)
{
    const size_t slash = location.rfind('\\');
    return slash != std::string::npos && slash > 0 ? location.substr(slash + 1) : location;
}

void AttachLinks(CTopic& topic, const QString& links)
{
    for (const QString& line : links.split(QStringLiteral("\r\n"))) {
        if (line.isEmpty())
            break;
        const std::string location = tw::ToAnsi(line);
        HyperlinkEntry entry;
        entry.SetLocation(location);
        entry.SetDescription(LinkDescription(location));
        topic.links.push_back(entry);
    }
    if (!topic.links.empty())
        topic.UpdateHyperlinkIndicator();
}

} // namespace

bool CDocumentInterchange::CanRunHwp()
{
    // The HWP document is written and read by the program itself.
    return true;
}

int32_t CDocumentInterchange::ReadHwpParagraphs(std::vector<CTopic*>& levelChain, const CHwpDocument& hwpDocument)
{
    MapViewServices* view = document->sheet.view;
    const QStringList fieldCommands = hwpDocument.HyperlinkCommands();
    for (const HwpParagraph& paragraph : hwpDocument.Paragraphs()) {
        const hwp::ParagraphLevel place = hwp::LevelOfStyle(paragraph.style);
        QString pending = paragraph.Text();
        const auto level = size_t(place.level);
        if (place.note) {
            if (level >= levelChain.size())
                return 0;
            CTopic& topic = *levelChain[level];
            const bool wasEmpty = topic.note.empty();
            // The note's paragraphs are joined by line breaks, so a note comes back as it went out.
            if (!wasEmpty)
                topic.note += "\r\n";
            topic.note += tw::ToAnsi(pending);
            if (wasEmpty)
                topic.UpdateNoteIndicator();
        } else {
            pending.remove(QStringLiteral("\r\n"));
            if (pending.isEmpty())
                continue;
            const QString links = hwp::ReadHyperlinks(fieldCommands, pending);
            CTopic* made = nullptr;
            if (place.level == 0) {
                if (document->GetTitle().isEmpty())
                    document->SetTitle(pending.isEmpty() ? tw::ResourceText(kTopicString) : pending);
                made = AddImportedRoot(tw::ToAnsi(pending));
                if (!made)
                    return 0;
                if (levelChain.empty())
                    levelChain.push_back(made);
                else
                    levelChain[0] = made;
            } else if (place.level > 0) {
                if (levelChain.size() < level)
                    return 0;
                made = levelChain[level - 1]->AddChildWithText(tw::ToAnsi(pending), nullptr);
                if (!made)
                    return 0;
                if (levelChain.size() <= level)
                    levelChain.push_back(made);
                else
                    levelChain[level] = made;
            } else {
                throw tw::InvalidArgument(kImproperArgument);
            }
            AttachLinks(*made, links);
        }
        GrowCanvasAroundNewest();
        if (view) {
            view->Redraw();
            view->SendCommand(ID_FIT_TO_WINDOW);
        }
    }
    return 1;
}

void CDocumentInterchange::ImportHwp(const QString& path)
{
    // Both of the word processor's roads read a document alike, so the import has one.
    QWidget* main = AppMainWindow();
    tw::WaitCursor wait;
    std::vector<CTopic*> levelChain;
    try {
        document->sheet.DeleteContents();
        CHwpDocument hwpDocument;
        if (!hwpDocument.Open(path) || !ReadHwpParagraphs(levelChain, hwpDocument)) {
            wait.End();
            tw::Modal().MessageBox(main, tw::ResourceText(hwp::kImportFailedString), tw::ResourceText(hwp::kProductNameString),
                                   tw::MB_OK);
            CloseNewDocument();
            return;
        }
        wait.End();
        PlaceNewestRoot();
        GrowCanvasAroundNewest();
    } catch (const std::exception& error) {
        wait.End();
        tw::Modal().MessageBox(main, QString::fromLocal8Bit(error.what()), QString(), tw::MB_ICONERROR);
        CloseNewDocument();
        return;
    }
    if (document->sheet.topLevel.IsEmpty()) {
        tw::Modal().MessageBox(main, tw::ResourceText(hwp::kImportFailedString), QString(), tw::MB_ICONWARNING);
        CloseNewDocument();
        return;
    }
    ShowImportedMap();
}
