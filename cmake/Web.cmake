# The browser build (emscripten): what the desktop build finds with find_package, made here
# without Debian's CMake configs (they put /usr/include first, whose glibc headers shadow
# emscripten's). Header-only libraries come through a folder of links; stb and GoogleTest are
# compiled from Debian's sources.
set(CURBSIDE_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${CURBSIDE_WEB_INCLUDE}")
foreach(lib glm nlohmann stb)
  if(NOT EXISTS "/usr/include/${lib}")
    message(FATAL_ERROR "/usr/include/${lib} is missing: run make deps")
  endif()
  file(CREATE_LINK "/usr/include/${lib}" "${CURBSIDE_WEB_INCLUDE}/${lib}" SYMBOLIC)
endforeach()

# <coroutine> for libc++ 13, and exceptions on: bad-save recovery relies on a throw.
# clang warns at every coroutine that the experimental traits it finds will go in LLVM 15.
add_compile_options(-fexceptions "SHELL:-isystem ${PROJECT_SOURCE_DIR}/cmake/web-shim"
                    -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CURBSIDE_WEB_INCLUDE}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json
                      PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CURBSIDE_WEB_INCLUDE}")

# stb's implementation, compiled here (Debian's libstb.so is for the host).
file(WRITE "${CMAKE_BINARY_DIR}/stb_impl.c"
     "#define STB_TRUETYPE_IMPLEMENTATION\n#define STB_RECT_PACK_IMPLEMENTATION\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_rect_pack.h>\n"
     "#include <stb_truetype.h>\n#include <stb_image_write.h>\n")
enable_language(C)
add_library(stb_web STATIC "${CMAKE_BINARY_DIR}/stb_impl.c")
target_include_directories(stb_web SYSTEM PUBLIC "${CURBSIDE_WEB_INCLUDE}/stb")
add_library(stb::stb ALIAS stb_web)

if(CURBSIDE_BUILD_TESTS)
  # GoogleTest from Debian's sources; no threads in the browser's single thread.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  # Its own CMake files name the GTest:: aliases.
endif()
