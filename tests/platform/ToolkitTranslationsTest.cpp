/*
 * Checks the mapping from Windows language ids to Qt locales, and the switching of Qt's own button
 * texts to a language and back. The installed translation is state of the whole application, so
 * the second test has to end with the neutral language, or later tests would see Korean texts.
 */
#include "platform/ToolkitTranslations.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ToolkitTranslations, WindowsLanguageIdsNameTheirLocales)
{
    const struct {
        uint16_t id;
        QLocale::Language language;
        QLocale::Territory territory;
    } cases[] = {
        {0x0412, QLocale::Korean, QLocale::SouthKorea},
        {0x0012, QLocale::Korean, QLocale::SouthKorea}, // the primary language alone
        {0x0409, QLocale::English, QLocale::UnitedStates},
        {0x0809, QLocale::English, QLocale::UnitedStates}, // a sub-language without a name of its own
        {0x0804, QLocale::Chinese, QLocale::China},
        {0x0404, QLocale::Chinese, QLocale::Taiwan},
        {0x0411, QLocale::Japanese, QLocale::Japan},
        {0x007F, QLocale::C, QLocale::AnyTerritory},
        {tw::kNeutralLanguageId, QLocale::C, QLocale::AnyTerritory},
    };
    // The low ten bits of an id are the primary language. 0x0809 and 0x0409 share 0x09, so the
    // first falls back to the locale of the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QLocale locale = tw::LocaleOfLanguageId(c.id);
        EXPECT_EQ(locale.language(), c.language);
        EXPECT_EQ(locale.territory(), c.territory);
    }
}

TEST(ToolkitTranslations, QtsTextsFollowTheLanguageAndComeBackToEnglish)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ko.qm")))
        GTEST_SKIP() << "Qt's Korean translations are not installed (Debian package qt6-translations-l10n)";
    // Builds a new button box on every call, because a button's text is looked up when it is
    // created. Being a widget, it needs a running QApplication.
    auto cancelText = [] {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        return buttons.button(QDialogButtonBox::Cancel)->text();
    };
    const QString english = cancelText();
    EXPECT_TRUE(tw::UseToolkitTranslations(0x0412));
    EXPECT_EQ(cancelText(), QStringLiteral("취소"));
    // Installing again replaces the translation rather than stacking a second one.
    EXPECT_TRUE(tw::UseToolkitTranslations(0x0412));
    // False means that no translation is in use now, not that the call did nothing: it also takes
    // out the Korean one, as the text below shows.
    EXPECT_FALSE(tw::UseToolkitTranslations(tw::kNeutralLanguageId));
    EXPECT_EQ(cancelText(), english);
}

} // namespace
