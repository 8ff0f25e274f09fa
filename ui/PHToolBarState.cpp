/*
 * Converts a bar's buttons to bytes and back and rebuilds the bar from them. The bytes hold a
 * count and then, per button, a command, a colour flag and, where the flag is set, a colour state;
 * SaveToolBarButtons and ReadToolBarButtons must keep the same order. Restoring goes through
 * ResetToolBarButtons first, so that a bar's controls exist before their colours are loaded.
 */
#include "ui/PHToolBarState.h"

#include "platform/BinaryStream.h"
#include "ui/PHToolBar.h"

#include <QAction>
#include <QBuffer>
#include <QToolBar>
#include <QWidgetAction>

namespace {

// The smallest saved button: its command and whether a colour state follows.
constexpr int64_t kButtonBytes = 8;

uint32_t CommandOfButton(const QToolBar& bar, const QAction* action)
{
    // 0 means a separator here, but CommandOfControl also gives 0 for an unknown control, so the
    // caller asks isSeparator again.
    if (action->isSeparator())
        return 0;
    if (const auto* placed = qobject_cast<const QWidgetAction*>(action))
        if (const auto* rich = qobject_cast<const CPHToolBar*>(&bar))
            return rich->CommandOfControl(placed->defaultWidget());
    return tw::CommandActions::CommandOf(action);
}

} // namespace

QByteArray SaveToolBarButtons(const QToolBar& bar)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    // Collected first, because the count is written ahead of the buttons and must leave out the
    // skipped ones.
    std::vector<SavedToolBarButton> buttons;
    for (const QAction* action : bar.actions()) {
        SavedToolBarButton button{CommandOfButton(bar, action), std::nullopt};
        if (const auto* placed = qobject_cast<const QWidgetAction*>(action))
            if (const auto* color = qobject_cast<const CHColorMenuButton*>(placed->defaultWidget()))
                button.color = color->Serialize();
        // A control the bar does not know by command (none of ours) cannot be made again.
        if (button.command != 0 || action->isSeparator())
            buttons.push_back(std::move(button));
    }
    out.WriteI32(int32_t(buttons.size()));
    for (const SavedToolBarButton& button : buttons) {
        out.WriteU32(button.command);
        out.WriteI32(button.color ? 1 : 0);
        if (button.color)
            button.color->Write(out);
    }
    return bytes;
}

std::optional<std::vector<SavedToolBarButton>> ReadToolBarButtons(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    int32_t count = 0;
    // Checked before the list is allocated: a count of 1000 with 100 bytes left needs at least
    // 8000 and is refused. The product is 64-bit so that a large count cannot overflow.
    if (!in.ReadI32(count) || count < 0 || int64_t(count) * kButtonBytes > buffer.bytesAvailable())
        return std::nullopt;
    std::vector<SavedToolBarButton> buttons(static_cast<size_t>(count));
    for (SavedToolBarButton& button : buttons) {
        int32_t hasColor = 0;
        if (!in.ReadU32(button.command) || !in.ReadI32(hasColor))
            return std::nullopt;
        if (hasColor != 0) {
            button.color = CHColorMenuButton::StoredState::Read(in);
            if (!button.color)
                return std::nullopt;
        }
    }
    return buttons;
}

void RestoreToolBarButtons(QToolBar& bar, tw::CommandActions& actions, const tw::ToolBarLayout& layout,
                           const std::vector<SavedToolBarButton>& buttons)
{
    // The copy keeps the layout's other fields; only the commands are replaced.
    tw::ToolBarLayout saved = layout;
    saved.commands.clear();
    for (const SavedToolBarButton& button : buttons)
        saved.commands.push_back(button.command);
    ResetToolBarButtons(bar, actions, saved);
    const auto* rich = qobject_cast<const CPHToolBar*>(&bar);
    if (!rich)
        return;
    // A colour whose command no longer has a colour menu button is dropped.
    for (const SavedToolBarButton& button : buttons)
        if (button.color)
            if (auto* color = qobject_cast<CHColorMenuButton*>(rich->ButtonWidget(button.command)))
                color->Load(*button.color);
}

void ResetToolBarButtons(QToolBar& bar, tw::CommandActions& actions, const tw::ToolBarLayout& layout)
{
    // A rich bar must clear itself, since it also has to drop its controls and their actions.
    if (auto* rich = qobject_cast<CPHToolBar*>(&bar)) {
        rich->LoadButtons(layout);
        return;
    }
    bar.clear();
    actions.AddButtons(&bar, layout);
}
