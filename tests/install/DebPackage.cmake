# The .deb that `make package` builds, made here from the test build: dpkg-deb lists the
# install under /usr.
include(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake)
set(work "${WORK_DIR}/deb")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
# Uncompressed: the test reads the listing, and the sanitizer build's programs are large.
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${work}"
                        -D CPACK_DEBIAN_COMPRESSION_TYPE=none
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}): ${out}${err}")
endif()
file(GLOB debs "${work}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${work}, found: ${debs}")
endif()
execute_process(COMMAND "${DPKG_DEB}" -c ${debs} RESULT_VARIABLE rc OUTPUT_VARIABLE listing)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c failed on ${debs}")
endif()
message(STATUS "dpkg-deb -c:\n${listing}")
foreach(file ${installed_files})
  string(FIND "${listing}" " ./usr/${file}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks /usr/${file}")
  endif()
endforeach()
execute_process(COMMAND "${DPKG_DEB}" -f ${debs} Package Depends Section
                RESULT_VARIABLE rc OUTPUT_VARIABLE fields)
message(STATUS "${fields}")
if(NOT fields MATCHES "Package: curbside-kitchen" OR NOT fields MATCHES "libsdl2"
   OR NOT fields MATCHES "fonts-dejavu-core" OR NOT fields MATCHES "Section: games")
  message(FATAL_ERROR "unexpected control fields: ${fields}")
endif()
file(REMOVE_RECURSE "${work}")
