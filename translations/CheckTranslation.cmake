# Runs lupdate over the sources into a copy of the kept .ts: the copy must
# come out the same (no text added or gone since the .ts was last updated)
# and with no message left without its translation.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
set(copy ${WORK}/${name})
file(COPY_FILE ${TS} ${copy})
execute_process(COMMAND ${LUPDATE} ${OPTIONS} @${SOURCES} -ts ${copy} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${out}")
endif()

file(READ ${copy} updated)
string(REGEX MATCHALL "<message>[^<]*<source>[^<]*</source>[^<]*<translation type=\"unfinished\"" unfinished "${updated}")
if(unfinished)
  string(REGEX REPLACE "<message>[^<]*<source>([^<]*)</source>[^<]*<translation type=\"unfinished\"" "  \\1\n" list
         "${unfinished}")
  message(FATAL_ERROR "Texts without English; add them to ${TS} (update_translations, then Qt Linguist):\n${list}")
endif()
file(READ ${TS} kept)
if(NOT kept STREQUAL updated)
  message(FATAL_ERROR "${TS} lags behind the sources; build the target update_translations and commit the .ts")
endif()
message(STATUS "${name}: every text has its English")
