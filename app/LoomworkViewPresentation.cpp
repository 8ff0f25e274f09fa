// The map view's presentation commands: the settings and the wizard, starting and ending the slide
// show, stepping, and the presenter's tools and ink colours.
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"

#include "dialogs/PresentationSettingsDlg.h"
#include "dialogs/PresentationWizardDlg.h"
#include "model/CommandIds.h"
#include "model/ProgramState.h"
#include "sheet/MapSheet.h"

#include <array>
#include <utility>

namespace {

// Keeps three things in step: the slide show, the full-screen state and g_presentationMode.
// Starting attaches the show to this view, goes full screen, sets the flag and then starts the
// show; ending clears the flag first and takes back the rest, and also serves as the way out of a
// failed start. The show's commands test the flag both when they run and when their enabled state
// is asked for. The settings and the wizard need only a document.
constexpr std::array<std::pair<uint32_t, tw::ColorRef>, 3> kPenColours = {{
    {ID_PEN_RED, CSlideShow::kRedPen},
    {ID_PEN_BLUE, CSlideShow::kBluePen},
    {ID_PEN_BLACK, CSlideShow::kBlackPen},
}};
// Each row supplies both the handler and the check mark of its command, so another colour takes a
// row here and a larger array size.
constexpr std::array<std::pair<uint32_t, tw::ColorRef>, 3> kHighlighterColours = {{
    {ID_HIGHLIGHTER_YELLOW, CSlideShow::kYellowHighlighter},
    {ID_HIGHLIGHTER_CYAN, CSlideShow::kCyanHighlighter},
    {ID_HIGHLIGHTER_GREEN, CSlideShow::kGreenHighlighter},
}};

CMainFrame* MainWindow()
{
    return TheApp() ? TheApp()->MainFrame() : nullptr;
}

} // namespace

void CLoomworkView::OnPresentationStart()
{
    if (!document_ || Program().g_presentationMode)
        return;
    CMainFrame* main = MainWindow();
    // Full screen without a show is only left.
    if (main && main->IsFullScreenMode()) {
        // Choosing the command in plain full screen therefore needs a second choice before a show
        // starts.
        main->ToggleFullScreen();
        return;
    }
    slideShow_.Attach(this);
    if (main)
        main->ToggleFullScreen();
    // Set before Start, because OnPresentationEnd returns at once while the flag is 0 and could
    // not undo a failed start.
    Program().g_presentationMode = 1;
    UpdateCommandState();
    if (!slideShow_.Start())
        OnPresentationEnd();
}

void CLoomworkView::OnPresentationEnd()
{
    if (!Program().g_presentationMode)
        return;
    // Cleared before anything repaints: ComposeWindow chooses between pen strokes and selection
    // marks by this flag. A nested call also ends at the test above.
    Program().g_presentationMode = 0;
    // Full screen may have been left already, and toggling it then would turn it on again.
    if (CMainFrame* main = MainWindow(); main && main->IsFullScreenMode())
        main->ToggleFullScreen();
    slideShow_.End();
    SetMode(VIEW_NORMAL);
    UpdateCommandState();
}

void CLoomworkView::RegisterPresentationCommands()
{
    // Reads the flag at each call, not once at registration.
    const auto running = [] { return Program().g_presentationMode != 0; };
    const auto whileRunning = [running](tw::CommandUpdate& update) { update.Enable(running()); };
    OnCommand(ID_PRESENTATION_START, [this] { OnPresentationStart(); });
    OnCommand(ID_PRESENTATION_END, [this] { OnPresentationEnd(); });
    OnUpdate(ID_PRESENTATION_END, whileRunning);
    OnCommand(ID_PRESENTATION_NEXT, [this, running] {
        if (running())
            slideShow_.Next();
    });
    OnUpdate(ID_PRESENTATION_NEXT, whileRunning);
    OnCommand(ID_PRESENTATION_PREVIOUS, [this, running] {
        if (running())
            slideShow_.Previous();
    });
    // Step 0 has nothing before it, so the command is enabled from step 1 on.
    OnUpdate(ID_PRESENTATION_PREVIOUS,
             [this, running](tw::CommandUpdate& update) { update.Enable(running() && slideShow_.CurrentStep() >= 1); });
    // The tools turn their mode on, or off when it is on already.
    for (const auto& [id, mode] :
         {std::pair{ID_PRESENTATION_PEN, VIEW_PEN}, std::pair{ID_PRESENTATION_HIGHLIGHTER, VIEW_HIGHLIGHTER},
          std::pair{ID_PRESENTATION_DRAG, VIEW_HAND}}) {
        // The init-capture copies the mode, so each handler keeps its own after the loop. With
        // VIEW_PEN on, the pen command goes back to VIEW_NORMAL, while the highlighter command
        // goes straight to VIEW_HIGHLIGHTER.
        OnCommand(id, [this, running, mode = mode] {
            if (running())
                SetMode(mode_ == mode ? VIEW_NORMAL : mode);
        });
        OnUpdate(id, [this, running, mode = mode](tw::CommandUpdate& update) {
            update.Enable(running());
            update.SetCheck(mode_ == mode);
        });
    }
    for (const auto& [id, colour] : kPenColours) {
        OnCommand(id, [this, running, colour = colour] {
            if (running())
                slideShow_.SetPenColor(colour);
        });
        OnUpdate(id, [this, running, colour = colour](tw::CommandUpdate& update) {
            update.Enable(running());
            update.SetCheck(slideShow_.PenColor() == colour);
        });
    }
    for (const auto& [id, colour] : kHighlighterColours) {
        OnCommand(id, [this, running, colour = colour] {
            if (running())
                slideShow_.SetHighlighterColor(colour);
        });
        OnUpdate(id, [this, running, colour = colour](tw::CommandUpdate& update) {
            update.Enable(running());
            update.SetCheck(slideShow_.HighlighterColor() == colour);
        });
    }
    OnCommand(ID_PRESENTATION_ERASE, [this, running] {
        if (!running())
            return;
        slideShow_.ClearStrokes();
        // Strokes are drawn over the copy of the buffer, so they vanish once the window is
        // composed again.
        UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    });
    OnUpdate(ID_PRESENTATION_ERASE, whileRunning);

    OnCommand(ID_PRESENTATION_SETTINGS, [this] {
        if (!document_)
            return;
        CMapSheet& sheet = document_->sheet;
        {
            // The inner scope destroys the dialog before the selection is cleared and the map
            // redrawn, which happens after Cancel too.
            CPresentationSettingsDlg dialog(&sheet, this);
            if (dialog.DoModal() == tw::IDOK)
                document_->SetModifiedFlag(true);
        }
        sheet.ClearSelection();
        UpdateCommandState();
        UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    });
    OnCommand(ID_PRESENTATION_WIZARD, [this] {
        if (!document_)
            return;
        CPresentationWizardDlg dialog(this);
        dialog.Attach(&document_->sheet);
        if (dialog.DoModal() == tw::IDOK)
            document_->SetModifiedFlag(true);
    });
}
