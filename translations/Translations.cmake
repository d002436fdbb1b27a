# velmora_translations(TARGET NAME ROOMS...): the English translation of the
# texts in the rooms' sources, kept in translations/<NAME>_en.ts and built
# into TARGET as ":/i18n/<NAME>_en.qm". `cmake --build --preset default --target
# update_translations` refreshes every .ts from the sources; the test
# <NAME>_translation fails when a text has no English or the .ts lags
# behind the sources.
function(velmora_translations target name)
  set(sources "")
  foreach(room ${ARGN})
    file(GLOB_RECURSE room_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${room}/*.cpp
         ${PROJECT_SOURCE_DIR}/${room}/*.h ${PROJECT_SOURCE_DIR}/${room}/*.ui)
    list(APPEND sources ${room_sources})
  endforeach()
  set(ts ${PROJECT_SOURCE_DIR}/translations/${name}_en.ts)
  set(options -source-language zh_CN -no-obsolete -locations none)
  qt_add_translations(${target} TS_FILES ${ts} SOURCES ${sources} LUPDATE_OPTIONS ${options})

  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_text_sources.lst)
  list(JOIN sources "\n" lines)
  file(GENERATE OUTPUT ${list_file} CONTENT "${lines}\n")
  add_test(NAME ${name}_translation
           COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DSOURCES=${list_file} -DTS=${ts}
                   "-DOPTIONS=${options}" -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}_translation_check
                   -P ${PROJECT_SOURCE_DIR}/translations/CheckTranslation.cmake)
  set_tests_properties(${name}_translation PROPERTIES LABELS language)
endfunction()
