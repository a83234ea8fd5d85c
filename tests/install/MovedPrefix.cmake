# cmake --install into a prefix, the prefix moved elsewhere, and the game run headless from
# there under strace: it reads the content installed beside it and nothing of the source or
# build tree.
include(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake)
# Outside both trees, so any path under them in the trace is a fault. Kept after a failure.
execute_process(COMMAND mktemp -d -t curbside-install-XXXXXX OUTPUT_VARIABLE work
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT IS_DIRECTORY "${work}")
  message(FATAL_ERROR "mktemp -d failed")
endif()
message(STATUS "working in ${work}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${work}/staged"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()
file(RENAME "${work}/staged" "${work}/moved")
set(prefix "${work}/moved")
foreach(file ${installed_files})
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
file(GLOB_RECURSE listing RELATIVE "${prefix}" "${prefix}/*")
list(SORT listing)
list(LENGTH listing count)
message(STATUS "installed ${count} files:")
foreach(file ${listing})
  message(STATUS "  ${file}")
endforeach()

execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${prefix}/share/applications/${APP_ID}.desktop"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "the .desktop file does not validate: ${out}${err}")
endif()
file(STRINGS "${prefix}/share/applications/${APP_ID}.desktop" wm_class REGEX "^StartupWMClass=")
if(NOT wm_class STREQUAL "StartupWMClass=${APP_ID}")
  message(FATAL_ERROR "the .desktop file's window class is '${wm_class}', not ${APP_ID}")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --pedantic
                        "${prefix}/share/metainfo/${APP_ID}.metainfo.xml"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the metainfo does not validate: ${out}${err}")
endif()
execute_process(COMMAND gzip -dc "${prefix}/share/man/man6/curbside.6.gz"
                RESULT_VARIABLE rc OUTPUT_VARIABLE page)
if(NOT rc EQUAL 0 OR NOT page MATCHES "\\.TH CURBSIDE \"6\"" OR NOT page MATCHES "audio\\\\-dump")
  message(FATAL_ERROR "the man page is not curbside's --help: ${page}")
endif()
foreach(tool curbside curbside-sim curbside-soak)
  execute_process(COMMAND "${prefix}/bin/${tool}" --version
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^${tool} [0-9]+\\.[0-9]+\\.[0-9]+\n$")
    message(FATAL_ERROR "${tool} --version gave ${rc}: '${out}' ${err}")
  endif()
endforeach()

# Every file the game opens or looks at, with the paths as it asked for them. (The leak
# checker of a sanitizer build cannot run under ptrace.)
set(trace "${work}/files.trace")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                        "${STRACE}" -f -qq -o "${trace}" -e trace=%file
                        "${prefix}/bin/curbside" --headless --seconds 60 --data-dir "${work}/data"
                        --report "${work}/report.json"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the moved install did not run (${rc}): ${out}${err}")
endif()
file(READ "${work}/report.json" report)
string(JSON orders GET "${report}" ordersServed)
if(NOT orders GREATER 0)
  message(FATAL_ERROR "the moved install served no orders: ${report}")
endif()
file(STRINGS "${trace}" calls)
set(content_reads 0)
foreach(call ${calls})
  foreach(tree "${SOURCE_DIR}/" "${BUILD_DIR}/")
    string(FIND "${call}" "\"${tree}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the moved install touched the tree it was built from: ${call}")
    endif()
  endforeach()
  if(call MATCHES "\"${prefix}/bin/\\.\\./share/curbside-kitchen/content/[a-z_/]+\\.json\"|\"${prefix}/share/curbside-kitchen/content/[a-z_/]+\\.json\"")
    math(EXPR content_reads "${content_reads} + 1")
  endif()
endforeach()
if(content_reads LESS 3)
  message(FATAL_ERROR "the moved install read ${content_reads} content files from ${prefix}")
endif()
message(STATUS "the moved install read ${content_reads} content files from its own prefix")
file(REMOVE_RECURSE "${work}")
