#include "support/SeedDocuments.h"

#include "model/TextLabel.h"
#include "model/Topic.h"
#include "sheet/PresentationSlide.h"

#include <QBuffer>

namespace {

constexpr QSize kNoWindow{1, 1};

QByteArray SavedWhole(CMapSheet& sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    sheet.Save(buffer, CMapSheet::SAVE_WHOLE_MAP);
    return bytes;
}

// A sheet with a new map's central topic, bound to a view with its own document.
struct NewMap {
    NewMap()
    {
        InitTextFormatRecord(document.style.nodeFormat, 96);
        view.document = &document;
        sheet.AttachView(&view, 0, 0);
    }
    CTopic* Central() const { return sheet.topLevel.ItemAt<CTopic>(0); }

    // A child made as the program makes one, laid out by its parent, with the branch shape given.
    CTopic* AddChild(CTopic* parent, const std::string& text, uint8_t lineShape)
    {
        CTopic* topic = parent->AddChildWithText(text, nullptr);
        topic->branchLine.SetLineShape(lineShape, 1);
        return topic;
    }

    QByteArray Saved() { return SavedWhole(sheet); }

    DocumentFileData document;
    FakeMapView view{kNoWindow};
    CMapSheet sheet;
};

} // namespace

std::vector<SeedDocument> BuildSeedDocuments()
{
    std::vector<SeedDocument> seeds;
    seeds.push_back({"new-map", NewMap().Saved()});

    NewMap tree;
    CTopic* central = tree.Central();
    const tw::Rect c = central->rect;
    const uint8_t shapes[] = {LINE_CURVE, LINE_STRAIGHT, LINE_ELBOW};
    for (int i = 0; i < 3; ++i) {
        CTopic* child = tree.AddChild(central, "child " + std::to_string(i), shapes[i]);
        tree.AddChild(child, "\xB1\xBC\xB8\xB2", shapes[(i + 1) % 3]);
    }
    tree.document.infoStrings = {"title", "", "author", "dept", "about the map"};
    seeds.push_back({"tree", tree.Saved()});

    tree.sheet.topics.ItemAt<CTopic>(1)->SetExpanded(0);
    for (int32_t kind : {1, 2}) {
        auto* slide = new CPresentationSlide;
        slide->object = tree.sheet.topics.ItemAt<CMapObject>(kind);
        slide->slideKind = int16_t(kind);
        slide->viewRect = c;
        tree.sheet.slides.Add(slide);
    }
    seeds.push_back({"collapsed-with-slides", tree.Saved()});
    return seeds;
}

OpenedDocument::OpenedDocument(QByteArray bytes)
{
    view.document = &document;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    result = sheet.Load(buffer, view, preview);
}

QByteArray OpenedDocument::Saved()
{
    return SavedWhole(sheet);
}

int32_t LoadDocumentBytes(const QByteArray& bytes)
{
    return OpenedDocument(bytes).result;
}
