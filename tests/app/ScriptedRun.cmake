# A scripted player buys its way through level 0's tables: income, machines, the chef and the
# chef merge whenever it can, and the machine merge only from minute 15 on. The completion
# event must fire with that machine merge: the eighth and last required purchase, after 900 s.
# A broken script stops the run with one line naming the file and the entry.
set(data "${WORK_DIR}/scripted-data")
set(report "${WORK_DIR}/scripted-report.json")
file(REMOVE_RECURSE "${data}")
file(REMOVE "${report}")
execute_process(COMMAND ${CURBSIDE} --headless --seconds 1200 --tap-rate 0.5 --data-dir "${data}"
                        --script "${SCRIPT}" --report "${report}"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scripted run exited with ${rc}: ${err}")
endif()
file(READ "${report}" json)
foreach(key hasFinished completedAt purchasesMade chefLevel machineLevel incomeLevel chef2Level
            machine2Level)
  string(JSON ${key} GET "${json}" ${key})
endforeach()
string(JSON errors GET "${json}" log error)
if(NOT hasFinished STREQUAL "ON" OR completedAt STREQUAL "" OR completedAt LESS 900)
  message(FATAL_ERROR "no completion with the machine merge: ${json}")
endif()
# The machine merge completes the level; its second tier may still be bought afterwards, as
# the coins allow, and counts as one purchase more.
math(EXPR expected_purchases "7 + ${machine2Level}")
if(NOT purchasesMade EQUAL expected_purchases OR NOT chefLevel EQUAL 2 OR NOT machineLevel EQUAL 3
   OR NOT incomeLevel EQUAL 4 OR NOT chef2Level EQUAL 1 OR machine2Level LESS 1)
  message(FATAL_ERROR "unexpected purchases: ${json}")
endif()
if(NOT errors EQUAL 0)
  message(FATAL_ERROR "error lines in the log: ${json}")
endif()
message(STATUS "completed at ${completedAt} s after ${purchasesMade} purchases")

set(broken "${WORK_DIR}/broken-script.json")
file(WRITE "${broken}" "[{\"t\": 1, \"do\": \"UpgradeChef\"}, {\"t\": 2, \"do\": \"BuyEverything\"}]")
execute_process(COMMAND ${CURBSIDE} --headless --frames 1 --data-dir "${data}" --script "${broken}"
                RESULT_VARIABLE rc ERROR_VARIABLE err ERROR_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 2 OR NOT err MATCHES "broken-script.json: entry 1" OR err MATCHES "\n")
  message(FATAL_ERROR "a bad script gave ${rc}: '${err}'")
endif()
