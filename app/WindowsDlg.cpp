/*
 * Lists the main frame's child windows and runs activate, save and close on the selected one. A
 * row number is the only link between list and window: Fill adds one item per child frame in the
 * order of ChildFrames, and each action fetches that list again and takes the frame at the same
 * position. Saving and closing therefore refill the list, while activating ends the dialog.
 */
#include "app/WindowsDlg.h"

#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "model/CommandIds.h"
#include "platform/DocumentTabArea.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CWindowsDlg::CWindowsDlg(CMainFrame& frame) : QDialog(&frame), frame_(frame)
{
    setWindowTitle(tr("Windows"));
    auto* layout = new QVBoxLayout(this);
    windows_ = new QListWidget(this);
    layout->addWidget(windows_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* activate = buttons->addButton(tr("Activate"), QDialogButtonBox::AcceptRole);
    QPushButton* save = buttons->addButton(tr("Save"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(tr("Close Window"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(activate, &QPushButton::clicked, this, [this] {
        ActivateWindow(windows_->currentRow());
        accept();
    });
    connect(save, &QPushButton::clicked, this, [this] { SaveWindow(windows_->currentRow()); });
    connect(close, &QPushButton::clicked, this, [this] { CloseWindow(windows_->currentRow()); });
    connect(windows_, &QListWidget::itemDoubleClicked, this, [this] {
        ActivateWindow(windows_->currentRow());
        accept();
    });
    // Must come after windows_ is created, as Fill writes straight into it.
    Fill();
}

int CWindowsDlg::WindowCount() const
{
    return windows_->count();
}

void CWindowsDlg::Fill()
{
    windows_->clear();
    const std::vector<CChildFrame*> frames = frame_.ChildFrames();
    for (CChildFrame* child : frames) {
        windows_->addItem(frame_.Tabs().Label(child));
        // The item has to be added before its row can be made current; the active window is thus
        // preselected after each refill.
        if (child == frame_.ActiveChild())
            windows_->setCurrentRow(windows_->count() - 1);
    }
}

void CWindowsDlg::ActivateWindow(int row)
{
    const std::vector<CChildFrame*> frames = frame_.ChildFrames();
    // currentRow is -1 when nothing is selected, so the lower bound is tested before the cast to
    // size_t.
    if (row >= 0 && size_t(row) < frames.size())
        frame_.ActivateChildFrame(frames[size_t(row)]);
}

void CWindowsDlg::SaveWindow(int row)
{
    const std::vector<CChildFrame*> frames = frame_.ChildFrames();
    if (row >= 0 && size_t(row) < frames.size())
        frames[size_t(row)]->RunCommand(ID_FILE_SAVE);
    Fill();
}

void CWindowsDlg::CloseWindow(int row)
{
    const std::vector<CChildFrame*> frames = frame_.ChildFrames();
    if (row >= 0 && size_t(row) < frames.size())
        frames[size_t(row)]->RunCommand(ID_FILE_CLOSE);
    // Refilled because a closed window would shift the rows below it against ChildFrames.
    Fill();
}
