#pragma once
// The buttons of the main window's tool bars as the profile keeps them beside the bars' layout: each
// button's command (0 a separator) and, for a colour menu button, its stored state. The rich bars make
// their boxes, drop-down menus and colour buttons again by command id when the buttons are put back.
#include "platform/CommandActions.h"
#include "ui/HColorMenuButton.h"

#include <QByteArray>

#include <optional>
#include <vector>

class QToolBar;

struct SavedToolBarButton {
    uint32_t command = 0;
    std::optional<CHColorMenuButton::StoredState> color;
};

// The bar's buttons in the saved form.
QByteArray SaveToolBarButtons(const QToolBar& bar);
// The buttons of saved bytes; nothing when they are damaged.
std::optional<std::vector<SavedToolBarButton>> ReadToolBarButtons(const QByteArray& bytes);
// Puts the buttons on the bar in place of its own; the colour menu buttons take their saved state.
void RestoreToolBarButtons(QToolBar& bar, tw::CommandActions& actions, const tw::ToolBarLayout& layout,
                           const std::vector<SavedToolBarButton>& buttons);
// Puts the layout's own buttons back, which a rich bar then replaces by command id.
void ResetToolBarButtons(QToolBar& bar, tw::CommandActions& actions, const tw::ToolBarLayout& layout);
