# curbside --screenshot under Xvfb: a PNG of the requested size holding a picture, and one
# error line with exit code 2 for a path that cannot be written.
function(png_size file out_width out_height)
  file(READ "${file}" header LIMIT 24 HEX)
  if(NOT header MATCHES "^89504e470d0a1a0a")
    message(FATAL_ERROR "${file} is not a PNG: ${header}")
  endif()
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  set(${out_width} ${width} PARENT_SCOPE)
  set(${out_height} ${height} PARENT_SCOPE)
endfunction()

function(shoot name args want_width want_height)
  set(png "${WORK_DIR}/${name}.png")
  file(REMOVE "${png}")
  execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
                          ${CURBSIDE} ${args} --screenshot "${png}" --frames 30
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "curbside --screenshot exited with ${rc}: ${err}")
  endif()
  png_size("${png}" width height)
  if(NOT width EQUAL want_width OR NOT height EQUAL want_height)
    message(FATAL_ERROR "${png} is ${width}x${height}, expected ${want_width}x${want_height}")
  endif()
  # A cleared screen of one colour compresses to a few kilobytes; the scene does not.
  file(SIZE "${png}" bytes)
  if(bytes LESS 20000)
    message(FATAL_ERROR "${png} is only ${bytes} bytes: is it a single colour?")
  endif()
  message(STATUS "${name}: ${width}x${height}, ${bytes} bytes")
endfunction()

shoot(demo-portrait "--demo" 540 960)
shoot(demo-landscape "--demo;--size;1280x720" 1280 720)
# The game itself: the saved level built from its template, seen from the street.
file(REMOVE_RECURSE "${WORK_DIR}/shot-data")
shoot(game-portrait "--data-dir;${WORK_DIR}/shot-data" 540 960)

execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
                        ${CURBSIDE} --screenshot "${WORK_DIR}/no/such/folder/x.png" --frames 1
                RESULT_VARIABLE rc ERROR_VARIABLE err ERROR_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "a bad screenshot path gave exit code ${rc}, expected 2: ${err}")
endif()
if(NOT err MATCHES "no/such/folder" OR err MATCHES "\n")
  message(FATAL_ERROR "expected one line naming the path, got: '${err}'")
endif()
