// The main window's tool bars driven as the user drives them: the format bar's boxes and colour buttons
// change the selected topics, the zoom box zooms, and a right click shows the menu of bars and panes.
#include "MapViewTestSupport.h"

#include "app/MainFrame.h"
#include "model/CommandIds.h"
#include "model/TextLabel.h"
#include "platform/CommandActions.h"
#include "platform/Fonts.h"
#include "shapes/NodeShape.h"
#include "ui/HColorMenuButton.h"
#include "ui/PHFormatToolBar.h"
#include "ui/PHViewToolBar.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace apptest {
namespace {

// Drives the bars through their own widgets and signals and checks what reaches the selected
// topic, the view or the status bar. Each test starts with one outlined topic selected and the
// commands updated. Choices made in a combo box are followed by an explicit emit, because setting
// the index in code does not raise the activated signal. Changes flow both ways: from a box or
// button to the topic, and from a newly selected topic back to the boxes.
class ToolBars : public MapViewFixture {
protected:
    // A failed assertion here keeps the test body from running, so the tests use topic and format
    // without checking them. The topic is selected before UpdateAll so that the commands are
    // updated for that selection.
    void SetUp() override
    {
        MapViewFixture::SetUp();
        topic = OutlinedChild("Budget");
        ASSERT_NE(topic, nullptr);
        Select({topic});
        Frame()->Actions().UpdateAll();
        format = Frame()->FormatToolBar();
        ASSERT_NE(format, nullptr);
    }

    CTopic* topic = nullptr;
    CPHFormatToolBar* format = nullptr;
};

TEST_F(ToolBars, FormatBarHoldsItsBoxesColourButtonsAndMenus)
{
    ASSERT_NE(format->FontCombo(), nullptr);
    ASSERT_NE(format->SizeCombo(), nullptr);
    EXPECT_EQ(format->SizeCombo()->count(), 17);
    // The boxes show the selected topic's font.
    EXPECT_EQ(format->SizeCombo()->currentText(), QString::number(topic->GetLabel()->editor.pointSize));
    EXPECT_EQ(format->PaletteEntryCount(), 40);
    for (const uint32_t id : {ID_TEXT_COLOR, ID_FILL_COLOR, ID_OUTLINE_COLOR, uint32_t(32882)})
        EXPECT_NE(format->ColorButton(id), nullptr) << id;
    for (const uint32_t id : {ID_OUTLINE_1, uint32_t(32900), uint32_t(33025), uint32_t(33038), uint32_t(33045)}) {
        auto* button = qobject_cast<QToolButton*>(format->ButtonWidget(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->menu()->actions().isEmpty()) << id;
    }
    // Korean faces come first, then the others by their bytes; no vertical-writing face.
    QStringList faces;
    for (int i = 0; i < format->FontCombo()->count(); ++i)
        faces << format->FontCombo()->itemText(i);
    ASSERT_FALSE(faces.isEmpty());
    EXPECT_TRUE(faces.contains(QStringLiteral("나눔고딕")));
    EXPECT_TRUE(faces.front().front().unicode() >= 0x80);
    // The box's own comparison is used, so this checks that the list obeys that order, not what
    // the order is.
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(), CPHFontComboButton::ComesBefore));
    EXPECT_FALSE(std::any_of(faces.begin(), faces.end(), [](const QString& f) { return f.contains(QLatin1Char('@')); }));

    // The six bars, for review.
    QImage picture(900, 6 * 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The block ends the painter before the image is saved. Bar i is drawn at height 40 * i,
        // so the sixth starts at 200 of the 240 pixels, and what lies beyond 900 pixels across is
        // cut off.
        QPainter painter(&picture);
        for (int i = 0; i < CMainFrame::kToolBarCount; ++i)
            painter.drawPixmap(0, i * 40, Frame()->ToolBar(i)->grab());
    }
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/tool-bars.png")));
}

