/*
 * Gives exports and imports their shared steps: writing a topic's picture to a temporary file,
 * converting line breaks, placing new root topics and copying a dialog's choices into members.
 * Pictures go into a temporary folder made on first use; each name written is kept in tempFiles
 * until RemoveTempFiles, which the destructor also runs, deletes files and folder, so returned
 * names hold no longer than that. AddImportedRoot first moves the latest root clear of the one
 * before it, then adds the new one to its right. Roots are counted from the end of the sheet's
 * top-level list, 0 being the newest.
 */
#include "interchange/DocumentInterchange.h"

#include "app/LoomworkDoc.h"
#include "dialogs/SendToWordDlg.h"
#include "model/MapViewServices.h"
#include "model/MetafilePart.h"
#include "model/PicturePart.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Beside the previous root, a new one keeps this gap.
constexpr int32_t kRootGap = 50;
constexpr int32_t kNoChildSkipped = -1;
// Numbered names stop somewhere: a folder that full gets no more pictures.
constexpr int kMaxNameNumber = 10000;

// from must not be empty, or the search would never run out. It resumes behind the inserted text,
// so a replacement that contains from is not replaced again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The first free name of "Plan_<mmss>.<ext>", then "Plan_<mmss>_00.<ext>", "_01" and so on.
QString FreePictureName(const QString& folder, const QString& time, const QString& extension)
{
    QString name = QStringLiteral("%1/Plan_%2.%3").arg(folder, time, extension);
    // At 34 minutes 56 seconds a metafile becomes Plan_3456.emf, then Plan_3456_00.emf and so on
    // up to Plan_3456_9999.emf; if that exists too, the result is empty.
    for (int number = 0; QFile::exists(name); ++number) {
        if (number >= kMaxNameNumber)
            return {};
        name = QStringLiteral("%1/Plan_%2_%3.%4").arg(folder, time).arg(number, 2, 10, QLatin1Char('0')).arg(extension);
    }
    return name;
}

tw::Rect TreeBox(const CTopic& root)
{
    tw::Rect box = root.rect;
    root.UnionChildSubtrees(box, kNoChildSkipped);
    return box;
}

} // namespace

CDocumentInterchange::CDocumentInterchange() = default;

CDocumentInterchange::~CDocumentInterchange()
{
    RemoveTempFiles();
}

QString CDocumentInterchange::TempFolder()
{
    if (!tempFolder_) {
        // A folder of the user's own (mode 0700), so nobody else can read or replace the pictures.
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/thoughtweaver-export-XXXXXX"));
        // A folder that could not be made is not kept, so the next call tries again.
        if (!folder->isValid())
            return {};
        tempFolder_ = std::move(folder);
    }
    return tempFolder_->path();
}

QString CDocumentInterchange::MakeTempPicture(CTopic* topic)
{
    return MakeTempPictureAt(topic, QTime::currentTime());
}

QString CDocumentInterchange::MakeTempPictureAt(CTopic* topic, const QTime& now)
{
    if (!topic)
        return {};
    auto* metafile = static_cast<CMetafilePart*>(topic->FindPart(KIND_METAFILE));
    auto* picture = static_cast<CPicturePart*>(topic->FindPart(KIND_PICTURE));
    if (!metafile && !picture)
        return {};
    const QString folder = TempFolder();
    if (folder.isEmpty())
        return {};
    const QString time = now.toString(QStringLiteral("mmss"));
    // A topic with both parts is exported as its metafile.
    QString name = FreePictureName(folder, time, metafile ? QStringLiteral("emf") : QStringLiteral("bmp"));
    if (name.isEmpty())
        return {};
    const int32_t written = metafile ? metafile->ExportToEmf(name) : picture->ExportToFile(name);
    if (!written) {
        // A failed export may leave part of a file, which RemoveTempFiles would not delete by name
        // because it is not in tempFiles yet.
        QFile::remove(name);
        return {};
    }
    tempFiles << name;
    return name;
}

