# The real start-up, headless: from a fresh data folder the saved level (0) starts with no
# error lines (and, not being a truck level, no truck segments); broken content stops start-up
# with one line naming the file, and exit code 2.
set(data "${WORK_DIR}/game-data")
set(report "${WORK_DIR}/game-report.json")
file(REMOVE_RECURSE "${data}")
file(REMOVE "${report}")
execute_process(COMMAND ${CURBSIDE} --headless --frames 120 --data-dir "${data}" --report "${report}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "curbside --headless exited with ${rc}: ${err}")
endif()
file(READ "${report}" json)
string(JSON frames GET "${json}" frames)
string(JSON level GET "${json}" levelIndex)
string(JSON template GET "${json}" templateIndex)
string(JSON errors GET "${json}" log error)
string(JSON segments GET "${json}" truckSegments)
string(JSON fresh ERROR_VARIABLE missing GET "${json}" log lines "No GameState found, generating new one.")
if(NOT frames EQUAL 120 OR NOT level EQUAL 0 OR NOT template EQUAL 0 OR NOT errors EQUAL 0
   OR NOT segments EQUAL 0)
  message(FATAL_ERROR "unexpected report: ${json}")
endif()
if(missing OR NOT fresh EQUAL 1)
  message(FATAL_ERROR "the fresh-start line is not in the report: ${json}")
endif()
file(STRINGS "${data}/events.jsonl" events)
if(NOT events MATCHES "\"event\":\"level_started\",\"level\":0")
  message(FATAL_ERROR "the SDK was not told the level started: ${events}")
endif()

# Content without its level list.
set(content "${WORK_DIR}/broken-content")
file(REMOVE_RECURSE "${content}")
file(WRITE "${content}/game.json" "{\"startup\": {}}")
execute_process(COMMAND ${CURBSIDE} --headless --frames 1 --data-dir "${data}" --content "${content}"
                RESULT_VARIABLE rc ERROR_VARIABLE err ERROR_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "broken content gave exit code ${rc}, expected 2: ${err}")
endif()
if(NOT err MATCHES "game.json" OR NOT err MATCHES "levelData" OR err MATCHES "\n")
  message(FATAL_ERROR "expected one line naming the file and the field, got: '${err}'")
endif()
