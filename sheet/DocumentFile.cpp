// Writing and reading document files: the header, the object records, the information strings, the
// default style, the print and schedule blocks and the presentation slides, in that order.
#include "model/MapObject.h"
#include "model/CommandIds.h"
#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/ReadForest.h"
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "platform/ScreenMetrics.h"
#include "sheet/DocumentFileData.h"
#include "sheet/MapSheet.h"
#include "sheet/PresentationSlide.h"

#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int16_t kEndTag = 0;
// The reader resets an unreadable default topic format for this resolution.
constexpr int32_t kReaderResolution = 72;

int64_t BytesLeft(tw::BinaryReader& in)
{
    return in.Size() - in.Position();
}

} // namespace

int32_t CMapSheet::Save(QIODevice& file, int32_t mode)
{
    DocumentFileData* document = view ? view->GetDocumentFile() : nullptr;
    if (!document)
        return 0;
    CDocFileHeader& header = document->header;
    header.size = CDocFileHeader::kSize;
    header.StampSignature();
    header.version = CDocFileHeader::kVersion;
    header.subVersion = CDocFileHeader::kSubVersion;
    header.formatVersion = 0;
    header.reserved40 = 0;
    const tw::Size canvas = view->GetCanvasSize();
    header.canvasWidth = canvas.cx;
    header.canvasHeight = canvas.cy;
    header.moveLocked = view->IsMoveLocked() ? 1 : 0;

    tw::BinaryWriter out(file, tw::BinaryWriter::kWriteInBlocks);
    if (!header.Write(out) || !WriteObjects(out, mode) || !out.WriteI16(kEndTag))
        return 0;
    if (!out.WriteU16(DocumentFileData::kInfoStringCount))
        return 0;
    for (const std::string& text : document->infoStrings)
        if (!out.WriteU32(uint32_t(text.size())) || !out.WriteBytes(text))
            return 0;
    if (!document->style.Write(out) || !out.Write(document->printBlock.data(), DocumentFileData::kPrintBlockSize) ||
        !document->scheduleView.Write(out))
        return 0;

    wholeMapSlide.values[CPresentationSlide::kCountValue] = slides.GetSize();
    SlideFileRecord record;
    SlideToFileRecord(record, wholeMapSlide);
    if (!record.Write(out))
        return 0;
    // A slide whose object has left the sheet is written all the same; reading drops it.
    for (int32_t i = 0; i < slides.GetSize(); ++i) {
        SlideToFileRecord(record, *slides.ItemAt<CPresentationSlide>(i));
        if (!record.Write(out))
            return 0;
    }
    return out.Flush() ? 1 : 0;
}

int32_t CMapSheet::WriteObjects(tw::BinaryWriter& out, int32_t mode)
{
    for (int32_t i = 0; i < topics.GetSize(); ++i) {
        auto* topic = topics.ItemAt<CMapObject>(i);
        if (!topic)
            continue;
        if (mode != SAVE_ROOT_TOPICS) {
            if (!topic->WriteRecord(out))
                return 0;
            continue;
        }
        if (topic->GetParentTopic())
            continue;
        // Central topics stored alone start their branch colours at the first palette colour.
        const int32_t colorIndex = topic->TakeBranchColorIndex();
        topic->SetBranchColorIndex(0);
        const int32_t written = topic->WriteRecord(out);
        topic->SetBranchColorIndex(colorIndex);
        if (!written)
            return 0;
    }
    if (mode == SAVE_WHOLE_MAP)
        for (int32_t i = 0; i < lines.GetSize(); ++i)
            if (auto* line = lines.ItemAt<CMapObject>(i); line && !line->WriteRecord(out))
                return 0;
    return 1;
}

int32_t CMapSheet::SaveToFile(const QString& path, int32_t mode)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    if (!Save(file, mode)) {
        file.cancelWriting();
        return 0;
    }
    return file.commit() ? 1 : 0;
}

int32_t CMapSheet::Load(QIODevice& file, MapViewServices& window, DocumentFileData& preview)
{
    Program().g_loadingHeader = nullptr;
    loadedOlderFormat = 0;
    DocumentFileData* document = window.GetDocumentFile();
    DocumentFileData& owner = document ? *document : preview;

    tw::BinaryReader in(file, tw::BinaryReader::kReadInBlocks);
    if (ReadHeader(in, owner.header) == 0 && owner.header.formatVersion == CDocFileHeader::kOlderFormatVersion)
        return LoadV1(file, window, owner);
    if (const int32_t refused = OpenHeader(in, window, owner.header, 0))
        return refused;
    return ReadMapBody(in, window, owner);
}

