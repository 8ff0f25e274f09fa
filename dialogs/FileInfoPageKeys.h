#pragma once
// The letter keys of the document properties' default pages: the owner-drawn picker buttons carry no
// mnemonics, so the page watches key presses and presses the button whose label letter was typed.
#include "dialogs/ScheduleDialogControls.h"

#include <span>

class QEvent;
namespace tw {
class PropertyPage;
}

// Watches the page's controls for its letters.
void WatchPageLetters(tw::PropertyPage& page);
// True (the key consumed) when the event is a key of one of the letters; the button is pressed when
// enabled: a picker drops down, another button is clicked. Typing in a text field is left alone.
bool PressPageLetter(tw::PropertyPage& page, QEvent* event, std::span<const DialogLetter> letters);
