# A --data-dir that cannot be a folder stops the program with one line and exit code 2.
set(blocker "${WORK_DIR}/not-a-folder")
file(WRITE "${blocker}" "a file where the folder should be")
execute_process(COMMAND ${CURBSIDE} --headless --frames 1 --data-dir "${blocker}"
                ERROR_VARIABLE err OUTPUT_VARIABLE out RESULT_VARIABLE rc
                ERROR_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got ${rc}: ${err}")
endif()
if(NOT err MATCHES "not-a-folder")
  message(FATAL_ERROR "the error does not name the folder: '${err}'")
endif()
if(err MATCHES "\n")
  message(FATAL_ERROR "expected one line, got: '${err}'")
endif()
