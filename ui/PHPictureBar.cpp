/*
 * Builds a dock pane with a folder picker above a picture grid and keeps the two in step. Create
 * makes both children; after that the picker's callbacks drive the grid, and a resize of the
 * client widget lays both out again. One flag, set at construction, decides the library folder,
 * the grid's object name and the grid's mode.
 */
#include "ui/PHPictureBar.h"

#include "ui/ClipartFolderCombo.h"
#include "ui/ClipartGrid.h"

#include <QEvent>

namespace {

constexpr int32_t kClipartGridId = 2;
constexpr int32_t kIconGridId = 1;
constexpr int32_t kTreeWidthInset = 14;

} // namespace

CPHPictureBar::CPHPictureBar(const QString& caption, QWidget* parent) : CPHPictureBar(caption, parent, false) {}

CPHPictureBar::CPHPictureBar(const QString& caption, QWidget* parent, bool iconPane)
    : QDockWidget(caption, parent), iconPane_(iconPane)
{
    client_ = new QWidget(this);
    client_->setAutoFillBackground(true);
    client_->setBackgroundRole(QPalette::Button);
    client_->installEventFilter(this);
    setWidget(client_);
}

CPHPictureBar::~CPHPictureBar() = default;

int32_t CPHPictureBar::ColumnsForWidth(int32_t clientWidth)
{
    // A width of 200 gives (200 - 20) / 35 = 5 columns; a width of 40 gives 0, which is raised to
    // 1.
    return std::max((clientWidth - 20) / CClipartGrid::kPitch, 1);
}

bool CPHPictureBar::Create(const QString& installDir)
{
    currentFolder_ = installDir + (iconPane_ ? QStringLiteral("Icons/") : QStringLiteral("Images/"));
    combo_ = new CClipartFolderCombo(client_, !iconPane_);
    combo_->setObjectName(QStringLiteral("FolderCombo%1").arg(kComboId));
    combo_->CreateTreePopup(currentFolder_, 0, kTreePopupHeight);
    grid_ = new CClipartGrid(client_, iconPane_);
    grid_->setObjectName(QStringLiteral("ClipartGrid%1").arg(iconPane_ ? kIconGridId : kClipartGridId));
    combo_->onFolderChanged = [this] { OnFolderChanged(); };
    combo_->onFolderDeleted = [this] {
        grid_->DeleteAllItems();
        grid_->RecalcScroll(true);
    };
    combo_->onPopupShown = [this] { grid_->Tip().HideTip(); };
    if (!grid_->CreateTip())
        return false;
    // The callbacks were set after the tree was made, so the first folder is sent to the grid by
    // hand here.
    OnFolderChanged();
    LayoutChildren();
    return true;
}

void CPHPictureBar::OnFolderChanged()
{
    const QString folder = combo_->CurrentFolderPath();
    // An empty path still goes to the grid, but the last real folder stays remembered.
    if (!folder.isEmpty())
        currentFolder_ = folder;
    grid_->SelectFolder(folder);
}

bool CPHPictureBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize)
        LayoutChildren();
    return QDockWidget::eventFilter(watched, event);
}

void CPHPictureBar::LayoutChildren()
{
    // The client can be resized before Create has made the children.
    if (!combo_ || !grid_)
        return;
    const int32_t width = client_->width();
    combo_->setGeometry(0, 0, width, combo_->height());
    combo_->SetPopupWidth(width - kTreeWidthInset);
    const int32_t columns = ColumnsForWidth(width);
    if (columns != grid_->GetColumns())
        grid_->SetColumns(columns);
    const int32_t top = combo_->height() + 1;
    grid_->setGeometry(0, top, width, std::max(client_->height() - top, 0));
    grid_->LayoutItems();
    grid_->RecalcScroll(true);
}
