# The browser build (Qt for WebAssembly): exceptions on, the layout's face and the result
# pictures carried in the program, and a page folder any static web server can serve.

# A refused entry is reported by an exception caught around the handler; Qt's wasm build leaves
# exceptions thrown but not caught.
# Set on the bottom room, which every program links.
target_compile_options(kestrin1_runtime PUBLIC -fexceptions)
# Qt's own link options turn catching off after the target's; a link item comes after them all.
target_link_libraries(kestrin1_runtime INTERFACE -sDISABLE_EXCEPTION_CATCHING=0)

# Only for comparing the screens of two builds (tools/web_look): the generator's seed fixed.
set(KESTRIN1_WEB_FIXED_SEED "" CACHE STRING "A fixed seed for the exercises, for tools/web_look only")
if(KESTRIN1_WEB_FIXED_SEED)
  target_compile_definitions(kestrin1_runtime PRIVATE KESTRIN1_FIXED_SEED=${KESTRIN1_WEB_FIXED_SEED}u)
endif()

set(KESTRIN1_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(kestrin1 PROPERTIES AUTORCC ON)

# Only Qt's own DejaVu and Vera faces exist in the browser; the labels were laid out for Liberation
# Sans, taken here from Debian's package, with its licence beside it. The faces keep the
# characters of the program's texts and those a pupil types on the common keyboards (Latin-1,
# Latin Extended-A, Greek, the usual punctuation, signs and currencies); any other character a
# pupil enters is drawn by Qt's fallback, DejaVu Sans. Outlines, hinting, metrics and kerning of
# the kept characters stay as they are, so nothing laid out moves.
set(liberation_dir /usr/share/fonts/truetype/liberation2)
find_program(KESTRIN1_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${KESTRIN1_PYTHON} -c "import fontTools.subset"
                RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
  message(FATAL_ERROR "${KESTRIN1_PYTHON} cannot import fontTools: install python3-fonttools")
endif()
# The texts are those of every room (tests/plan/rooms.cmake); tests/web/check_fonts.sh reads the
# same files.
set(text_globs)
foreach(room IN LISTS plan_rooms)
  list(APPEND text_globs ${PROJECT_SOURCE_DIR}/${room}/*.ui ${PROJECT_SOURCE_DIR}/${room}/*.cpp
                         ${PROJECT_SOURCE_DIR}/${room}/*.h)
endforeach()
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${text_globs})
list(TRANSFORM text_sources PREPEND --text-file= OUTPUT_VARIABLE text_files)
set(typed_characters
  U+0020-007E U+00A0-017F U+0192 U+02C6-02C7 U+02D8-02DD U+0391-03A9 U+03B1-03C9
  U+2010-2027 U+2030-203A U+2044 U+20AC U+2116 U+2122 U+2190-2193 U+2212 U+2215 U+221A U+221E
  U+2248 U+2260 U+2264-2265 U+FFFD)
string(REPLACE ";" "," typed_characters "${typed_characters}")
set(web_fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/web_fonts)
set(web_fonts)
foreach(face IN ITEMS LiberationSans-Regular LiberationSans-Bold)
  if(NOT EXISTS ${liberation_dir}/${face}.ttf)
    message(FATAL_ERROR "${liberation_dir}/${face}.ttf is missing: install fonts-liberation2")
  endif()
  add_custom_command(OUTPUT ${web_fonts_dir}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts_dir}
    COMMAND ${KESTRIN1_PYTHON} -m fontTools.subset ${liberation_dir}/${face}.ttf
            --unicodes=${typed_characters} ${text_files}
            --layout-features=* --legacy-kern --drop-tables= --name-IDs=* --name-languages=*
            --notdef-outline --glyph-names --no-recalc-timestamp --output-file=${web_fonts_dir}/${face}.ttf
    DEPENDS ${liberation_dir}/${face}.ttf ${text_sources}
    COMMENT "Keeping the characters of the program's texts and of the keyboards in ${face}"
    VERBATIM)
  list(APPEND web_fonts ${web_fonts_dir}/${face}.ttf)
endforeach()
set(web_qrc ${CMAKE_CURRENT_BINARY_DIR}/web_fonts.qrc)
# Written only when it changes (as the style's below), so that a new configure run rebuilds nothing.
set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/fonts\">\n")
foreach(face IN ITEMS LiberationSans-Regular LiberationSans-Bold)
  string(APPEND qrc "    <file alias=\"${face}.ttf\">${web_fonts_dir}/${face}.ttf</file>\n")
endforeach()
string(APPEND qrc
  "    <file alias=\"LiberationSans-OFL.txt\">${PROJECT_SOURCE_DIR}/assets/fonts/LiberationSans-OFL.txt</file>\n"
  "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${web_qrc} CONTENT "${qrc}" @ONLY)
set_source_files_properties(${web_qrc} PROPERTIES OBJECT_DEPENDS "${web_fonts}")
add_custom_target(kestrin1_web_fonts DEPENDS ${web_fonts})
target_sources(kestrin1 PRIVATE ${web_qrc})
add_dependencies(kestrin1 kestrin1_web_fonts)

# The checks read correct.png and false.png by name from the working folder: in the page that is
# the root of emscripten's file system, where the pictures are embedded.
foreach(picture IN ITEMS correct.png false.png)
  target_link_options(kestrin1 PRIVATE
    "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/assets/${picture}@/${picture}")
endforeach()
set_property(TARGET kestrin1 APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/correct.png ${PROJECT_SOURCE_DIR}/assets/false.png)

# Qt links its style's images into every program, most of them for widgets the window never has,
# and its image format plugins, while the page reads only its own PNG pictures. The page's
# programs link a copy of the style's images without those listed in web/qt_resources_left_out.txt,
# built from Qt's own object file, and no image format plugin. Qt's other resources are linked as
# they come; the object libraries that hold them are named by hand below, since Qt adds none of
# them to a target in its "finalizer mode".
set(qt_style_object_library Qt6::Widgets_resources_1)
get_target_property(qt_style_object ${qt_style_object_library} IMPORTED_OBJECTS_RELEASE)
set(qt_left_out_list ${PROJECT_SOURCE_DIR}/web/qt_resources_left_out.txt)
set(qt_style_dir ${CMAKE_CURRENT_BINARY_DIR}/qt_style)
execute_process(
  COMMAND ${KESTRIN1_PYTHON} ${PROJECT_SOURCE_DIR}/tools/lib/qt_resources.py ${qt_style_object}
          ${qt_style_dir}/files
  OUTPUT_VARIABLE qt_style_files RESULT_VARIABLE no_style_files)
if(no_style_files)
  message(FATAL_ERROR "The files of ${qt_style_object} could not be read")
endif()
string(REGEX REPLACE "\n$" "" qt_style_files "${qt_style_files}")
string(REPLACE "\n" ";" qt_style_files "${qt_style_files}")
file(STRINGS ${qt_left_out_list} qt_left_out REGEX "^[^#]")
set(qt_style_kept ${qt_style_files})
foreach(pattern IN LISTS qt_left_out)
  list(FILTER qt_style_kept EXCLUDE REGEX "${pattern}")
  set(matched ${qt_style_files})
  list(FILTER matched INCLUDE REGEX "${pattern}")
  if(NOT matched)
    message(FATAL_ERROR "${qt_left_out_list}: no resource of Qt's style matches ${pattern}")
  endif()
endforeach()
# rcc names the resource after the file, and Qt's widgets initialise it by that name.
set(qt_style_qrc ${qt_style_dir}/qstyle.qrc)
set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n")
foreach(path IN LISTS qt_style_kept)
  string(SUBSTRING "${path}" 1 -1 relative)
  string(APPEND qrc "    <file alias=\"${relative}\">${qt_style_dir}/files/${relative}</file>\n")
endforeach()
string(APPEND qrc "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${qt_style_qrc} CONTENT "${qrc}" @ONLY)
set_source_files_properties(${qt_style_qrc} PROPERTIES AUTORCC_OPTIONS --no-compress)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${qt_style_object} ${qt_left_out_list} ${PROJECT_SOURCE_DIR}/tools/lib/qt_resources.py)
# The wasm plugin's faces: DejaVu Sans Mono is the evaluation table's face, and the table shows
# only its titles and counts, all in printable ASCII; the face keeps those characters, each as it
# was. Vera and DejaVu Sans, the faces of anything else, stay whole. rcc names the resource after
# the file, as the plugin's own, which it replaces.
set(qt_fonts_object_library Qt6::QWasmIntegrationPlugin_resources_1)
get_target_property(qt_fonts_object ${qt_fonts_object_library} IMPORTED_OBJECTS_RELEASE)
set(qt_fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/qt_fonts)
execute_process(
  COMMAND ${KESTRIN1_PYTHON} ${PROJECT_SOURCE_DIR}/tools/lib/qt_resources.py ${qt_fonts_object}
          ${qt_fonts_dir}/files
  OUTPUT_VARIABLE qt_fonts_files RESULT_VARIABLE no_font_files)
string(REGEX REPLACE "\n$" "" qt_fonts_files "${qt_fonts_files}")
string(REPLACE "\n" ";" qt_fonts_files "${qt_fonts_files}")
set(table_face /fonts/DejaVuSansMono.ttf)
if(no_font_files OR NOT table_face IN_LIST qt_fonts_files)
  message(FATAL_ERROR "The faces of ${qt_fonts_object} could not be read")
endif()
set(table_characters U+0020-007E)
add_custom_command(OUTPUT ${web_fonts_dir}/DejaVuSansMono.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts_dir}
  COMMAND ${KESTRIN1_PYTHON} -m fontTools.subset ${qt_fonts_dir}/files${table_face}
          --unicodes=${table_characters} --layout-features=* --legacy-kern --drop-tables=
          --name-IDs=* --name-languages=* --notdef-outline --glyph-names --no-recalc-timestamp
          --output-file=${web_fonts_dir}/DejaVuSansMono.ttf
  DEPENDS ${qt_fonts_dir}/files${table_face}
  COMMENT "Keeping the evaluation table's characters in DejaVu Sans Mono"
  VERBATIM)
add_custom_target(kestrin1_table_face DEPENDS ${web_fonts_dir}/DejaVuSansMono.ttf)
set(qt_fonts_qrc ${qt_fonts_dir}/wasmfonts.qrc)
set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n")
foreach(path IN LISTS qt_fonts_files)
  string(SUBSTRING "${path}" 1 -1 relative)
  set(file ${qt_fonts_dir}/files/${relative})
  if(path STREQUAL table_face)
    set(file ${web_fonts_dir}/DejaVuSansMono.ttf)
  endif()
  string(APPEND qrc "    <file alias=\"${relative}\">${file}</file>\n")
endforeach()
string(APPEND qrc "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${qt_fonts_qrc} CONTENT "${qrc}" @ONLY)
set_source_files_properties(${qt_fonts_qrc} PROPERTIES AUTORCC_OPTIONS --no-compress
  OBJECT_DEPENDS ${web_fonts_dir}/DejaVuSansMono.ttf)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qt_fonts_object})

set(qt_resource_object_libraries)
foreach(qt_target IN ITEMS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::QWasmIntegrationPlugin)
  get_target_property(links ${qt_target} INTERFACE_LINK_LIBRARIES)
  string(REGEX MATCHALL "Qt6::[A-Za-z]+_resources_[0-9]+" found "${links}")
  list(APPEND qt_resource_object_libraries ${found})
endforeach()
list(REMOVE_DUPLICATES qt_resource_object_libraries)
# Without the wasm plugin's faces no text would show.
if(NOT Qt6::QWasmIntegrationPlugin_resources_1 IN_LIST qt_resource_object_libraries)
  message(FATAL_ERROR "Qt's resource objects were not found in its targets: ${qt_resource_object_libraries}")
endif()
list(REMOVE_ITEM qt_resource_object_libraries ${qt_style_object_library} ${qt_fonts_object_library})
list(TRANSFORM qt_resource_object_libraries REPLACE "(.+)" "$<TARGET_OBJECTS:\\1>"
     OUTPUT_VARIABLE qt_resource_objects)

function(kestrin1_page_qt_resources target)
  qt_import_plugins(${target} EXCLUDE_BY_TYPE imageformats)
  set_property(TARGET ${target} PROPERTY _qt_object_libraries_finalizer_mode TRUE)
  set_property(TARGET ${target} PROPERTY AUTORCC ON)
  target_sources(${target} PRIVATE ${qt_style_qrc} ${qt_fonts_qrc} ${qt_resource_objects})
  add_dependencies(${target} kestrin1_table_face)
endfunction()
kestrin1_page_qt_resources(kestrin1)

# The closure compiler shrinks the JavaScript glue; emcc finds it through its environment. It comes
# from npm with the page test's packages (tests/web).
find_program(KESTRIN1_CLOSURE_COMPILER google-closure-compiler
  PATHS ${PROJECT_SOURCE_DIR}/tests/web/node_modules/.bin NO_DEFAULT_PATH)
if(NOT KESTRIN1_CLOSURE_COMPILER)
  message(FATAL_ERROR "google-closure-compiler is missing: cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci")
endif()

# Where the page's libraries were built, with their licence texts.
get_filename_component(KESTRIN1_QT_PREFIX ${Qt6_DIR}/../../.. ABSOLUTE)
get_filename_component(KESTRIN1_MPFR_PREFIX ${KESTRIN1_MPFR_INCLUDE_DIR}/.. ABSOLUTE)

# A page folder: the program, Qt's loader, our page around it with its service worker, manifest
# and icons, the licences of all it contains, and the program precompressed for servers that
# send it so.
function(kestrin1_web_page target folder)
  # Linked beside Qt's own page, which each configure run writes there, and copied into the folder.
  set(linked ${CMAKE_BINARY_DIR}/linked/${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${linked} OUTPUT_NAME kestrin1
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;EM_CLOSURE_COMPILER=${KESTRIN1_CLOSURE_COMPILER};EMCC_CLOSURE_ARGS=--externs=${PROJECT_SOURCE_DIR}/web/closure_externs.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/closure_externs.js)
  # Optimized for size at the link, as Qt itself is built: the download is most of the start.
  target_link_options(${target} PRIVATE "SHELL:--closure 1" -Oz)
  qt_finalize_target(${target})
  add_custom_target(${target}_folder ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DLINKED=${linked} -DPAGE=${folder}
            -DQT_PREFIX=${KESTRIN1_QT_PREFIX} -DQT_VERSION=${Qt6_VERSION}
            -DMPFR_PREFIX=${KESTRIN1_MPFR_PREFIX} -DEMSCRIPTEN=${EMSCRIPTEN_ROOT_PATH}
            -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
    COMMENT "Completing the page folder ${folder}"
    VERBATIM)
  add_dependencies(${target}_folder ${target})
endfunction()
kestrin1_web_page(kestrin1 ${KESTRIN1_PAGE_DIR})

# The benchmark's pages (tools/web --bench), built the same way: the same widgets, geometry and
# fonts in plain code, with Qt's resources cut as the page's, and a bare window with one label,
# linked with Qt's resources and plugins as they come.
option(KESTRIN1_WEB_BENCH "Build the pages the browser benchmark compares the page with" OFF)
if(KESTRIN1_WEB_BENCH)
  add_executable(kestrin1_floor_page ${PROJECT_SOURCE_DIR}/bench/floor_probe.cpp ${web_qrc})
  add_executable(kestrin1_bare_page ${PROJECT_SOURCE_DIR}/bench/baseline_probe.cpp)
  foreach(target IN ITEMS kestrin1_floor_page kestrin1_bare_page)
    target_link_libraries(${target} PRIVATE Qt6::Widgets -sDISABLE_EXCEPTION_CATCHING=0)
    target_compile_options(${target} PRIVATE -fexceptions -Wall -Wextra)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  endforeach()
  set_target_properties(kestrin1_floor_page PROPERTIES AUTORCC ON)
  add_dependencies(kestrin1_floor_page kestrin1_web_fonts)
  kestrin1_page_qt_resources(kestrin1_floor_page)
  kestrin1_web_page(kestrin1_floor_page ${CMAKE_BINARY_DIR}/bench-pages/floor)
  kestrin1_web_page(kestrin1_bare_page ${CMAKE_BINARY_DIR}/bench-pages/bare)
endif()
