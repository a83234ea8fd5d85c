# With no display, the window demo says how to run headless in one line and exits 2.
execute_process(COMMAND ${CURBSIDE} RESULT_VARIABLE rc ERROR_VARIABLE err
                ERROR_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit code 2 without a display, got ${rc}: ${err}")
endif()
if(NOT err MATCHES "curbside --headless" OR err MATCHES "\n")
  message(FATAL_ERROR "expected one line pointing to --headless, got: '${err}'")
endif()
