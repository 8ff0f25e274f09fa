/*
 * Starts the program with one new map and gives tests short ways to select objects and make
 * topics. SetUp() finds the view and sheet through the document and the root through the sheet, so
 * that order matters.
 */
#include "MapViewTestSupport.h"

#include "ui/LabelEditWindow.h"
#include "model/TextLabel.h"
#include "platform/CommandActions.h"
#include "shapes/NodeShape.h"

#include <QTest>

namespace apptest {

void MapViewFixture::SetUp()
{
    AppFixture::SetUp();
    Install();
    PrepareInstallation();
    ASSERT_TRUE(Start());
    Frame()->resize(1024, 768);
    Frame()->show();
    document = Frame()->NewMap();
    ASSERT_NE(document, nullptr);
    view = document->FindMapView();
    ASSERT_NE(view, nullptr);
    sheet = &document->sheet;
    root = static_cast<CTopic*>(sheet->GetRootTopic(0));
    ASSERT_NE(root, nullptr);
}

void MapViewFixture::TearDown()
{
    // The mode is a global that would otherwise carry over into the next test.
    Program().g_presentationMode = 0;
    AppFixture::TearDown();
}

void MapViewFixture::Select(std::initializer_list<CMapObject*> objects)
{
    sheet->ClearSelection();
    for (CMapObject* object : objects) {
        // A selection is held twice, in the object and in the sheet's list, so both are set.
        object->Select(1, 0, 0);
        sheet->selection.Add(object);
    }
    view->UpdateCommandState();
}

CTopic* MapViewFixture::InsertWithText(uint32_t id, const char* text)
{
    if (!Run(id) || !Program().g_editingLabel)
        return nullptr;
    CLabelEditWindow* editor = EditWindowOf(Program().g_editingLabel->editor);
    if (!editor)
        return nullptr;
    // The topic is fetched before the commit ends the edit that leads to it.
    auto* created = static_cast<CTopic*>(Program().g_editingLabel->OwnerTopic());
    QTest::keyClicks(editor, QString::fromUtf8(text));
    sheet->CommitTextEditing();
    return created;
}

CTopic* MapViewFixture::OutlinedChild(const char* text)
{
    CTopic* child = root->AddChildWithText(text, nullptr);
    // A shape from the default style is kept; an added one requires a new layout.
    if (child && !child->GetNodeShape()) {
        child->parts.InsertAt(0, child->CreateShape(SHAPE_ROUND_RECT));
        child->LayoutRect(child->rect);
    }
    return child;
}

CTopic* MapViewFixture::FreeTopic(tw::Rect r, const char* text)
{
    auto* topic = new CTopic(view, sheet);
    EXPECT_EQ(topic->InitFromDefaultStyle(r, text), 1);
    sheet->topics.Add(topic);
    // Having no parent, a free topic is listed as top level as well as among all topics.
    sheet->topLevel.Add(topic);
    return topic;
}

QPoint MapViewFixture::ClientCentre(const CLoomworkView* in, const CMapObject* object)
{
    tw::Point p = object->rect.CenterPoint();
    in->MapPointToClient(p);
    return {p.x, p.y};
}

} // namespace apptest
