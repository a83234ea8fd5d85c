# The same game, seed and level, native and in the browser's engine (wasm under node): ten
# game minutes of each shipped level must end in the same state hash. A difference means
# something that feeds the state depends on the platform (a libm call, a size_t in a hash).
#   -DNATIVE=<curbside> -DWEB=<node;flags;curbside-headless.js> -DGAME_JSON=... -DWORK_DIR=...
function(run_game label command level out_hash)
  set(data "${WORK_DIR}/${label}-${level}")
  set(report "${WORK_DIR}/${label}-${level}.json")
  file(REMOVE_RECURSE "${data}")
  file(REMOVE "${report}")
  file(MAKE_DIRECTORY "${data}")
  execute_process(COMMAND ${command} --headless --seconds 600 --seed 1 --level ${level}
                          --data-dir "${data}" --report "${report}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${report}")
    message(FATAL_ERROR "level ${level}: the ${label} game exited with ${rc}: ${err}")
  endif()
  file(READ "${report}" json)
  string(JSON hash GET "${json}" stateHash)
  string(JSON served GET "${json}" ordersServed)
  set(${out_hash} "${hash} (${served} orders served)" PARENT_SCOPE)
endfunction()

file(READ "${GAME_JSON}" game)
string(JSON level_count LENGTH "${game}" levelData)
math(EXPR last_level "${level_count} - 1")
set(failed "")
foreach(level RANGE 0 ${last_level})
  run_game(native "${NATIVE}" ${level} native_hash)
  run_game(web "${WEB}" ${level} web_hash)
  message(STATUS "level ${level}: native ${native_hash}, web ${web_hash}")
  if(NOT native_hash STREQUAL web_hash)
    string(APPEND failed " ${level}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the web build's state differs from the native one on level(s)${failed}")
endif()
