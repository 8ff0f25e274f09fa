// The colour pickers torn off into tool bars of the main window, and the bars' buttons kept from one
// start to the next: a torn-off picker colours the map, and the program closed and started again brings
// back the torn-off bars and the customised buttons, until a reset puts a bar's own buttons back.
#include "MapViewTestSupport.h"

#include "app/MainFrame.h"
#include "app/ToolBarCustomizeDlg.h"
#include "model/CommandIds.h"
#include "platform/AppProfile.h"
#include "platform/CommandActions.h"
#include "shapes/NodeShape.h"
#include "ui/HColorBar.h"
#include "ui/HColorMenuButton.h"
#include "ui/PHFormatToolBar.h"
#include "ui/PHToolBarState.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

namespace apptest {
namespace {

constexpr uint32_t kStandardBarLayout = 128;
constexpr int kStandardBar = 0;

// Drops the button's picker down and clicks the strip above its cells; the new bar.
CHColorBar* TearOff(CMainFrame& frame, CHColorMenuButton& button)
{
    button.menu()->popup(button.mapToGlobal(QPoint(0, button.height())));
    auto* popup = qobject_cast<CHColorPopup*>(button.menu());
    if (!popup || !popup->TearOffHandle())
        return nullptr;
    const size_t before = frame.TornOffBars().size();
    // The release on the strip tears the picker off, as a click or the end of a drag does.
    const QPointF at(2, 2);
    QMouseEvent release(QEvent::MouseButtonRelease, at, popup->TearOffHandle()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(popup->TearOffHandle(), &release);
    const std::vector<CHColorBar*> bars = frame.TornOffBars();
    return bars.size() == before + 1 ? bars.back() : nullptr;
}

QToolBar* HostOf(const CHColorBar* bar)
{
    return qobject_cast<QToolBar*>(bar->parentWidget());
}

void SavePicture(QWidget& widget, const QString& name)
{
    EXPECT_TRUE(widget.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/%1.png").arg(name)));
}

// The commands on a bar, in order, as the saved state holds them.
std::vector<uint32_t> Commands(const QToolBar& bar)
{
    std::vector<uint32_t> commands;
    for (const SavedToolBarButton& button : ReadToolBarButtons(SaveToolBarButtons(bar)).value_or(std::vector<SavedToolBarButton>()))
        commands.push_back(button.command);
    return commands;
}

std::vector<uint32_t> ResourceCommands(uint32_t layout)
{
    return tw::CurrentResourceModule()->ToolBar(layout).value_or(tw::ToolBarLayout()).commands;
}

class TornOffPicker : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        topic = OutlinedChild("Budget");
        ASSERT_NE(topic, nullptr);
        Select({topic});
        Frame()->Actions().UpdateAll();
    }

    CTopic* topic = nullptr;
};

TEST_F(TornOffPicker, ATornOffPickerFloatsDocksAndColoursTheSelectedTopic)
{
    CHColorMenuButton* fill = Frame()->FormatToolBar()->ColorButton(ID_FILL_COLOR);
    ASSERT_NE(fill, nullptr);
    CHColorBar* bar = TearOff(*Frame(), *fill);
    ASSERT_NE(bar, nullptr);
    QToolBar* host = HostOf(bar);
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(fill->menu()->isVisible());
    EXPECT_TRUE(host->isFloating());
    EXPECT_EQ(host->windowTitle(), QStringLiteral("Background Color..."));
    EXPECT_EQ(host->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_EQ(bar->CommandId(), ID_FILL_COLOR);
    EXPECT_EQ(bar->Columns(), CPHFormatToolBar::kColorColumns);
    EXPECT_TRUE(bar->LastEnabled());
    SavePicture(*host, QStringLiteral("torn-off-bar-floating"));

    // Docked as a drag onto the side docks it.
    Frame()->addToolBar(Qt::LeftToolBarArea, host);
    host->show();
    EXPECT_FALSE(host->isFloating());
    EXPECT_EQ(bar->DockedOrientation(), Qt::Vertical);
    SavePicture(*Frame(), QStringLiteral("torn-off-bar-docked"));

    const tw::ColorRef skyBlue = tw::MakeColorRef(0, 204, 255);
    int cell = -1;
    for (size_t i = 0; i < bar->Cells().size(); ++i)
        if (!bar->Cells()[i].IsTextRow() && !bar->Cells()[i].lastCustom && bar->Cells()[i].color == skyBlue)
            cell = int(i);
    ASSERT_GE(cell, 0);
    EXPECT_TRUE(bar->OnSendCommand(cell));
    EXPECT_EQ(topic->GetNodeShape()->fillColor, skyBlue);
    EXPECT_EQ(fill->Color(), skyBlue);
    EXPECT_EQ(CHColorMenuButton::GetColorByCmdID(ID_FILL_COLOR), skyBlue);
    // One command ran: one undo takes the colour away.
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_NE(topic->GetNodeShape()->fillColor, skyBlue);

    // Without a selection the command is disabled, and so is the bar.
    Select({});
    Frame()->Actions().UpdateAll();
    EXPECT_FALSE(bar->LastEnabled());
}

class SavedToolBars : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Install();
        ASSERT_TRUE(Start());
    }
    CPHFormatToolBar* Format() const { return Frame()->FormatToolBar(); }
};

TEST_F(SavedToolBars, ATornOffPickerComesBackWhereItWasDocked)
{
    CHColorMenuButton* text = Format()->ColorButton(ID_TEXT_COLOR);
    ASSERT_NE(text, nullptr);
    CHColorBar* bar = TearOff(*Frame(), *text);
    ASSERT_NE(bar, nullptr);
    Frame()->addToolBar(Qt::LeftToolBarArea, HostOf(bar));
    HostOf(bar)->show();
    const std::vector<tw::ColorRef> colors = bar->Colors();
    const QString otherLabel = bar->OtherLabel();
    ASSERT_FALSE(otherLabel.isEmpty());

    Restart();
    const std::vector<CHColorBar*> bars = Frame()->TornOffBars();
    ASSERT_EQ(bars.size(), 1u);
    CHColorBar* restored = bars.front();
    EXPECT_EQ(restored->CommandId(), ID_TEXT_COLOR);
    EXPECT_EQ(restored->Colors(), colors);
    EXPECT_EQ(restored->OtherLabel(), otherLabel);
    EXPECT_EQ(HostOf(restored)->windowTitle(), QStringLiteral("Font Color..."));
    EXPECT_EQ(Frame()->toolBarArea(HostOf(restored)), Qt::LeftToolBarArea);
    EXPECT_TRUE(HostOf(restored)->isVisibleTo(Frame()));
    EXPECT_EQ(restored->DockedOrientation(), Qt::Vertical);
    // A second tear-off gets a tool bar of its own.
    CHColorBar* second = TearOff(*Frame(), *Format()->ColorButton(ID_OUTLINE_COLOR));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(HostOf(second)->objectName(), HostOf(restored)->objectName());
    // No map is open, so the command and its bar are disabled.
    Frame()->Actions().UpdateAll();
    EXPECT_FALSE(restored->LastEnabled());
    // A colour chosen on a button of the command shows on the restored bar.
    Format()->ColorButton(ID_TEXT_COLOR)->SetColor(tw::MakeColorRef(255, 0, 0), true);
    EXPECT_EQ(restored->SelectedColor(), tw::MakeColorRef(255, 0, 0));
}

TEST_F(SavedToolBars, UntickingATornOffPickerInTheCustomisationClosesItForGood)
{
    CHColorBar* text = TearOff(*Frame(), *Format()->ColorButton(ID_TEXT_COLOR));
    CHColorBar* outline = TearOff(*Frame(), *Format()->ColorButton(ID_OUTLINE_COLOR));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(outline, nullptr);
    {
        CToolBarCustomizeDlg dialog(*Frame());
        auto* bars = dialog.findChild<QListWidget*>();
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->count(), CMainFrame::kToolBarCount + 2);
        QListWidgetItem* first = bars->item(CMainFrame::kToolBarCount);
        EXPECT_EQ(first->text(), HostOf(text)->windowTitle());
        EXPECT_EQ(first->checkState(), Qt::Checked);
        first->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(first->flags() & Qt::ItemIsEnabled);
        // Choosing the closed bar's row lists no buttons and breaks nothing.
        bars->setCurrentRow(CMainFrame::kToolBarCount);
    }
    const std::vector<CHColorBar*> left = Frame()->TornOffBars();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front()->CommandId(), ID_OUTLINE_COLOR);

    Restart();
    const std::vector<CHColorBar*> restored = Frame()->TornOffBars();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored.front()->CommandId(), ID_OUTLINE_COLOR);
}