int32_t CMapSheet::OpenHeader(tw::BinaryReader& in, MapViewServices& window, CDocFileHeader& header,
                              int32_t formatVersion)
{
    int32_t refused = in.Seek(0) ? ReadHeader(in, header) : kLoadNotADocument;
    if (!refused && header.formatVersion != formatVersion)
        refused = kLoadWrongVersion;
    if (refused) {
        AttachLoadedView(window);
        return refused;
    }
    window.UpdateScreenDpi();
    window.SetCanvasSize(header.canvasWidth, header.canvasHeight);
    AttachLoadedView(window);
    return 0;
}

int32_t CMapSheet::ReadMapBody(tw::BinaryReader& in, MapViewServices& window, DocumentFileData& owner)
{
    const bool olderFormat = owner.header.formatVersion == CDocFileHeader::kOlderFormatVersion;
    // After a damaged object record the trailer cannot be found: it is skipped, and the owner keeps
    // its strings, style and blocks. Memory running out while reading is damage like any other: the map
    // keeps what was read.
    bool objectsRead = false;
    bool linksIntact = false;
    try {
        objectsRead = ReadObjects(in) != 0;
        // Links that would index out of the lists or close a loop are left out and the map counts as
        // damaged.
        linksIntact = ResolveObjectLinks() != 0;
        if (objectsRead) {
            if (const int32_t damaged = olderFormat ? ReadTrailerV1(in, owner) : ReadTrailer(in, owner))
                return damaged;
        } else if (!olderFormat) {
            // The owner's style may be a new document's, whose topic format only a new map's view sets:
            // topics added to what was read take the format the reader gives a map without one. An
            // older document's style came before its objects.
            InitTextFormatRecord(owner.style.nodeFormat, kReaderResolution);
        }
    } catch (const std::bad_alloc&) {
        RemoveNullEntries();
        return kLoadDamaged;
    }
    RemoveNullEntries();
    if (window.GetDocumentFile()) {
        window.UpdateBackBuffer(tw::Rect{}, kBufferStaysInPlace, kRepaintWindow);
        if (owner.IsSchedulePaneShown() && Program().g_presentationMode == 0)
            window.PostFrameCommand(ID_SCHEDULE_PANE);
    }
    // Objects were dropped: say so, so that the map read so far does not pass for the whole document.
    return objectsRead && linksIntact ? 0 : kLoadDamaged;
}

int32_t CMapSheet::ReadHeader(tw::BinaryReader& in, CDocFileHeader& header)
{
    int32_t storedSize = 0;
    if (!in.ReadI32(storedSize))
        return kLoadNotADocument;
    if (storedSize < 0 || storedSize >= in.Size() || !in.Seek(0))
        return kLoadNotADocument;
    // A header stored larger than ours is read up to our size; the bytes after that are skipped.
    const int32_t count = std::min(storedSize, CDocFileHeader::kSize);
    std::array<char, CDocFileHeader::kSize> bytes = {};
    if (in.Read(bytes.data(), count) != count || in.Skip(storedSize - count) != storedSize - count)
        return kLoadNotADocument;
    header.size = storedSize;
    header.FromBytes(bytes.data(), count);
    return header.HasKnownSignature() ? 0 : kLoadNotADocument;
}

int32_t CMapSheet::ReadObjects(tw::BinaryReader& in)
{
    const int64_t length = in.Size();
    while (in.Position() < length) {
        int16_t tag = kEndTag;
        if (!in.ReadI16(tag))
            return 0;
        if (tag == KIND_RELATION_LINE) {
            if (!ReadLineRecord(in))
                return 0;
            continue;
        }
        if (tag != KIND_TOPIC)
            return 1; // the end tag ends the objects, and so does a tag that names no object
        auto* topic = new (std::nothrow) CTopic(view, this);
        if (!topic)
            return 0;
        int32_t read = 0;
        try {
            read = topic->ReadRecord(in);
        } catch (const std::bad_alloc&) {
            read = 0;
        }
        if (!read) {
            topics.Remove(topic);
            delete topic;
            return 0;
        }
        if (read == CTopic::kReadRepeated)
            delete topic; // a group member read with its group already
    }
    return 1;
}

