# cmake -DROOT=<source folder> -P CheckLayers.cmake
# Fails when a file of the core (model/, sheet/, shapes/) or of the platform layer includes a header of
# the application layers above them: the core reaches the view, frames and dialogs only through the
# interfaces it declares itself.
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()
set(lower_layers model sheet shapes platform)
set(upper_layers app ui dialogs schedule interchange)
list(JOIN upper_layers "|" upper_pattern)

set(violations "")
foreach(layer IN LISTS lower_layers)
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${upper_pattern})/")
    foreach(line IN LISTS includes)
      file(RELATIVE_PATH name "${ROOT}" "${file}")
      string(STRIP "${line}" line)
      string(APPEND violations "  ${name}: ${line}\n")
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "The core and the platform layer include application headers:\n${violations}")
endif()
message(STATUS "Layers hold in ${ROOT}")
