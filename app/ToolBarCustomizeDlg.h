#pragma once
// The tool-bar customisation (command 101): which of the main window's bars show and which buttons each
// carries. Any command of the resource module's image collection may go on a bar, except the ones the
// main window keeps off the bars; changes take effect at once and are kept for the next start. A bar
// can be reset to the buttons it came with. Torn-off colour bars are listed after the six; unticking one
// closes it for good.
#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <vector>

class CMainFrame;
class QListWidget;
class QToolBar;

class CToolBarCustomizeDlg : public QDialog {
    Q_OBJECT
public:
    // The image collection: the pictures of every command the customisation offers.
    static constexpr uint32_t kImageCollection = 154;

    explicit CToolBarCustomizeDlg(CMainFrame& frame);

    // Whether the customisation may put the command on a bar.
    static bool MayBePlaced(uint32_t command);
    // The commands offered, in the image collection's order.
    const std::vector<uint32_t>& OfferedCommands() const { return offered_; }

    // What the buttons do: the chosen command joins the chosen bar's end; the chosen button leaves it.
    void AddToBar(int bar, uint32_t command);
    void RemoveFromBar(int bar, int button);
    void ResetBar(int bar);

private:
    void FillButtons();
    QToolBar* Bar(int index) const;

    CMainFrame& frame_;
    // The torn-off bars listed after the main window's own; a closed one is null.
    std::vector<QPointer<QToolBar>> tornOff_;
    std::vector<uint32_t> offered_;
    QListWidget* bars_ = nullptr;
    QListWidget* buttons_ = nullptr;
    QListWidget* commands_ = nullptr;
};