int32_t CMapSheet::ReadLineRecord(tw::BinaryReader& in)
{
    auto* line = new (std::nothrow) CRelationLine(view, this);
    if (!line)
        return 0;
    int32_t read = 0;
    try {
        read = line->ReadRecord(in);
    } catch (const std::bad_alloc&) {
        read = 0;
    }
    // Every line takes many bytes of its file, so a position as large as the file is damage, and growing
    // a list to it would only allocate.
    const int32_t lineIndex = line->GetSavedListIndex(0);
    const int32_t topLevelIndex = line->GetSavedListIndex(1);
    const int64_t size = in.Size();
    if (read != 1 || lineIndex < 0 || lineIndex >= size || topLevelIndex >= size) {
        delete line;
        return 0;
    }
    lines.PutAt(lineIndex, line);
    if (topLevelIndex >= 0)
        topLevel.PutAt(topLevelIndex, line);
    return 1;
}

int32_t CMapSheet::ResolveObjectLinks()
{
    int32_t intact = 1;
    ReadForest forest;
    for (void* entry : topics)
        if (auto* topic = static_cast<CTopic*>(entry); topic && !topic->ResolveLinks(forest))
            intact = 0;
    // Siblings joined their lists in the order of the topic list; their stored positions order them.
    CTopic::OrderReadSiblings(topLevel);
    for (void* entry : topics)
        if (auto* topic = static_cast<CTopic*>(entry))
            CTopic::OrderReadSiblings(topic->children);
    for (void* entry : topics)
        if (auto* topic = static_cast<CTopic*>(entry))
            topic->branchLine.RebuildPath();
    for (void* entry : lines)
        if (auto* line = static_cast<CRelationLine*>(entry); line && !line->ResolveEndLinks())
            intact = 0;
    return intact;
}

int32_t CMapSheet::ReadTrailer(tw::BinaryReader& in, DocumentFileData& owner)
{
    uint16_t stringCount = 0;
    in.ReadU16(stringCount); // a count cut short counts as no strings
    for (int32_t i = 0; i < stringCount; ++i) {
        uint32_t length = 0;
        if (!in.ReadU32(length))
            return kLoadDamaged;
        if (length == 0)
            continue;
        std::string text;
        if (length > BytesLeft(in) || !in.ReadBytes(text, length))
            return kLoadDamaged;
        // Strings beyond the five the document holds are read past.
        if (i < DocumentFileData::kInfoStringCount)
            owner.infoStrings[size_t(i)] = text.substr(0, text.find('\0'));
    }

    const int64_t styleStart = in.Position();
    int32_t styleSize = 0;
    if (!in.ReadI32(styleSize) || !in.Seek(styleStart))
        return kLoadDamaged;
    if (styleSize == CStyleRecord::kSize) {
        if (!owner.style.Read(in))
            return kLoadDamaged;
    } else {
        // A style record of another size is passed over, counted from its size field; the document keeps
        // its own, with the default topic format reset.
        if (styleSize < 0 || styleSize > BytesLeft(in) || !in.Seek(styleStart + styleSize))
            return kLoadDamaged;
        InitTextFormatRecord(owner.style.nodeFormat, kReaderResolution);
    }
    if (in.Read(owner.printBlock.data(), DocumentFileData::kPrintBlockSize) != DocumentFileData::kPrintBlockSize ||
        !owner.scheduleView.Read(in))
        return kLoadDamaged;
    ReadSlides(in);
    return 0;
}

void CMapSheet::ReadSlides(tw::BinaryReader& in)
{
    // A whole-map record cut short is taken as far as it goes.
    SlideFileRecord record;
    record.Read(in);
    SlideFromFileRecord(wholeMapSlide, record);
    const int32_t count = record.values[CPresentationSlide::kCountValue];
    // The slides read before a record cut short stay.
    for (int32_t i = 0; i < count && record.Read(in); ++i) {
        auto slide = std::make_unique<CPresentationSlide>();
        if (SlideFromFileRecord(*slide, record))
            slides.Add(slide.release());
    }
}

void CMapSheet::AttachLoadedView(MapViewServices& window)
{
    view = &window;
    DocumentFileData* document = window.GetDocumentFile();
    if (document && document->header.screenWidth == 0) {
        const tw::Size screen = tw::PrimaryScreenSize();
        document->header.screenWidth = screen.cx;
        document->header.screenHeight = screen.cy;
    }
}

void CMapSheet::RemoveNullEntries()
{
    for (CObjectList* list : {&topics, &lines, &topLevel}) {
        if (std::find(list->begin(), list->end(), nullptr) == list->end())
            continue;
        // Rebuilt in one pass: a list padded far past its entries is not shifted once per gap.
        const std::vector<void*> kept(list->begin(), list->end());
        list->RemoveAll();
        for (void* entry : kept)
            if (entry)
                list->Add(entry);
    }
}
