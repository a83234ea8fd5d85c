# Runs the headless binary with one seed twice and with another once, for the engine demo
# (which draws random numbers) and for the game (each run from a fresh saved-progress folder).
function(run_headless seed mode out)
  file(REMOVE_RECURSE ${WORK_DIR}/data-${seed})
  execute_process(COMMAND ${CURBSIDE} --headless ${mode} --frames 300 --seed ${seed}
                          --data-dir ${WORK_DIR}/data-${seed}
                  OUTPUT_VARIABLE line RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "curbside --seed ${seed} exited with ${rc}")
  endif()
  if(NOT line MATCHES "hash=[0-9a-f]+")
    message(FATAL_ERROR "no hash in the summary: '${line}'")
  endif()
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

run_headless(7 "" game_first)
run_headless(7 "" game_second)
if(NOT game_first STREQUAL game_second)
  message(FATAL_ERROR "same seed, different game runs:\n  ${game_first}\n  ${game_second}")
endif()

run_headless(7 --demo first)
run_headless(7 --demo second)
run_headless(8 --demo other)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "same seed, different runs:\n  ${first}\n  ${second}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "seeds 7 and 8 gave the same run: ${first}")
endif()
message(STATUS "${first}")
