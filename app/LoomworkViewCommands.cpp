// What the sheet hands the map view about its commands: the command state, context menus, and
// showing one more level of a topic.
#include "app/LoomworkView.h"

#include "app/LoomworkDoc.h"
#include "model/Topic.h"
#include "platform/ResourceModule.h"

#include <QMenu>

namespace {

// Fills the menu with the items, greyed ones disabled; a chosen item sends its command to the view.
void FillContextMenu(QMenu& menu, const std::vector<tw::MenuNode>& items, CLoomworkView& view)
{
    for (const tw::MenuNode& item : items) {
        if (item.separator) {
            menu.addSeparator();
        } else if (item.popup) {
            QMenu* popup = menu.addMenu(item.caption);
            FillContextMenu(*popup, item.children, view);
        } else {
            QAction* action = menu.addAction(item.caption);
            action->setEnabled(!item.grayed);
            const uint32_t command = item.command;
            QObject::connect(action, &QAction::triggered, &view, [&view, command] { view.SendCommand(command); });
        }
    }
}

} // namespace

void CLoomworkView::SetCommandState(const CommandState& state)
{
    commandState_ = state;
}

void CLoomworkView::ShowContextMenu(const tw::MenuNode& menu, tw::Point screenPoint)
{
    QMenu popup(this);
    FillContextMenu(popup, menu.children, *this);
    popup.exec(QPoint(screenPoint.x, screenPoint.y));
    setFocus();
}

void CLoomworkView::ShowOneLevel(CTopic* topic)
{
    if (!document_ || !topic)
        return;
    CMapSheet& sheet = document_->sheet;
    auto* step = new CUndoStep;
    sheet.RecordSelection(step, 0, nullptr, nullptr);
    topic->ExpandLevel(step, -1);
    sheet.PushUndoStep(step);
    UpdateBackBuffer({}, 0, 1);
}
