/*
 * Finds a Qt locale for a Windows language id and installs Qt's matching translation in the
 * application. At most one translator installed here exists at a time, and a new request removes
 * it before looking for its successor.
 */
#include "platform/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <array>
#include <memory>
#include <utility>

namespace tw {

namespace {

constexpr uint16_t kPrimaryLanguageMask = 0x03FF;

// Languages by Windows id: a full id where the sub-language decides, else the primary language.
constexpr std::array<std::pair<uint16_t, const char*>, 7> kLanguageNames = {{
    {0x0404, "zh_TW"},
    {0x0804, "zh_CN"},
    {0x07, "de"},
    {0x09, "en"},
    {0x0C, "fr"},
    {0x11, "ja"},
    {0x12, "ko"},
}};

// The application object owns the translator; the guarded pointer becomes null if the application
// deletes it first, so a later delete does no harm.
QPointer<QTranslator>& InstalledTranslator()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

QLocale LocaleOfLanguageId(uint16_t languageId)
{
    // Full ids are tried first: 0x0804 matches directly, while 0x0407 matches only in the second
    // pass as 0x07. 0x0C04 reduces to 0x04, which has no entry, and gives the C locale.
    for (const auto& [id, name] : kLanguageNames)
        if (id == languageId)
            return QLocale(QLatin1String(name));
    for (const auto& [id, name] : kLanguageNames)
        if (id == (languageId & kPrimaryLanguageMask))
            return QLocale(QLatin1String(name));
    return QLocale::c();
}

bool UseToolkitTranslations(uint16_t languageId)
{
    // Destroying a translator also uninstalls it, so every failure below leaves Qt's English.
    delete InstalledTranslator().data();
    const QLocale locale = LocaleOfLanguageId(languageId);
    if (locale.language() == QLocale::C || !QCoreApplication::instance())
        return false;
    // "qt" gathers the translations of every Qt module the system has them for.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    InstalledTranslator() = translator.release();
    return true;
}

} // namespace tw
