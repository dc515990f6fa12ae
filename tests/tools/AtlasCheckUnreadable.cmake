# Runs the atlas check on a directory whose atlas cannot be read and expects
# a non-zero exit with the cause said once and no line per statement.
#   KIND notanatlas: the atlas file holds text; missing: there is no atlas file.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(KIND STREQUAL "notanatlas")
  file(WRITE ${WORK}/${ATLAS_FILE} "entities: 38, cities: 320\n")
  set(expected "ERROR: Problem with db key:\nERROR: Can't key database: file is encrypted or is not a database\n")
else()
  set(expected "Can't open database: unable to open database file\n")
endif()
execute_process(COMMAND ${ATLASCHECK} --data-dir ${WORK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${WORK})
if(result EQUAL 0)
  message(FATAL_ERROR "atlascheck exited 0 on an unreadable atlas; output:\n${output}")
endif()
if(NOT errors STREQUAL expected)
  message(FATAL_ERROR "atlascheck wrote\n${errors}\ninstead of\n${expected}")
endif()
