# Writes OUTPUT, a source file holding the tool-bar button picture of every command listed in LIST,
# read from the icon theme in THEME_DIR. A missing theme or icon leaves that command out: the module
# then answers with its own drawing of it, or with its plain button picture.
file(STRINGS "${LIST}" lines REGEX "^[0-9]")
set(entries "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([0-9]+)[ \t]+([^ \t]+)" _ "${line}")
  set(command "${CMAKE_MATCH_1}")
  set(icon "${THEME_DIR}/${CMAKE_MATCH_2}.svg")
  if(EXISTS "${icon}")
    file(READ "${icon}" svg)
    string(APPEND entries "    {${command}, R\"svg(${svg})svg\"},\n")
  endif()
endforeach()
if(entries STREQUAL "")
  set(entries "    {0, nullptr},\n")
endif()
file(WRITE "${OUTPUT}.tmp" "// Generated from CommandIcons.txt at build time.
#include \"resources/ResourceTables.h\"

#include <iterator>

namespace twres {

namespace {

constexpr TwCommandImage kCommandImages[] = {
${entries}};

} // namespace

Table<TwCommandImage> ThemeCommandImages()
{
    const Table<TwCommandImage> table = MakeTable(kCommandImages);
    return table.data[0].svg ? table : Table<TwCommandImage>{table.data, 0};
}

} // namespace twres
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
