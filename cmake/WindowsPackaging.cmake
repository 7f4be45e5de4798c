# The Windows program as users get it, made by the target package_windows:
#   windows/Vorlin/                   the deploy folder: Vorlin.exe, Vorlin.dll, Qt's DLLs and
#                                     plugins in their folders, the C++ runtime, stripped
#   windows/Vorlin-<version>-portable.zip   that folder zipped
#   windows/Vorlin-<version>-setup.exe      the NSIS installer (packaging/windows/Vorlin.nsi)
# VORLIN_WINDOWS_PROGRAM_TARGET names the program's target; it is deployed as Vorlin.exe.
if(NOT TARGET ${VORLIN_WINDOWS_PROGRAM_TARGET})
  message(STATUS "No target ${VORLIN_WINDOWS_PROGRAM_TARGET}: no Windows package")
  return()
endif()

set(windows_folder ${CMAKE_BINARY_DIR}/windows)
set(VORLIN_WINDOWS_DEPLOY_DIR ${windows_folder}/Vorlin)
set(VORLIN_WINDOWS_ZIP ${windows_folder}/Vorlin-${PROJECT_VERSION}-portable.zip)
set(VORLIN_WINDOWS_INSTALLER ${windows_folder}/Vorlin-${PROJECT_VERSION}-setup.exe)
set(file_list ${windows_folder}/deploy_files.nsh)
set(deploy_stamp ${windows_folder}/deploy.stamp)

# Qt's DLLs and the plugins the program loads: the Windows platform, the native style, TLS
# over schannel for HTTPS, and .ico images.
set(qt_dlls)
foreach(module IN ITEMS Core Gui Widgets Network)
  list(APPEND qt_dlls "$<TARGET_FILE:Qt6::${module}>")
endforeach()
set(qt_plugins)
foreach(plugin IN ITEMS QWindowsIntegrationPlugin QWindowsVistaStylePlugin
                        QSchannelBackendPlugin QICOPlugin)
  if(TARGET Qt6::${plugin})
    list(APPEND qt_plugins "$<TARGET_FILE:Qt6::${plugin}>")
  elseif(plugin MATCHES "QWindows")
    message(FATAL_ERROR "Qt for mingw lacks the plugin ${plugin}")
  endif()
endforeach()

# The deploy script reads its inputs from a file written when the build is generated, which
# resolves the targets' files; it lies outside the output folder, which may be deleted.
set(deploy_inputs ${CMAKE_BINARY_DIR}/CMakeFiles/windows_deploy_inputs.cmake)
file(GENERATE OUTPUT ${deploy_inputs} CONTENT "\
set(DEPLOY_DIR [[${VORLIN_WINDOWS_DEPLOY_DIR}]])
set(PROGRAM [[$<TARGET_FILE:${VORLIN_WINDOWS_PROGRAM_TARGET}>]])
set(HOOK_LIBRARY [[$<TARGET_FILE:vorlin_hook_library>]])
set(QT_DLLS [[${qt_dlls}]])
set(QT_PLUGINS [[${qt_plugins}]])
set(RUNTIME_DLLS [[${VORLIN_MINGW_RUNTIME_DLLS}]])
set(STRIP [[${CMAKE_STRIP}]])
set(FILE_LIST [[${file_list}]])
")

add_custom_command(OUTPUT ${deploy_stamp} ${file_list}
  COMMAND ${CMAKE_COMMAND} -DINPUTS=${deploy_inputs}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_deploy.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${deploy_stamp}
  DEPENDS ${VORLIN_WINDOWS_PROGRAM_TARGET} vorlin_hook_library ${deploy_inputs}
          ${PROJECT_SOURCE_DIR}/cmake/windows_deploy.cmake
  COMMENT "Windows deploy folder ${VORLIN_WINDOWS_DEPLOY_DIR}"
  VERBATIM)

add_custom_command(OUTPUT ${VORLIN_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${VORLIN_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${VORLIN_WINDOWS_ZIP} --format=zip Vorlin
  WORKING_DIRECTORY ${windows_folder}
  DEPENDS ${deploy_stamp}
  COMMENT "Portable zip ${VORLIN_WINDOWS_ZIP}"
  VERBATIM)

find_program(VORLIN_MAKENSIS makensis)
if(VORLIN_MAKENSIS)
  set(version_parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
                    ${PROJECT_VERSION_TWEAK} 0 0 0 0)
  list(TRANSFORM version_parts REPLACE "^$" "0")
  list(SUBLIST version_parts 0 4 version_parts)
  list(JOIN version_parts "." version_full)
  add_custom_command(OUTPUT ${VORLIN_WINDOWS_INSTALLER}
    COMMAND ${VORLIN_MAKENSIS} -V2 -WX -DVORLIN_VERSION=${PROJECT_VERSION}
            -DVORLIN_VERSION_FULL=${version_full} -DVORLIN_FILE_LIST=${file_list}
            -DVORLIN_OUTPUT=${VORLIN_WINDOWS_INSTALLER}
            ${PROJECT_SOURCE_DIR}/packaging/windows/Vorlin.nsi
    DEPENDS ${deploy_stamp} ${file_list} ${PROJECT_SOURCE_DIR}/packaging/windows/Vorlin.nsi
    COMMENT "Installer ${VORLIN_WINDOWS_INSTALLER}"
    VERBATIM)
  add_custom_target(package_windows DEPENDS ${VORLIN_WINDOWS_ZIP} ${VORLIN_WINDOWS_INSTALLER})
else()
  add_custom_target(package_windows
    COMMAND ${CMAKE_COMMAND} -E echo "makensis is missing: install Debian's nsis package"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()

# The package under Wine; ctest makes it first, so the test never sees an old one.
if(VORLIN_BUILD_TESTS)
  add_test(NAME windows_package_build
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target package_windows)
  set_tests_properties(windows_package_build PROPERTIES FIXTURES_SETUP windows_package)
  # Also the installed program as a user uses it (typing into Notepad); its screenshots go
  # to the build folder's screenshots/.
  add_test(NAME windows_installer
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/run_windows_installer.sh
            ${VORLIN_WINDOWS_INSTALLER} ${VORLIN_WINDOWS_ZIP} ${VORLIN_WINDOWS_DEPLOY_DIR}
            $<TARGET_FILE:vorlin_window_probe> ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(windows_installer PROPERTIES FIXTURES_REQUIRED windows_package)
endif()