TEST_F(SavedToolBars, CustomisedButtonsComeBackAndAResetBringsTheBarsOwnButtons)
{
    const std::vector<uint32_t> standard = ResourceCommands(kStandardBarLayout);
    ASSERT_FALSE(standard.empty());
    ASSERT_EQ(Commands(*Frame()->ToolBar(kStandardBar)), standard);
    std::vector<uint32_t> customised(standard.begin() + 1, standard.end());
    {
        CToolBarCustomizeDlg dialog(*Frame());
        const auto added = std::find_if(dialog.OfferedCommands().begin(), dialog.OfferedCommands().end(),
                                        [&](uint32_t id) { return std::find(standard.begin(), standard.end(), id) == standard.end(); });
        ASSERT_NE(added, dialog.OfferedCommands().end());
        customised.push_back(*added);
        dialog.RemoveFromBar(kStandardBar, 0);
        dialog.AddToBar(kStandardBar, *added);
        ASSERT_EQ(Commands(*Frame()->ToolBar(kStandardBar)), customised);
        dialog.RemoveFromBar(CMainFrame::kFormatToolBar, 0); // the font box
        ASSERT_EQ(Format()->FontCombo(), nullptr);
    }
    Format()->ColorButton(ID_FILL_COLOR)->SetTransparent(true, true);
    Format()->ColorButton(ID_TEXT_COLOR)->SetColor(tw::MakeColorRef(255, 0, 0), true);

    Restart();
    EXPECT_EQ(Commands(*Frame()->ToolBar(kStandardBar)), customised);
    // The format bar made its boxes and colour buttons again by command, and the colour buttons took
    // their saved state; the colour itself is not kept, and a button alone shows the automatic colour.
    EXPECT_EQ(Format()->FontCombo(), nullptr);
    ASSERT_NE(Format()->SizeCombo(), nullptr);
    CHColorMenuButton* fill = Format()->ColorButton(ID_FILL_COLOR);
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->Transparent());
    EXPECT_TRUE(CHColorMenuButton::IsTransparentByCmdID(ID_FILL_COLOR));
    EXPECT_EQ(fill->Serialize().colors.size(), 40u);
    ASSERT_NE(Format()->ColorButton(ID_TEXT_COLOR), nullptr);
    EXPECT_EQ(Format()->ColorButton(ID_TEXT_COLOR)->Color(), kAutomaticColor);

    {
        CToolBarCustomizeDlg dialog(*Frame());
        dialog.ResetBar(kStandardBar);
        EXPECT_EQ(Commands(*Frame()->ToolBar(kStandardBar)), standard);
        dialog.ResetBar(CMainFrame::kFormatToolBar);
    }
    ASSERT_NE(Format()->FontCombo(), nullptr);
    ASSERT_NE(Format()->ColorButton(ID_FILL_COLOR), nullptr);
    EXPECT_FALSE(Format()->ColorButton(ID_FILL_COLOR)->Transparent());
    EXPECT_EQ(Commands(*Format()), ResourceCommands(134));
    // Only the bar's current buttons take choices: none of the replaced ones is left behind.
    EXPECT_EQ(CHColorMenuButton::ButtonsOf(ID_FILL_COLOR).size(), 1u);

    Restart();
    EXPECT_EQ(Commands(*Frame()->ToolBar(kStandardBar)), standard);
    EXPECT_NE(Format()->FontCombo(), nullptr);
}

TEST_F(SavedToolBars, DamagedSavedButtonsAndBarsLeaveTheBarsTheirOwnButtons)
{
    Stop();
    const QString section = QStringLiteral("Settings");
    ASSERT_TRUE(tw::WriteProfileBinary(section, QStringLiteral("ToolBar128Buttons"), QByteArray("\x05\x00\x00\x00\x01", 5)));
    ASSERT_TRUE(tw::WriteProfileBinary(section, QStringLiteral("ToolBar134Buttons"), QByteArray("\xFF\xFF\xFF\x7F", 4)));
    ASSERT_TRUE(tw::WriteProfileBinary(section, QStringLiteral("TornOffBars"), QByteArray("\x01\x00\x00\x00\x01\x00\x00\x00\x03" "ab", 11)));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Commands(*Frame()->ToolBar(kStandardBar)), ResourceCommands(kStandardBarLayout));
    EXPECT_EQ(Commands(*Format()), ResourceCommands(134));
    EXPECT_NE(Format()->FontCombo(), nullptr);
    EXPECT_TRUE(Frame()->TornOffBars().empty());
}

} // namespace
} // namespace apptest
