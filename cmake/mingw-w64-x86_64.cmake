# Cross build for 64-bit Windows with Debian's mingw-w64.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-compilers.cmake)

# Libraries we build ourselves for mingw (PCRE2, minizip) are installed under this prefix
# by scripts/build-mingw-deps.sh.
if(NOT DEFINED VORLIN_MINGW_PREFIX)
  get_filename_component(VORLIN_MINGW_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/mingw-deps/prefix"
                         ABSOLUTE)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${VORLIN_MINGW_PREFIX})

# Qt for mingw lives in a per-machine cache outside the checkout; scripts/build-qt-mingw.sh
# builds it and prints its prefix, which the scripts pass on in VORLIN_QT_MINGW_PREFIX. The
# cache variable keeps it for later configure runs without that environment.
if(DEFINED ENV{VORLIN_QT_MINGW_PREFIX}
   AND NOT "$ENV{VORLIN_QT_MINGW_PREFIX}" STREQUAL "${VORLIN_QT_MINGW_PREFIX}")
  set(VORLIN_QT_MINGW_PREFIX "$ENV{VORLIN_QT_MINGW_PREFIX}" CACHE PATH
      "Qt 6 built for mingw (scripts/build-qt-mingw.sh)" FORCE)
endif()
if(VORLIN_QT_MINGW_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VORLIN_QT_MINGW_PREFIX})
endif()

# Our executables link the C++ runtime statically, so the test programs run under Wine
# without copying runtime DLLs around. Qt's DLLs bring the shared runtime along; the
# Windows deploy folder carries it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
