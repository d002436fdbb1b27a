# Runs velmora-initdb for FOLDER unless FOLDER/mswdb.mdb is there already, so
# that a build never touches a settings file someone has changed.
if(NOT EXISTS "${FOLDER}/mswdb.mdb")
  execute_process(COMMAND "${INITDB}" "${FOLDER}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "velmora-initdb failed for ${FOLDER}")
  endif()
endif()
