/*
 * Makes the page an event filter on its child widgets and maps a key press to the button that owns
 * the letter.
 */
#include "dialogs/FileInfoPageKeys.h"

#include "platform/ResourceDialog.h"
#include "ui/PickerButton.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

void WatchPageLetters(tw::PropertyPage& page)
{
    // Reaches nested children too, but only those that exist now, so the controls must be built
    // first.
    for (QWidget* child : page.findChildren<QWidget*>())
        child->installEventFilter(&page);
}

bool PressPageLetter(tw::PropertyPage& page, QEvent* event, std::span<const DialogLetter> letters)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    QWidget* focus = page.focusWidget();
    const auto* combo = qobject_cast<QComboBox*>(focus);
    if (qobject_cast<QLineEdit*>(focus) || (combo && combo->isEditable()))
        return false;
    const uint32_t id = LetterControl(*static_cast<QKeyEvent*>(event), letters);
    if (!id)
        return false;
    QWidget* control = page.Control(id);
    if (auto* picker = qobject_cast<CPickerButton*>(control); picker && picker->isEnabled())
        picker->ShowPopup();
    else
        ClickControl(control);
    // Once a letter matches, the key is consumed whatever state the control is in.
    return true;
}
