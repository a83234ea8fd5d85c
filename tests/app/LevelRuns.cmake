# Ten minutes of game time on each shipped level, headless from a fresh save: orders are
# served, coins earned, nothing logged as an error, and the end state matches its golden
# hash. The hashes pin determinism across builds (optimised or sanitised); they change, on
# purpose, whenever the content or the simulation changes: then rerun the command below and
# take the new value after checking the run still looks right.
#   curbside --headless --seconds 600 --seed 1 --level N --data-dir <fresh> --report r.json
set(golden_0 "709e1dc5042ba3e3")
set(golden_1 "719f3bfffcadc50a")
set(golden_2 "784170282fb494e9")

function(run_level level out_report)
  set(data "${WORK_DIR}/level-run-${level}")
  set(report "${WORK_DIR}/level-run-${level}.json")
  file(REMOVE_RECURSE "${data}")
  file(REMOVE "${report}")
  execute_process(COMMAND ${CURBSIDE} --headless --seconds 600 --seed 1 --level ${level}
                          --data-dir "${data}" --report "${report}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "level ${level}: curbside exited with ${rc}: ${err}")
  endif()
  file(READ "${report}" json)
  set(${out_report} "${json}" PARENT_SCOPE)
endfunction()

# Every level that game.json lists; a new one fails here until its hash is pinned above.
file(READ "${GAME_JSON}" game)
string(JSON level_count LENGTH "${game}" levelData)
math(EXPR last_level "${level_count} - 1")
foreach(level RANGE 0 ${last_level})
  if(NOT DEFINED golden_${level})
    message(FATAL_ERROR "level ${level} has no golden hash: run the command at the top, check "
                        "the run, and add set(golden_${level} \"<its stateHash>\")")
  endif()
  run_level(${level} json)
  string(JSON served GET "${json}" ordersServed)
  string(JSON earned GET "${json}" coinsEarned)
  string(JSON coins GET "${json}" coins)
  string(JSON errors GET "${json}" log error)
  string(JSON hash GET "${json}" stateHash)
  string(JSON index GET "${json}" levelIndex)
  if(NOT index EQUAL level)
    message(FATAL_ERROR "level ${level}: the run played level ${index}")
  endif()
  # A truck level sets the balance to its starting 200 coins 5 s in, before the first sale.
  string(JSON segments GET "${json}" truckSegments)
  set(start 0)
  if(segments GREATER 0)
    set(start 200)
  endif()
  math(EXPR expected "${earned} + ${start}")
  if(served LESS 10 OR earned LESS 1 OR NOT coins EQUAL expected)
    message(FATAL_ERROR "level ${level}: too little happened: ${json}")
  endif()
  if(NOT errors EQUAL 0)
    message(FATAL_ERROR "level ${level}: error lines in the log: ${json}")
  endif()
  if(NOT hash STREQUAL "${golden_${level}}")
    message(FATAL_ERROR "level ${level}: state hash ${hash}, golden ${golden_${level}}")
  endif()
  message(STATUS "level ${level}: ${served} orders served, ${earned} coins, hash ${hash}")
endforeach()

# The same arguments give the same report.
run_level(0 again)
run_level(0 first)
if(NOT again STREQUAL first)
  message(FATAL_ERROR "two runs of level 0 gave different reports:\n${again}\n${first}")
endif()
