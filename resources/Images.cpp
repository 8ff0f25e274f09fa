// Pictures by id: the application icon (128) and the document icon (129), drawn as SVG.
#include "resources/ResourceTables.h"

#include <iterator>

namespace twres {

namespace {

// A central topic with four branches: the program's mark.
constexpr char kApplicationIcon[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<g stroke="#2f6fb0" stroke-width="2" fill="none">
<path d="M16 16 L6 6 M16 16 L26 6 M16 16 L6 26 M16 16 L26 26"/>
</g>
<rect x="9" y="12" width="14" height="8" rx="3" fill="#f2a93b" stroke="#9a5b00"/>
<circle cx="5" cy="5" r="3.5" fill="#7bc24a"/><circle cx="27" cy="5" r="3.5" fill="#7bc24a"/>
<circle cx="5" cy="27" r="3.5" fill="#7bc24a"/><circle cx="27" cy="27" r="3.5" fill="#7bc24a"/>
</svg>)svg";

// A sheet of paper carrying the program's mark.
constexpr char kDocumentIcon[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<path d="M6 2 H20 L26 8 V30 H6 Z" fill="#ffffff" stroke="#5a5a5a"/>
<path d="M20 2 V8 H26" fill="#dcdcdc" stroke="#5a5a5a"/>
<g stroke="#2f6fb0" stroke-width="1.5"><path d="M16 19 L10 13 M16 19 L22 13 M16 19 L10 25 M16 19 L22 25"/></g>
<rect x="12" y="16.5" width="8" height="5" rx="2" fill="#f2a93b"/>
</svg>)svg";

template <std::size_t N>
TwImage Svg(uint32_t kind, uint32_t id, const char (&svg)[N])
{
    return {kind, id, TwImageSvg, reinterpret_cast<const unsigned char*>(svg), uint32_t(N - 1), 0, 0};
}

const TwImage kImages[] = {
    Svg(TwImageIcon, 128, kApplicationIcon),
    Svg(TwImageIcon, 129, kDocumentIcon),
};

} // namespace

Table<TwImage> Images()
{
    return MakeTable(kImages);
}

} // namespace twres
