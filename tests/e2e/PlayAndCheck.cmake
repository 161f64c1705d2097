# Runs zentorra with a script (RunScript.cmake), then checks the player
# database it left with zt-playerdb-check. Extra -D variables: CHECKER, CHECKS
# (a ;-list of checks).
include(${CMAKE_CURRENT_LIST_DIR}/RunScript.cmake)
execute_process(COMMAND ${CHECKER} ${WORK}/data ${CHECKS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the player database does not hold what the play should have left")
endif()
