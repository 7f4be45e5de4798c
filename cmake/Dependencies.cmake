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

# zlib and minizip for the backup archives. Debian ships minizip natively (headers under
# include/minizip); for mingw, scripts/build-mingw-deps.sh builds it from zlib's sources into
# VORLIN_MINGW_PREFIX, against the zlib of Debian's libz-mingw-w64-dev. minizip only frames
# the entries: deflating and encrypting them is our own code, so how a minizip build treats
# encryption (Debian's 64-bit one gets the keys wrong) does not matter.
if(WIN32)
  # The Windows programs are linked statically; the import library would need zlib1.dll.
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)
find_path(MINIZIP_INCLUDE_DIR minizip/zip.h REQUIRED)
find_library(MINIZIP_LIBRARY NAMES minizip REQUIRED)
add_library(vorlin_minizip INTERFACE)
target_include_directories(vorlin_minizip SYSTEM INTERFACE ${MINIZIP_INCLUDE_DIR})
target_link_libraries(vorlin_minizip INTERFACE ${MINIZIP_LIBRARY} ZLIB::ZLIB)

if(VORLIN_BUILD_TESTS)
  if(CMAKE_CROSSCOMPILING)
    # Debian has no GoogleTest for mingw; build it from the sources the googletest
    # package installs.
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()

if(VORLIN_BUILD_BENCHMARKS AND NOT CMAKE_CROSSCOMPILING)
  find_package(benchmark REQUIRED)
endif()

# Qt 6 for the program's windows: Debian's natively; for the Windows cross build the one
# scripts/build-qt-mingw.sh builds into a per-machine cache, which the toolchain file adds to
# the search roots (VORLIN_QT_MINGW_PREFIX). Without it only the core, the tools and their
# tests build; the fuzz build needs none.
option(VORLIN_BUILD_PROGRAM "Build the Qt program (needs Qt 6)" ON)
set(VORLIN_WITH_QT OFF)
if(VORLIN_BUILD_PROGRAM AND NOT VORLIN_BUILD_FUZZERS)
  if(CMAKE_CROSSCOMPILING AND Qt6_DIR)
    # A prefix from an earlier configure run is forgotten once the scripts name another
    # (a new Qt version or build script): neither its package files nor the features it was
    # built with are used.
    string(FIND "${Qt6_DIR}" "${VORLIN_QT_MINGW_PREFIX}/" prefix_position)
    if(NOT VORLIN_QT_MINGW_PREFIX OR NOT prefix_position EQUAL 0)
      get_cmake_property(cached_variables CACHE_VARIABLES)
      foreach(variable IN LISTS cached_variables)
        if(variable MATCHES "^Qt6.*_DIR$|^QT_FEATURE_")
          unset(${variable} CACHE)
        endif()
      endforeach()
    endif()
  endif()
  find_package(Qt6 6.4 QUIET COMPONENTS Widgets Network)
  if(Qt6_FOUND)
    set(VORLIN_WITH_QT ON)
    message(STATUS "Qt ${Qt6_VERSION} found in ${Qt6_DIR}: building the Qt parts")
    if(VORLIN_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING)
      find_package(Qt6 REQUIRED COMPONENTS Test)
    endif()
  else()
    message(STATUS "Qt 6 not found: the Qt parts are left out")
  endif()
endif()

# Qt's DLLs for mingw use the shared C++ runtime of the compiler: the Qt programs need these
# DLLs beside them (or on Wine's path).
if(WIN32 AND VORLIN_WITH_QT)
  set(VORLIN_MINGW_RUNTIME_DLLS)
  foreach(runtime_dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_dll}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
      message(FATAL_ERROR "The compiler does not know where ${runtime_dll} is")
    endif()
    get_filename_component(runtime_path "${runtime_path}" REALPATH)
    list(APPEND VORLIN_MINGW_RUNTIME_DLLS ${runtime_path})
  endforeach()
  # Where the test programs find these DLLs and Qt's under Wine: scripts/wine-run.sh turns
  # this list of folders (separated by colons) into Wine's DLL path.
  get_filename_component(qt_dll_folder "${Qt6_DIR}/../../../bin" ABSOLUTE)
  set(dll_folders ${qt_dll_folder})
  foreach(runtime_dll IN LISTS VORLIN_MINGW_RUNTIME_DLLS)
    get_filename_component(runtime_folder ${runtime_dll} DIRECTORY)
    list(APPEND dll_folders ${runtime_folder})
  endforeach()
  list(REMOVE_DUPLICATES dll_folders)
  list(JOIN dll_folders ":" VORLIN_WINE_DLL_FOLDERS)
endif()

# The X11 keyboard: Xlib with its XCB bridge, XTest and RECORD (libXtst), and xkbcommon
# for layouts and compose tables (Debian: libx11-dev, libx11-xcb-dev, libxtst-dev,
# libxkbcommon-dev, libxkbcommon-x11-dev).
if(NOT WIN32)
  find_package(X11 REQUIRED)
  foreach(part X11_xcb Xtst xkbcommon xkbcommon_X11)
    if(NOT X11_${part}_FOUND)
      message(FATAL_ERROR "X11 library part ${part} not found (see scripts/common.sh)")
    endif()
  endforeach()
endif()
