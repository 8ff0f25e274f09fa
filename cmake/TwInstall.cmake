# The installation folder's layout, staged in the build tree and installed by `cmake --install`.
#
# The staged copy (${TW_STAGE_DIR}) holds the program, Languages/ with the resource module, fonts/,
# Templates/, Images/, Icons/ and splash.png, and settings/ with the machine settings that name the
# stage as the installation folder; scripts/run.sh points the program there.

add_executable(twstageart install/StageArt.cpp)
target_link_libraries(twstageart PRIVATE Qt6::Gui Qt6::Svg)

set(TW_STAGE_SPLASH "${TW_STAGE_DIR}/splash.png")
add_custom_command(OUTPUT "${TW_STAGE_SPLASH}"
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:twstageart>
          "${CMAKE_SOURCE_DIR}/install/splash.svg" "${TW_STAGE_SPLASH}"
  DEPENDS twstageart "${CMAKE_SOURCE_DIR}/install/splash.svg"
  COMMENT "Drawing the splash picture")

set(TW_STAGE_MACHINE_SETTINGS "${TW_STAGE_DIR}/settings/machine.reg.json")
add_custom_command(OUTPUT "${TW_STAGE_MACHINE_SETTINGS}"
  COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/write-machine-settings.sh" "${TW_STAGE_DIR}/settings" "${TW_STAGE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${TW_STAGE_DIR}/Templates" "${TW_STAGE_DIR}/Images" "${TW_STAGE_DIR}/Icons"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/write-machine-settings.sh"
  COMMENT "Staging the installation folder")

# The thumbnail of templates that have none of their own.
set(TW_STAGE_TEMPLATE_THUMBNAIL "${TW_STAGE_DIR}/Templates/default.jpg")
add_custom_command(OUTPUT "${TW_STAGE_TEMPLATE_THUMBNAIL}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${TW_STAGE_DIR}/Templates"
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:twstageart>
          "${CMAKE_SOURCE_DIR}/install/template-thumbnail.svg" "${TW_STAGE_TEMPLATE_THUMBNAIL}"
  DEPENDS twstageart "${CMAKE_SOURCE_DIR}/install/template-thumbnail.svg"
  COMMENT "Drawing the default template thumbnail")

# The indicator pictures topics show beside their text, drawn into metafiles by a generator of ours.
add_executable(twdrawindicators install/DrawIndicatorIcons.cpp)
target_link_libraries(twdrawindicators PRIVATE twplatform)
set(TW_INDICATOR_NAMES Hyper.emf DHyper.emf note.emf schedule.emf)
list(TRANSFORM TW_INDICATOR_NAMES PREPEND "${TW_STAGE_DIR}/Icons/" OUTPUT_VARIABLE TW_STAGE_INDICATORS)
add_custom_command(OUTPUT ${TW_STAGE_INDICATORS}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:twdrawindicators>
          "${TW_STAGE_DIR}/Icons"
  DEPENDS twdrawindicators
  COMMENT "Drawing the indicator pictures")

# The templates the installation ships, built and written by the program's own document code.
add_executable(twmaketemplates install/MakeTemplates.cpp)
target_link_libraries(twmaketemplates PRIVATE twapp)
set(TW_TEMPLATE_NAMES basic meeting project)
set(TW_STAGE_TEMPLATES)
foreach(name IN LISTS TW_TEMPLATE_NAMES)
  list(APPEND TW_STAGE_TEMPLATES "${TW_STAGE_DIR}/Templates/${name}.clt" "${TW_STAGE_DIR}/Templates/${name}.jpg")
endforeach()
add_custom_command(OUTPUT ${TW_STAGE_TEMPLATES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:twmaketemplates>
          "${TW_STAGE_DIR}"
  DEPENDS twmaketemplates "${TW_STAGE_DIR}/fonts/thoughtweaver-fonts.conf"
  COMMENT "Writing the templates")

# The clip-art and icon libraries, drawn by a generator of ours into their category folders.
add_executable(twdrawlibraryart install/DrawLibraryArt.cpp)
target_link_libraries(twdrawlibraryart PRIVATE twplatform)
set(TW_STAGE_LIBRARY_STAMP "${CMAKE_BINARY_DIR}/library-art.stamp")
add_custom_command(OUTPUT "${TW_STAGE_LIBRARY_STAMP}"
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:twdrawlibraryart>
          "${TW_STAGE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E touch "${TW_STAGE_LIBRARY_STAMP}"
  DEPENDS twdrawlibraryart
  COMMENT "Drawing the clip-art and icon libraries")

add_custom_target(tw_stage ALL DEPENDS "${TW_STAGE_SPLASH}" "${TW_STAGE_MACHINE_SETTINGS}" ${TW_STAGE_INDICATORS}
  "${TW_STAGE_TEMPLATE_THUMBNAIL}" ${TW_STAGE_TEMPLATES} "${TW_STAGE_LIBRARY_STAMP}" tweavekor)

# Installing: the installation folder, the machine settings, and the map file type for every user.
set(TW_INSTALL_DIR "${CMAKE_INSTALL_PREFIX}/lib/thoughtweaver" CACHE PATH "The installation folder")
set(TW_MACHINE_SETTINGS_INSTALL_DIR "/etc/xdg/Thoughtweaver" CACHE PATH "Where the machine settings go")

install(TARGETS tweave twUpdate RUNTIME DESTINATION "${TW_INSTALL_DIR}")
install(TARGETS tweavekor LIBRARY DESTINATION "${TW_INSTALL_DIR}/Languages")
install(FILES "${TW_STAGE_DIR}/fonts/thoughtweaver-fonts.conf" DESTINATION "${TW_INSTALL_DIR}/fonts")
install(FILES "${TW_STAGE_SPLASH}" DESTINATION "${TW_INSTALL_DIR}")
install(FILES "${TW_STAGE_TEMPLATE_THUMBNAIL}" ${TW_STAGE_TEMPLATES} DESTINATION "${TW_INSTALL_DIR}/Templates")
install(DIRECTORY "${TW_STAGE_DIR}/Images/" DESTINATION "${TW_INSTALL_DIR}/Images")
install(FILES ${TW_STAGE_INDICATORS} DESTINATION "${TW_INSTALL_DIR}/Icons")
install(DIRECTORY "${TW_STAGE_DIR}/Icons/" DESTINATION "${TW_INSTALL_DIR}/Icons" FILES_MATCHING PATTERN "*_*.emf")

set(TW_PROGRAM "${TW_INSTALL_DIR}/tweave")
configure_file(install/thoughtweaver.desktop.in "${CMAKE_BINARY_DIR}/thoughtweaver.desktop" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/thoughtweaver.desktop" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
install(FILES install/thoughtweaver.xml DESTINATION "${CMAKE_INSTALL_PREFIX}/share/mime/packages")

install(CODE "
  execute_process(COMMAND bash \"${CMAKE_SOURCE_DIR}/scripts/write-machine-settings.sh\"
                          \"\$ENV{DESTDIR}${TW_MACHINE_SETTINGS_INSTALL_DIR}\" \"${TW_INSTALL_DIR}\"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR \"The machine settings could not be written\")
  endif()
  find_program(TW_UPDATE_MIME update-mime-database)
  if(TW_UPDATE_MIME AND NOT DEFINED ENV{DESTDIR})
    execute_process(COMMAND \"\${TW_UPDATE_MIME}\" \"${CMAKE_INSTALL_PREFIX}/share/mime\")
  endif()
  find_program(TW_UPDATE_DESKTOP update-desktop-database)
  if(TW_UPDATE_DESKTOP AND NOT DEFINED ENV{DESTDIR})
    execute_process(COMMAND \"\${TW_UPDATE_DESKTOP}\" \"${CMAKE_INSTALL_PREFIX}/share/applications\")
  endif()
")

# The spell check's dictionary, made from Debian's American English word list by a generator of ours.
# The program copies it into the per-user folder, where the spell check reads it.
add_executable(twmakespelldictionary install/MakeSpellDictionary.cpp dialogs/SpellDictionary.cpp
  dialogs/SpellSuggestions.cpp)
target_include_directories(twmakespelldictionary PRIVATE "${CMAKE_SOURCE_DIR}")
target_link_libraries(twmakespelldictionary PRIVATE Qt6::Core)
set(TW_WORD_LIST "/usr/share/dict/american-english" CACHE FILEPATH "The English word list the dictionary is made of")
set(TW_STAGE_DICTIONARY "${TW_STAGE_DIR}/DBkor.dic")
add_custom_command(OUTPUT "${TW_STAGE_DICTIONARY}"
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:twmakespelldictionary>
          "${TW_WORD_LIST}" "${TW_STAGE_DICTIONARY}"
  DEPENDS twmakespelldictionary "${TW_WORD_LIST}"
  COMMENT "Making the spell check's dictionary")
add_custom_target(tw_stage_dictionary ALL DEPENDS "${TW_STAGE_DICTIONARY}")
add_dependencies(tw_stage tw_stage_dictionary)
install(FILES "${TW_STAGE_DICTIONARY}" DESTINATION "${TW_INSTALL_DIR}")

# The office templates the Word, presentation and HWP exports start from, each written at build time by a
# generator of ours over the program's own package code; the arguments after the file name are the
# generator's.
function(tw_add_office_template name source file)
  add_executable(twmake${name}template ${source})
  target_link_libraries(twmake${name}template PRIVATE twapp)
  set(output "${TW_STAGE_DIR}/Templates/${file}")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:twmake${name}template> ${ARGN}
    DEPENDS twmake${name}template
    COMMENT "Writing the office template ${file}")
  add_custom_target(tw_stage_${name}_template ALL DEPENDS "${output}")
  add_dependencies(tw_stage tw_stage_${name}_template)
  install(FILES "${output}" DESTINATION "${TW_INSTALL_DIR}/Templates")
endfunction()
tw_add_office_template(word install/MakeWordTemplate.cpp default.dotx "${TW_STAGE_DIR}")
tw_add_office_template(powerpoint install/MakePowerPointTemplate.cpp default.potx
  "${TW_STAGE_DIR}/Templates/default.potx")
tw_add_office_template(hwp install/MakeHwpTemplate.cpp default.hwpx "${TW_STAGE_DIR}")
