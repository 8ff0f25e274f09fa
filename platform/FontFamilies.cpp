/*
 * Asks fontconfig for the installed faces and folds them into one entry per family. Each face's
 * pattern yields a display name and whether it is a TrueType or CFF outline, and a map keyed by
 * that name merges the faces. If fontconfig can't supply a pattern, an object set or a font list,
 * the result is empty.
 */
#include "platform/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>

namespace tw {

namespace {

QString StringAt(FcPattern* pattern, const char* object, int index)
{
    FcChar8* value = nullptr;
    // An index past the last value also fails here, and the empty string it gives is what ends the
    // loop in DisplayName.
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

// The family's Korean name when it has one, else its first name.
QString DisplayName(FcPattern* pattern)
{
    const QString first = StringAt(pattern, FC_FAMILY, 0);
    // Names and their languages are parallel lists, so the same index links them. The prefix test
    // accepts "ko" as well as "ko-kr".
    for (int i = 0;; ++i) {
        const QString name = StringAt(pattern, FC_FAMILY, i);
        if (name.isEmpty())
            return first;
        if (StringAt(pattern, FC_FAMILYLANG, i).startsWith(QLatin1String("ko")))
            return name;
    }
}

bool IsTrueType(FcPattern* pattern)
{
    const QString format = StringAt(pattern, FC_FONTFORMAT, 0);
    // Stays false when the pattern has no outline property.
    FcBool outline = FcFalse;
    FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline);
    return outline && (format == QLatin1String("TrueType") || format == QLatin1String("CFF"));
}

} // namespace

std::vector<FontFamily> InstalledFontFamilies()
{
    // An empty pattern restricts nothing, so it matches each installed font.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> all(FcPatternCreate(), FcPatternDestroy);
    // The listed patterns carry only the properties named here, so one that the helpers above
    // start to read must be added.
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FONTFORMAT, FC_OUTLINE, nullptr), FcObjectSetDestroy);
    if (!all || !objects)
        return {};
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(nullptr, all.get(), objects.get()),
                                                                  FcFontSetDestroy);
    if (!fonts)
        return {};
    // A family is TrueType when any of its faces is.
    std::map<QString, bool> families;
    for (int i = 0; i < fonts->nfont; ++i) {
        const QString name = DisplayName(fonts->fonts[i]);
        if (!name.isEmpty())
            families[name] = families[name] || IsTrueType(fonts->fonts[i]);
    }
    std::vector<FontFamily> result;
    for (const auto& [name, trueType] : families)
        result.push_back({name, trueType});
    return result;
}

} // namespace tw
