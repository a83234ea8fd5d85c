# Project-wide compile settings: warnings for our own targets, optional sanitizers.
option(CURBSIDE_WERROR "Treat warnings as errors" OFF)
option(CURBSIDE_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(CURBSIDE_FUZZ_INSTRUMENT "Instrument everything for libFuzzer (clang)" OFF)

function(curbside_target_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # GCC 12 reports a false -Wrestrict inside libstdc++ for `"text" + std::string` once
  # optimised (GCC bug 105651, fixed in 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(CURBSIDE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(CURBSIDE_SANITIZE)
  # -O1 keeps the sanitized tests quick while leaving stacks readable.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -O1 -g)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CURBSIDE_FUZZ_INSTRUMENT)
  # Coverage for the fuzzer in every library; the fuzzer's own main is linked by each target.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
