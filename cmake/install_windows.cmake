# Installs Kestrin1 for Windows as one self-contained folder: the program and the teacher's
# kestrin1-sheets, the result pictures the program finds beside itself, the Qt and MinGW run-time
# DLLs they load, the windows platform plugin and style, and the licence texts. tools/windows
# zips this folder and builds the installer from it.

install(TARGETS kestrin1 kestrin1-sheets RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/assets/correct.png ${PROJECT_SOURCE_DIR}/assets/false.png
        DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)

# The C and C++ run-times and the threads library of the compiler that built the program.
set(KESTRIN1_MINGW_RUNTIME)
foreach(dll IN ITEMS libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
  endif()
  list(APPEND KESTRIN1_MINGW_RUNTIME ${path})
endforeach()
install(FILES ${KESTRIN1_MINGW_RUNTIME} DESTINATION .)
# Their folders, colon-separated, for the build's programs run under Wine (tools/wine-run): set in
# the tests' environment (tests/CMakeLists.txt), and read from the cache by tools/windows.
set(runtime_dirs)
foreach(dll IN LISTS KESTRIN1_MINGW_RUNTIME)
  get_filename_component(dir ${dll} DIRECTORY)
  list(APPEND runtime_dirs ${dir})
endforeach()
list(REMOVE_DUPLICATES runtime_dirs)
list(JOIN runtime_dirs ":" runtime_dirs)
set(KESTRIN1_MINGW_RUNTIME_DIRS "${runtime_dirs}" CACHE INTERNAL
    "The folders of the MinGW run-time DLLs, colon-separated")

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# Qt's licences, copied into its prefix when it was built (tools/lib/windows_qt.sh); the run-times'
# from the Debian packages that ship them.
get_filename_component(KESTRIN1_QT_PREFIX ${Qt6_DIR}/../../.. ABSOLUTE)
install(DIRECTORY ${KESTRIN1_QT_PREFIX}/licenses/ DESTINATION licenses/Qt PATTERN .complete EXCLUDE)
# GMP's and MPFR's, linked into the program (tools/lib/mpfr_build.sh).
get_filename_component(KESTRIN1_MPFR_PREFIX ${KESTRIN1_MPFR_INCLUDE_DIR}/.. ABSOLUTE)
install(DIRECTORY ${KESTRIN1_MPFR_PREFIX}/licenses/ DESTINATION licenses PATTERN .complete EXCLUDE)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses/MinGW
        RENAME gcc-runtime.txt)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION licenses/MinGW RENAME GPL-3.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses/MinGW
        RENAME mingw-w64.txt)
