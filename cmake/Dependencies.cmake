# PCRE2 (8-bit code units, UTF mode). Debian ships it natively; for mingw it is built by
# scripts/build-mingw-deps.sh into VORLIN_MINGW_PREFIX as a static library.
find_path(PCRE2_INCLUDE_DIR pcre2.h REQUIRED)
find_library(PCRE2_LIBRARY NAMES pcre2-8 pcre2-8-static REQUIRED)
add_library(vorlin_pcre2 INTERFACE)
target_include_directories(vorlin_pcre2 SYSTEM INTERFACE ${PCRE2_INCLUDE_DIR})
target_link_libraries(vorlin_pcre2 INTERFACE ${PCRE2_LIBRARY})
target_compile_definitions(vorlin_pcre2 INTERFACE PCRE2_CODE_UNIT_WIDTH=8)
if(WIN32)
  target_compile_definitions(vorlin_pcre2 INTERFACE PCRE2_STATIC)
endif()

if(VORLIN_BUILD_TESTS)
  if(CMAKE_CROSSCOMPILING)
    # Debian has no GoogleTest for mingw; build it from the sources the googletest
    # package installs.
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()

if(VORLIN_BUILD_BENCHMARKS AND NOT CMAKE_CROSSCOMPILING)
  find_package(benchmark REQUIRED)
endif()