TEST_F(ToolBars, RichButtonsAndTheColourPickerShowTheirCommandsPromptOnTheStatusBar)
{
    struct Case {
        QWidget* control;
        uint32_t id;
    };
    const Case cases[] = {{format->FontCombo(), 33000},
                          {format->SizeCombo(), 33001},
                          {format->ColorButton(ID_TEXT_COLOR), ID_TEXT_COLOR},
                          {format->ButtonWidget(ID_OUTLINE_1), ID_OUTLINE_1},
                          {Frame()->ViewToolBar()->ButtonWidget(32878), 32878}};
    for (const Case& c : cases) {
        ASSERT_NE(c.control, nullptr) << c.id;
        // Two empty strings would match in the next check, so the prompt must hold text first.
        EXPECT_FALSE(tw::CommandActions::Prompt(c.id).isEmpty()) << c.id;
        EXPECT_EQ(c.control->statusTip(), tw::CommandActions::Prompt(c.id)) << c.id;
    }
    // The pointer leaving an open colour picker puts its command's prompt on the frame's status bar.
    CHColorMenuButton* colour = format->ColorButton(ID_TEXT_COLOR);
    Frame()->statusBar()->clearMessage();
    colour->menu()->popup(colour->mapToGlobal(QPoint(0, colour->height())));
    auto* popup = qobject_cast<CHColorPopup*>(colour->menu());
    ASSERT_NE(popup, nullptr);
    QEvent leave(QEvent::Leave);
    // sendEvent delivers the event before it returns, so the message can be read at once and the
    // event can live on the stack.
    QCoreApplication::sendEvent(popup->Bar(), &leave);
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), tw::CommandActions::Prompt(ID_TEXT_COLOR));
    popup->Dismiss();
}

TEST_F(ToolBars, SizeBoxShowsListedSizesAndTypesOthers)
{
    format->SelectFontInCombos(QStringLiteral("나눔고딕"), 72);
    EXPECT_EQ(format->SizeCombo()->currentText(), QStringLiteral("72"));
    // Counted from 0 among the 17 sizes, so 72 is the last but one.
    EXPECT_EQ(format->SizeCombo()->currentIndex(), 15);
    EXPECT_EQ(format->FontCombo()->currentText(), QStringLiteral("나눔고딕"));
    format->SelectFontInCombos(QStringLiteral("나눔고딕"), 13);
    EXPECT_EQ(format->SizeCombo()->currentText(), QStringLiteral("13"));
}

TEST_F(ToolBars, FontBoxChangesTheSelectedTopicsFace)
{
    CPHFontComboButton* faces = format->FontCombo();
    // findText gives -1 for a face that is not in the list, and the check below then stops the
    // test.
    const int index = faces->findText(QStringLiteral("나눔명조"));
    ASSERT_GE(index, 0);
    faces->setCurrentIndex(index);
    emit faces->activated(index);
    EXPECT_EQ(tw::FaceOf(topic->GetLabel()->format.font), QStringLiteral("나눔명조"));
}

TEST_F(ToolBars, BoxesFollowTheSelectedTopicsFont)
{
    CPHFontComboButton* faces = format->FontCombo();
    QComboBox* sizes = format->SizeCombo();
    // Each topic is given a listed face and a size through the boxes.
    const auto giveFont = [&](CTopic* to, const QString& face, const QString& size) {
        Select({to});
        const int index = faces->findText(face);
        // A failed ASSERT leaves only this lambda; the test itself goes on with the next call.
        ASSERT_GE(index, 0);
        faces->setCurrentIndex(index);
        emit faces->activated(index);
        sizes->setEditText(size);
        // setEditText leaves the current index alone, so the index sent need not be the row of the
        // typed size. The point size checked next shows that the text is what counts.
        emit sizes->activated(sizes->currentIndex());
        EXPECT_EQ(to->GetLabel()->editor.pointSize, size.toInt());
    };
    giveFont(root, QStringLiteral("나눔고딕"), QStringLiteral("72"));
    giveFont(topic, QStringLiteral("나눔명조"), QStringLiteral("13"));

    // The boxes still show 13 and the other face from the last call, so both have to change here.
    Select({root});
    EXPECT_EQ(faces->currentText(), QStringLiteral("나눔고딕"));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("72"));
    Select({topic});
    EXPECT_EQ(faces->currentText(), QStringLiteral("나눔명조"));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("13"));
}

