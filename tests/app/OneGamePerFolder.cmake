# A second game on a data folder in use (here flock(1) holds the folder's lock, as a running
# game does) stops at once with exit code 2 and one line, and leaves the first one's save alone.
set(data "${WORK_DIR}/locked-data")
file(REMOVE_RECURSE "${data}")
file(MAKE_DIRECTORY "${data}")
file(WRITE "${data}/gameStore.json" "{\"coins\":77}")
execute_process(COMMAND ${FLOCK} "${data}/.lock" ${CURBSIDE} --headless --frames 60 --data-dir "${data}"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out
                ERROR_STRIP_TRAILING_WHITESPACE TIMEOUT 60)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "a second game on a folder in use gave exit code ${rc}, expected 2: ${err}")
endif()
if(NOT err MATCHES "another game is already using" OR err MATCHES "\n")
  message(FATAL_ERROR "expected one line saying the folder is in use, got: ${err}")
endif()
file(READ "${data}/gameStore.json" kept)
if(NOT kept STREQUAL "{\"coins\":77}")
  message(FATAL_ERROR "the first game's save changed: ${kept}")
endif()
# Once the folder is free the game starts on it.
execute_process(COMMAND ${CURBSIDE} --headless --frames 60 --data-dir "${data}"
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the free folder did not start: ${rc}: ${err}")
endif()
