/*
 * Builds small maps through the same calls the program uses and saves each one to bytes, and opens
 * such bytes again in a fresh document. NewMap ties a document, a view and a sheet together for
 * building; OpenedDocument does so for loading. A seed is a snapshot, so one map can be saved,
 * changed further and saved again as the next seed.
 */
#include "support/SeedDocuments.h"

#include "model/TextLabel.h"
#include "model/Topic.h"
#include "sheet/PresentationSlide.h"
#include "support/RelationLines.h"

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
    // The view must have its document before the sheet is attached to it. Central relies on the
    // attached sheet having a topic first in topLevel.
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

    CRelationLine* AddLine(uint8_t shape, CTopic* end0, uint8_t anchor0, CTopic* end1, uint8_t anchor1,
                           tw::Point free0 = {}, tw::Point free1 = {})
    {
        return AddRelationLine(sheet, shape, end0, anchor0, end1, anchor1, free0, free1);
    }

    QByteArray Saved() { return SavedWhole(sheet); }

    // The view holds a pointer to document. Members are destroyed in reverse order, so the sheet
    // goes first, then the view, and the document outlives both.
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
    // A copy of the rectangle as it is before any child is added; the slides below use it as their
    // view.
    const tw::Rect c = central->rect;
    const uint8_t shapes[] = {LINE_CURVE, LINE_STRAIGHT, LINE_ELBOW};
    for (int i = 0; i < 3; ++i) {
        CTopic* child = tree.AddChild(central, "child " + std::to_string(i), shapes[i]);
        // The grandchild takes the next shape in the list, wrapping round: the elbow child (i = 2)
        // gets a curved grandchild.
        tree.AddChild(child, "\xB1\xBC\xB8\xB2", shapes[(i + 1) % 3]);
    }
    tree.document.infoStrings = {"title", "", "author", "dept", "about the map"};
    seeds.push_back({"tree", tree.Saved()});

    // The tree already saved is changed in place, so this seed also holds the children and
    // information strings from above.
    tree.sheet.topics.ItemAt<CTopic>(1)->SetExpanded(0);
    for (int32_t kind : {1, 2}) {
        auto* slide = new CPresentationSlide;
        // The loop value serves both as the topic's index in the sheet's list and as the slide's
        // kind.
        slide->object = tree.sheet.topics.ItemAt<CMapObject>(kind);
        slide->slideKind = int16_t(kind);
        slide->viewRect = c;
        tree.sheet.slides.Add(slide);
    }
    seeds.push_back({"collapsed-with-slides", tree.Saved()});

    // Lines between topics, to free points and between free points; a topic hung from a line; a line
    // ending in a collapsed branch.
    NewMap lines;
    CTopic* hub = lines.Central();
    CTopic* left = lines.AddChild(hub, "left", LINE_CURVE);
    CTopic* right = lines.AddChild(hub, "right", LINE_STRAIGHT);
    CTopic* inner = lines.AddChild(right, "inner", LINE_ELBOW);
    const tw::Rect h = hub->rect;
    CRelationLine* between = lines.AddLine(LINE_ELBOW, left, ANCHOR_RIGHT, right, ANCHOR_TOP);
    between->arrowMode = CRelationLine::ARROW_BOTH;
    between->lineWidth = 3;
    // AddLine has already routed the line with its initial arrows and width, so the path is built
    // again after these change.
    between->BuildPath(CRelationLine::kBuild);
    CRelationLine* toPoint = lines.AddLine(LINE_CURVE, hub, ANCHOR_BOTTOM, nullptr, 0, {}, {h.left, h.bottom + 200});
    toPoint->dashStyle = 1;
    toPoint->SetControlPoint(CRelationLine::HANDLE_CONTROL1, h.left - 60, h.bottom + 90, 1);
    CRelationLine* loose = lines.AddLine(LINE_STRAIGHT, nullptr, 0, nullptr, 0, {h.left, h.top - 120},
                                         {h.right + 150, h.top - 40});
    loose->color = 0xFFCC2020;
    lines.sheet.AddRootTopic({h.left, h.top - 200, h.left + 60, h.top - 180}, "hung");
    // The new root topic is picked up as the last entry of the sheet's topic list, so nothing may
    // be added between these two lines.
    CTopic* hung = lines.sheet.topics.ItemAt<CTopic>(lines.sheet.topics.GetUpperBound());
    // The link is kept on both sides: the topic names its line, and the line lists the topic among
    // its attached objects.
    hung->connector = loose;
    loose->attached.Add(hung);
    lines.AddLine(LINE_CURVE, inner, ANCHOR_RIGHT, left, ANCHOR_BOTTOM);
    // Collapsed only now, after the line to its child inner has been connected and routed.
    right->SetExpanded(0);
    seeds.push_back({"lines", lines.Saved()});
    return seeds;
}

// Loads in the constructor, so result is final once the object exists. The bytes are taken by
// value because QBuffer needs an array it may modify, and the caller's array stays as it was.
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