TEST_F(ToolBars, ColourButtonFillsTheSelectedTopic)
{
    CHColorMenuButton* fill = format->ColorButton(ID_FILL_COLOR);
    ASSERT_NE(fill, nullptr);
    fill->menu()->popup(fill->mapToGlobal(QPoint(0, fill->height())));
    auto* popup = qobject_cast<CHColorPopup*>(fill->menu());
    auto* bar = qobject_cast<CHColorBar*>(popup->Bar());
    ASSERT_NE(bar, nullptr);
    const tw::ColorRef skyBlue = tw::MakeColorRef(0, 204, 255);
    int cell = -1;
    // Text rows and cells marked lastCustom are passed over even if their colour matches. If
    // several cells match, the last one is kept; -1 means none.
    for (size_t i = 0; i < bar->Cells().size(); ++i)
        if (!bar->Cells()[i].IsTextRow() && !bar->Cells()[i].lastCustom && bar->Cells()[i].color == skyBlue)
            cell = int(i);
    ASSERT_GE(cell, 0);
    EXPECT_TRUE(bar->OnSendCommand(cell));
    EXPECT_EQ(topic->GetNodeShape()->fillColor, skyBlue);
    ASSERT_TRUE(Run(ID_UNDO));
    // The topic has to lose the colour here, or the click below would prove nothing.
    EXPECT_NE(topic->GetNodeShape()->fillColor, skyBlue);
    // The button's left part applies the same colour again.
    fill->click();
    EXPECT_EQ(topic->GetNodeShape()->fillColor, skyBlue);
}

TEST_F(ToolBars, ZoomBoxZoomsTheView)
{
    QComboBox* zoom = Frame()->ViewToolBar()->ZoomBox();
    ASSERT_NE(zoom, nullptr);
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
    emit zoom->activated(zoom->currentIndex());
    EXPECT_EQ(view->GetZoomX(), 200);
    // A reset of the bar makes the box anew with its first choice, which the view takes.
    constexpr uint32_t kViewBarLayout = 234;
    const std::optional<tw::ToolBarLayout> layout = tw::CurrentResourceModule()->ToolBar(kViewBarLayout);
    ASSERT_TRUE(layout);
    Frame()->ViewToolBar()->LoadButtons(*layout);
    // LoadButtons replaces the box, so the pointer taken above is out of date and has to be
    // fetched again.
    zoom = Frame()->ViewToolBar()->ZoomBox();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(CLoomworkView::ParseZoomBoxText(zoom->currentText()), 100);
    // The view stood at 200 before the reset, so 100 shows that it followed the new box.
    EXPECT_EQ(view->GetZoomX(), 100);
    auto* level = qobject_cast<QToolButton*>(Frame()->ViewToolBar()->ButtonWidget(ID_SHOW_ONE_LEVEL));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->menu()->actions().size(), 2);
}

TEST_F(ToolBars, RightClickOnARichBarShowsTheBarsMenu)
{
    auto* bar = qobject_cast<CPHToolBar*>(Frame()->ToolBar(CMainFrame::kNodeToolBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->ButtonWidget(32887), nullptr);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), bar->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(bar, &click);
    QMenu* menu = bar->ContextMenu();
    ASSERT_NE(menu, nullptr);
    QList<uint32_t> commands;
    // Entries without data, such as separators, carry no command id and are left out.
    for (QAction* item : menu->actions())
        if (item->data().isValid())
            commands << item->data().toUInt();
    // Only the first seven ids and their order are fixed; further entries may follow. A shorter
    // menu fails, as mid then returns fewer.
    EXPECT_EQ(commands.mid(0, 7), (QList<uint32_t>{59392, 33254, 33255, 32832, 32833, 32835, 101}));
    menu->close();
    // The standard bar is a plain bar: no such menu.
    EXPECT_EQ(qobject_cast<CPHToolBar*>(Frame()->ToolBar(0)), nullptr);
}

} // namespace
} // namespace apptest
