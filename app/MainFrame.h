#pragma once
// The program's main window: menu bar, six tool bars, status bar, five docking panes and the tabbed
// document area. It keeps the options file, the print margins and the cursor table of the views,
// answers the commands that belong to no document, and starts the shut-down when it closes.
#include "app/AppOptions.h"
#include "schedule/ScheduleSettings.h"
#include "platform/CommandRouting.h"
#include "platform/Geometry.h"

#include <QCursor>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CChildFrame;
class CFindReplaceDlg;
class CMapFindTarget;
class CLoomworkDoc;
class CLoomworkView;
class CMapSheet;
class CDocumentInterchange;
struct OfficeImportRoad;
class CClipartItem;
class CHColorBar;
class CHColorPopup;
class CPHFormatToolBar;
class CPHIconBar;
class CPHNoteBar;
class CPHOverviewBar;
class CPHPictureBar;
class CPHToolBoxBarEx;
class CPHViewToolBar;
class QDockWidget;
class QLineEdit;
class QToolBar;

namespace tw {
class CommandActions;
class DocumentTabArea;
class InstanceServer;
}

class CMainFrame : public QMainWindow, public tw::CommandTarget {
    Q_OBJECT
public:
    // The window class name under which the running copy is found.
    static constexpr const char* kWindowClassName = "Thoughtweaver";
    static constexpr int kToolBarCount = 6;
    static constexpr int kViewToolBar = 1; // standard, view, insert, format, node, send
    static constexpr int kFormatToolBar = 3;
    static constexpr int kNodeToolBar = 4;
    static constexpr int kPaneCount = 5;
    static constexpr int kCursorTableSize = 30;
    static constexpr int32_t kDefaultLook = 62837;

    CMainFrame();
    ~CMainFrame() override;

    // Builds the bars, panes and document area and reads the options; false when a part could not be
    // made (the program then does not start).
    bool Create();

    CLoomworkDoc* NewMap();
    // An office import: the back end's check, the file chooser, a new map and the import into it.
    // The new document, or null when the check failed, the user cancelled or no map could be made.
    CLoomworkDoc* RunOfficeImport(const OfficeImportRoad& road);
    // A text file read into a new map from the template the user chooses; null when cancelled.
    CLoomworkDoc* ImportTextFile(const QString& path);
    // Opens a map, asking for it without a path; null when nothing was opened.
    CLoomworkDoc* OpenMap(const std::optional<QString>& path);
    // Offers the templates: a double-clicked one opens as a new map, OK alone opens an empty map.
    void NewFromTemplate();

    // The route of commands: the active view, its document, its window, this window, the application.
    tw::CommandRoute Route();
    tw::CommandActions& Actions() { return *actions_; }
    CChildFrame* ActiveChild() const;
    std::vector<CChildFrame*> ChildFrames() const;

    // Document windows.
    CChildFrame* CreateChildFrame(CLoomworkDoc* document);
    void AddChildFrame(CChildFrame* frame);
    void ActivateChildFrame(CChildFrame* frame);
    void DestroyChildFrame(CChildFrame* frame);
    void SetChildFrameLabel(CChildFrame* frame, const QString& title, const QString& path);
    tw::DocumentTabArea& Tabs() { return *tabs_; }

    // The sheet of the map most recently opened or activated; the panes show it.
    void SetCurrentSheet(CMapSheet* sheet) { currentSheet_ = sheet; }
    CMapSheet* CurrentSheet() const { return currentSheet_; }
    // The cursor of that resource id in the cursor table, null when the table has none.
    const QCursor* CursorById(uint32_t id) const;

    // Auto-save: timer 100 with the options' interval.
    void ArmAutoSave();
    bool IsAutoSaveArmed() const { return autoSaveTimer_.isActive(); }
    int AutoSaveIntervalMs() const { return autoSaveTimer_.interval(); }
    void OnAutoSaveTimer();

    // A second start's hand-over (message 1135 with the file's path as its data; empty for none).
    void OnSecondInstance(const QByteArray& handedPath);
    // Files dropped on the window.
    void OnDropFiles(const QStringList& paths);
    // The introduction (message 1129): offers the tour and keeps whether to offer it again in the
    // start flags.
    void OnShowIntroDialog();

    void ToggleFullScreen();
    bool IsFullScreenMode() const { return fullScreen_; }
    void SetApplicationLook(int32_t look);

    void LoadPrintMargins();
    void SavePrintMargins() const;
    const tw::Rect& Margin() const { return margin_; }
    const tw::Rect& MinMargin() const { return minMargin_; }
    int32_t RulersFlag() const { return rulers_; }
    void SetRulersFlag(int32_t flag) { rulers_ = flag; }

    // The installation's help file; the schedule report settings live in an ini file named like it.
    static QString HelpFilePath();
    static ReportIniFiles ScheduleReportIni();

    // The close handler: false when the user kept the program open.
    bool OnClose();
    // Writes the settings the window keeps (rulers, print margins, options file, window placement).
    void SaveFrameSettings();

    // Shows the window where it was at the last close, maximised when it was; false when no placement
    // was saved (the window is then not shown).
    bool ReloadWindowPlacement();

