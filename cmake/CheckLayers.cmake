# Run as a script (cmake -DSOURCE_DIR=... -DSTAMP=... -P CheckLayers.cmake) before the layers
# build. It fails when a file includes a header of a layer above its own, when Qt appears
# below the user interface, or when an operating-system header appears outside the platform
# layer. The user interface's rules (ui/rules) are portable too: no Qt there. The one header
# every layer may include is platform/ports.h, which includes nothing of the project.
set(order text store calc persist keyboard engine platform ui shell)
list(FIND order ui ui_rank)
set(system_headers
    "windows\\.h" "shlobj\\.h" "psapi\\.h" "shellapi\\.h" "mmsystem\\.h" "X11/" "xcb/"
    "xkbcommon/" "atspi/" "glib" "pulse/" "unistd\\.h" "sys/" "fcntl\\.h" "dlfcn\\.h"
    "pthread\\.h" "spawn\\.h" "poll\\.h" "dirent\\.h")
list(JOIN system_headers "|" system_pattern)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(problems "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" layer "${file}")
  list(FIND order "${layer}" rank)
  if(rank EQUAL -1)
    continue()  # the hook library is a world of its own
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "include[ \t]*\"(([^/\"]+)/[^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      list(FIND order "${CMAKE_MATCH_2}" header_rank)
      if(NOT header STREQUAL "platform/ports.h" AND header_rank GREATER rank)
        string(APPEND problems "  ${file} (${layer}) includes ${header}\n")
      endif()
    elseif(line MATCHES "include[ \t]*<(Q[A-Za-z0-9]*)[/>]"
           AND (rank LESS ui_rank OR file MATCHES "^ui/rules/"))
      string(APPEND problems "  ${file} (${layer}) includes Qt: ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "include[ \t]*<(${system_pattern})" AND NOT layer STREQUAL "platform")
      string(APPEND problems "  ${file} (${layer}) includes the system header <${CMAKE_MATCH_1}...>\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Includes that run against the layer order (${order}):\n${problems}")
endif()
file(TOUCH ${STAMP})
