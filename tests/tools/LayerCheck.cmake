# The layer check on a fixture tree with four bad includes (up, to a peer, a program into
# another program, the session into a program) must fail and name exactly those; on the real
# tree it must pass.
execute_process(COMMAND ${PYTHON} ${CHECK} --root ${FIXTURE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the fixture should fail with 1, got ${rc}: ${out}${err}")
endif()
foreach(expected
    [[src/content/Level.h:4: content includes "simulation/tasks/Task.h" (simulation/tasks: a higher layer)]]
    [[src/ui/Screen.h:4: ui includes "truck/Truck.h" (truck: a peer layer)]]
    [[src/app/sim/Run.h:4: app/sim includes "app/desktop/Window.h" (app/desktop: a peer layer)]]
    [[src/session/Game.h:4: session includes "app/desktop/Window.h" (app/desktop: a higher layer)]]
    [[check-layers: 4 include(s) against the layer order]])
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${expected}\" in:\n${out}")
  endif()
endforeach()

execute_process(COMMAND ${PYTHON} ${CHECK} --root ${SOURCE_ROOT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "src/ breaks the layer order:\n${out}${err}")
endif()