    QToolBar* ToolBar(int index) const { return toolBars_.at(size_t(index)); }
    // Puts the bar's own buttons back, as its layout in the resources has them.
    void ResetToolBar(int index);
    // Makes a floating tool bar of a colour picker torn off from its popup, where the pointer is.
    void TearOffColorBar(CHColorPopup& popup, QPoint at);
    // Closes a torn-off colour bar for good: it leaves the window and is not kept for the next start.
    void CloseTornOffBar(QToolBar& host);
    // The pickers torn off into tool bars of the window.
    std::vector<CHColorBar*> TornOffBars() const;
    CPHViewToolBar* ViewToolBar() const { return viewToolBar_; }
    CPHFormatToolBar* FormatToolBar() const { return formatToolBar_; }
    QDockWidget* Pane(int index) const { return panes_.at(size_t(index)); }
    // The five panes (MainFramePanes.cpp): shapes, clip art, icons, overview, notes.
    CPHToolBoxBarEx* ToolBox() const { return toolBox_; }
    CPHPictureBar* ClipartPane() const { return clipartPane_; }
    CPHIconBar* IconPane() const { return iconPane_; }
    CPHOverviewBar* OverviewPane() const { return overviewPane_; }
    CPHNoteBar* NotePane() const { return notePane_; }
    // Shows the note pane when hidden; with focusEditor its editor takes the keyboard.
    void ShowNotePane(bool focusEditor);
    // A library drag has ended on the map: the grid and the tool box end their press.
    void EndLibraryPresses();
    // The icon pane marks the icons a map uses (counts by icon number); null forgets its hover.
    void MarkUsedIcons(const int32_t* counts);
    // The overview shows the sheet's map; null shows none.
    void ShowInOverview(CMapSheet* sheet);
    void RedrawOverview();
    // The sheet is going away: the panes forget it.
    void ForgetSheet(const CMapSheet* sheet);
    // A map window went away, or a dialog changed a map: the active map window is activated again, or,
    // without one, the note pane lets go and the overview is drawn anew.
    void RefreshPanes();
    // The tool box's command: the last clicked tool goes to the active map view.
    void OnToolboxTool();
    QLineEdit* RenameEdit() const { return renameEdit_; }
    void StartTabRename();
    // Whether a command may run now: not while a map window has no view, nor while a window inside
    // the map view (its text editor) has the focus.
    bool AcceptsCommands() const;
    // The find and replace dialog of the run, and opening its window on a view's map (LoomworkViewFind.cpp).
    CFindReplaceDlg& FindReplaceDialog();
    void OpenFindReplace(CLoomworkView& view);
    // The guided tour of the installation (33012), handed to the desktop; its menu item stays greyed.
    void ShowOverviewProgram();
    // The open map windows, to activate, save or close one (the view's command 32924).
    void ShowWindowsDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CreateToolBars();
    // The buttons and torn-off pickers the last run left on the bars, before the bars' layout returns.
    void RestoreToolBarButtons();
    void SaveToolBarButtons() const;
    void RestoreTornOffBars();
    void SaveTornOffBars() const;
    // A torn-off picker runs its command through the format bar and follows the command's state.
    void AdoptTornOffBar(CHColorBar& bar);
    void CreateStatusBar();
    bool CreatePanes();
    void LoadCursors();
    void RegisterCommands();
    // The commands that open a dialog (MainFrameDialogs.cpp).
    void RegisterDialogCommands();
    // The web storage's commands (WebStorageCommands.cpp).
    void RegisterWebStorageCommands();
    // The office imports' commands (MainFrameImports.cpp).
    void RegisterImportCommands();
    // Wires an import command: its chooser is the command's, its check and import those given.
    void OnImport(uint32_t id, bool (CDocumentInterchange::*canRun)(),
                  void (CDocumentInterchange::*import)(const QString&));
    void SaveWindowPlacement() const;
    // Three quarters of the primary screen's free area, centred on it.
    void PlaceForFirstStart();
    void ShowMenu(uint32_t menuId);
    void OnActiveDocumentChanged();
    void UpdateFrameTitle();
    void ShowTabContextMenu(QWidget* page, QPoint at, int allowed);
    void FinishTabRename();
    void ArrangeSideBySide();
    void OpenHelp();
    void OpenWebLink(uint32_t stringId);
    // Page set-up of the active map: paper, orientation and its margins; the printer's minimum margins
    // are kept as "MinMargin".
    void OnPageSetup();

    tw::CommandActions* actions_ = nullptr;
    tw::DocumentTabArea* tabs_ = nullptr;
    tw::InstanceServer* instanceServer_ = nullptr;
    QLineEdit* renameEdit_ = nullptr;
    std::array<QToolBar*, kToolBarCount> toolBars_ = {};
    CPHViewToolBar* viewToolBar_ = nullptr;
    CPHFormatToolBar* formatToolBar_ = nullptr;
    std::array<QDockWidget*, kPaneCount> panes_ = {};
    CPHToolBoxBarEx* toolBox_ = nullptr;
    CPHPictureBar* clipartPane_ = nullptr;
    CPHIconBar* iconPane_ = nullptr;
    CPHOverviewBar* overviewPane_ = nullptr;
    CPHNoteBar* notePane_ = nullptr;
    uint32_t shownMenu_ = 0;
    int32_t rulers_ = 1;
    tw::Rect margin_;
    tw::Rect minMargin_;
    std::array<std::optional<QCursor>, kCursorTableSize> cursors_;
    int32_t applicationLook_ = kDefaultLook;
    bool fullScreen_ = false;
    Qt::WindowStates stateBeforeFullScreen_;
    CMapSheet* currentSheet_ = nullptr;
    QTimer autoSaveTimer_;
    QTimer idleTimer_;
    bool closed_ = false;
    std::unique_ptr<CFindReplaceDlg> findReplace_;
    std::unique_ptr<CMapFindTarget> findTarget_;
};