void CDocumentInterchange::RemoveTempFiles()
{
    for (const QString& name : std::as_const(tempFiles))
        QFile::remove(name);
    tempFiles.clear();
    // The folder goes with whatever else an export left in it.
    tempFolder_.reset();
}

CTopic* CDocumentInterchange::FindRootTopic(int32_t n) const
{
    if (!document)
        return nullptr;
    for (int32_t i = 0;; ++i) {
        CMapObject* object = document->sheet.GetTopLevelTopicFromEnd(i);
        if (!object)
            return nullptr;
        auto* topic = static_cast<CTopic*>(object);
        // n counts down only at objects of depth 0, since && skips the decrement for the others.
        // With n = 1 the newest root is passed over and the one before it returned.
        if (topic->depth == 0 && n-- == 0)
            return topic;
    }
}

void CDocumentInterchange::PlaceNewestRoot()
{
    CTopic* previous = FindRootTopic(1);
    if (!previous)
        previous = FindRootTopic(0);
    if (!previous)
        return;
    const tw::Rect previousBox = TreeBox(*previous);
    CTopic* newest = FindRootTopic(0);
    const tw::Rect newestBox = TreeBox(*newest);
    // Puts the newest tree's left edge kRootGap beyond the previous tree's right edge: with edges
    // at 100 and 400, dx is 350 and the left edge lands on 450.
    int32_t dx = previousBox.right - newestBox.left + kRootGap;
    int32_t dy = 0;
    newest->MoveSubtreeBy(dx, dy);
}

void CDocumentInterchange::ToLineFeeds(std::string& text)
{
    ReplaceAll(text, "\r\n", "\n");
}

void CDocumentInterchange::ToCrLf(std::string& text)
{
    // Through a marker, so the breaks already made are not found again.
    static constexpr std::string_view kMarker = "[%=CRLF=%]";
    // The pair goes first, so that \r\n becomes one break and not two.
    ReplaceAll(text, "\r\n", kMarker);
    ReplaceAll(text, "\r", kMarker);
    ReplaceAll(text, "\n", kMarker);
    ReplaceAll(text, kMarker, "\r\n");
}

CTopic* CDocumentInterchange::AddImportedRoot(std::string_view text)
{
    CMapSheet& sheet = document->sheet;
    const tw::Size canvas = sheet.view ? sheet.view->GetCanvasSize()
                                       : tw::Size{CMapSheet::kDefaultCanvasWidth, CMapSheet::kDefaultCanvasHeight};
    int32_t x = canvas.cx / 2;
    if (!sheet.topLevel.IsEmpty()) {
        // The latest root is moved only now, when its box takes in the children it has gained
        // since it was added. The new root's centre then lies kRootStep beyond the right edge of
        // that root's own rectangle.
        PlaceNewestRoot();
        if (CTopic* newest = FindRootTopic(0))
            x = newest->rect.right + kRootStep;
    }
    const int32_t y = canvas.cy / 2;
    // The new root wears the document's default format, its default picture included.
    if (!sheet.AddRootTopic({x - kRootHalfWidth, y - kRootHalfHeight, x + kRootHalfWidth, y + kRootHalfHeight}, text))
        return nullptr;
    return static_cast<CTopic*>(sheet.GetTopLevelTopicFromEnd(0));
}

void CDocumentInterchange::GrowCanvasAroundNewest()
{
    CMapObject* newest = document->sheet.GetTopLevelTopicFromEnd(0);
    if (!newest)
        return;
    tw::Rect bounds = newest->GetRect();
    newest->UnionBounds(bounds);
    document->sheet.GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, nullptr);
}

void CDocumentInterchange::TakeSendOptions(const CSendToWordDlg& dialog)
{
    for (int32_t depth = 0; depth < kStyleLevels; ++depth) {
        levelStyles[size_t(depth)] = dialog.GetRowStyle(depth);
        noteStyles[size_t(depth)] = dialog.GetRowStyle(CSendToWordDlg::kNoteRow + depth);
    }
    includeLinks = dialog.includeLinks;
    includeNotes = dialog.includeNotes;
    includePictures = dialog.includePictures;
    runWhenDone = dialog.runWhenDone;
}
