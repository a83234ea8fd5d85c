# Runs the headless binary three times and compares the summary lines.
function(run_demo seed out)
  execute_process(COMMAND ${CURBSIDE} --headless --frames 300 --seed ${seed}
                          --data-dir ${WORK_DIR}/data
                  OUTPUT_VARIABLE line RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "curbside --seed ${seed} exited with ${rc}")
  endif()
  if(NOT line MATCHES "hash=[0-9a-f]+")
    message(FATAL_ERROR "no hash in the summary: '${line}'")
  endif()
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

run_demo(7 first)
run_demo(7 second)
run_demo(8 other)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "same seed, different runs:\n  ${first}\n  ${second}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "seeds 7 and 8 gave the same run: ${first}")
endif()
message(STATUS "${first}")
