#pragma once
// Qt's own texts (the buttons of message boxes and dialogs, the file chooser) in the language of the
// resource module, from the translations the system's Qt installation provides.
#include <QLocale>

#include <cstdint>

namespace tw {

// The language id of no language in particular: Qt's own English.
constexpr uint16_t kNeutralLanguageId = 0;

// The locale of a Windows language id (primary language in the low ten bits, sub-language above);
// the C locale for a language the program has no name for.
QLocale LocaleOfLanguageId(uint16_t languageId);

// Replaces the translation of Qt's own texts by the one for that language; Qt's English comes back
// when the system has none for it. True when a translation was installed.
bool UseToolkitTranslations(uint16_t languageId);

} // namespace tw
