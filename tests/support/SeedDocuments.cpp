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

    CTopic* AddChild(CTopic* parent, tw::Rect r, const std::string& text, uint8_t lineShape)
    {
        auto* topic = new CTopic(&view, &sheet);
        auto* label = new CTextLabel(&view, topic);
        topic->parts.Add(label);
        label->SetText(text);
        label->editor.Bind(label, &label->format);
        label->editor.textRect = {r.left, r.top, r.left, r.top};
        label->rect = label->editor.MeasureText();
        label->SetBaseRect(label->rect.left, label->rect.top, label->rect.right, label->rect.bottom);
        topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
        topic->SetBaseRect(r.left, r.top, r.right, r.bottom);
        topic->CommitMove(1, 0);
        topic->parent = parent;
        topic->depth = uint16_t(parent->depth + 1);
        topic->branchLine.lineShape = lineShape;
        topic->branchLine.anchors[0] = ANCHOR_LEFT;
        topic->branchLine.anchors[1] = ANCHOR_RIGHT;
        parent->children.Add(topic);
        sheet.topics.Add(topic);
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
        const int32_t top = c.top - 80 + i * 60;
        CTopic* child = tree.AddChild(central, {c.right + 60, top, c.right + 140, top + 30},
                                      "child " + std::to_string(i), shapes[i]);
        tree.AddChild(child, {c.right + 180, top, c.right + 250, top + 30}, "\xB1\xBC\xB8\xB2", shapes[(i + 1) % 3]);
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
