#pragma once
// A map document shown in its child frame and map view, without the main window: the view's own
// behaviour driven with simulated input.
#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/DesktopServices.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace viewtest {

// File choosers and boxes answered by the test.
class AnsweringModal : public tw::ModalServices {
public:
    int32_t MessageBox(QWidget*, const QString& text, const QString&, uint32_t) override
    {
        boxes.push_back(text);
        return 1;
    }
    std::optional<QString> ChooseFile(QWidget*, const tw::FileChoice& choice) override
    {
        choices.push_back(choice);
        return fileAnswer;
    }
    int32_t RunDialog(QDialog&) override { return 2; }

    std::vector<QString> boxes;
    std::vector<tw::FileChoice> choices;
    std::optional<QString> fileAnswer;
};

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Program().Reset();
        Shell().Reset();
        tw::SetModalServices(&modal);
        document = std::make_unique<CLoomworkDoc>();
        document->OnNewDocument();
        frame = std::make_unique<CChildFrame>(document.get());
        frame->resize(800, 600);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        view = frame->GetMapView() ? frame->GetMapView() : document->FindMapView();
        ASSERT_NE(view, nullptr);
        view->OnInitialUpdate();
        view->setFocus();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        frame.reset();
        document.reset();
        QApplication::processEvents();
        tw::SetModalServices(nullptr);
        Program().Reset();
        Shell().Reset();
    }

    CMapSheet& Sheet() { return document->sheet; }
    CTopic* Root() { return static_cast<CTopic*>(Sheet().GetRootTopic(0)); }
    static std::string TextOf(const CTopic* topic)
    {
        const CTextLabel* label = topic ? topic->GetLabel() : nullptr;
        return label ? label->GetText() : std::string();
    }
    // A child of the topic with that text, laid out as the program lays out new children.
    CTopic* AddChild(CTopic* parent, const std::string& text)
    {
        CTopic* child = parent->AddChildWithText(text, nullptr);
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        return child;
    }
    // The client point of a map point.
    QPoint ClientOf(tw::Point map) const
    {
        view->MapPointToClient(map);
        return {map.x, map.y};
    }
    QPoint CentreOf(const CMapObject* object) const { return ClientOf(object->rect.CenterPoint()); }
    bool IsSelected(const CMapObject* object) { return Sheet().selection.Find(object) >= 0; }

    AnsweringModal modal;
    std::unique_ptr<CLoomworkDoc> document;
    std::unique_ptr<CChildFrame> frame;
    CLoomworkView* view = nullptr;
};

} // namespace viewtest
