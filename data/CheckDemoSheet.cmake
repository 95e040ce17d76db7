# Runs quvelin-cli inventory on the Access table 普通话字表 and on the same
# table in another file (fields guessed from their names); both must agree.
execute_process(COMMAND ${CLI} inventory ${DB} --table 普通话字表 --json
                OUTPUT_VARIABLE expected RESULT_VARIABLE status1)
execute_process(COMMAND ${CLI} inventory ${OTHER} --table ${TABLE} --json
                OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status2)
if(NOT status1 EQUAL 0 OR NOT status2 EQUAL 0)
  message(FATAL_ERROR "quvelin-cli failed: ${status1} ${status2} ${errors}")
endif()
if(NOT expected STREQUAL actual)
  message(FATAL_ERROR "${OTHER} gives another inventory than ${DB}:\n${actual}\n---\n${expected}")
endif()
string(LENGTH "${actual}" length)
if(length LESS 1000)
  message(FATAL_ERROR "an inventory too short to be the table's: ${actual}")
endif()
