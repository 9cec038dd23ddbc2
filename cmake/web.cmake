# The browser build (Qt for WebAssembly): exceptions on, the layout's face and the result
# pictures carried in the program, and a page folder any static web server can serve.

# A refused entry is reported by an exception caught around the handler; Qt's wasm build leaves
# exceptions thrown but not caught.
target_compile_options(kestrin1_core PUBLIC -fexceptions)
# Qt's own link options turn catching off after the target's; a link item comes after them all.
target_link_libraries(kestrin1_core INTERFACE -sDISABLE_EXCEPTION_CATCHING=0)

set(KESTRIN1_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(kestrin1 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KESTRIN1_PAGE_DIR} AUTORCC ON)

# Only Qt's own DejaVu and Vera faces exist in the browser; the labels were laid out for Liberation
# Sans, taken here from Debian's package, with its licence beside it.
set(liberation_dir /usr/share/fonts/truetype/liberation2)
set(web_qrc ${CMAKE_CURRENT_BINARY_DIR}/web_fonts.qrc)
file(WRITE ${web_qrc} "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/fonts\">\n")
foreach(face IN ITEMS LiberationSans-Regular LiberationSans-Bold)
  if(NOT EXISTS ${liberation_dir}/${face}.ttf)
    message(FATAL_ERROR "${liberation_dir}/${face}.ttf is missing: install fonts-liberation2")
  endif()
  file(APPEND ${web_qrc} "    <file alias=\"${face}.ttf\">${liberation_dir}/${face}.ttf</file>\n")
endforeach()
file(APPEND ${web_qrc}
  "    <file alias=\"LiberationSans-OFL.txt\">${PROJECT_SOURCE_DIR}/assets/fonts/LiberationSans-OFL.txt</file>\n"
  "  </qresource>\n</RCC>\n")
target_sources(kestrin1 PRIVATE ${web_qrc})

# The checks read correct.png and false.png by name from the working folder: in the page that is
# the root of emscripten's file system, where the pictures are embedded.
foreach(picture IN ITEMS correct.png false.png)
  target_link_options(kestrin1 PRIVATE
    "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/assets/${picture}@/${picture}")
endforeach()
set_property(TARGET kestrin1 APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/correct.png ${PROJECT_SOURCE_DIR}/assets/false.png)

# Qt's loader and a page of our own around it, the icon and the font's licence.
# The page's script is copied with the program, so a change to it alone links the program again.
set_property(TARGET kestrin1 APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/page_mirror.js)
qt_finalize_target(kestrin1)
add_custom_command(TARGET kestrin1 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/kestrin1.html
          ${PROJECT_SOURCE_DIR}/web/page_mirror.js
          ${PROJECT_SOURCE_DIR}/assets/kestrin1.svg
          ${PROJECT_SOURCE_DIR}/assets/fonts/LiberationSans-OFL.txt ${KESTRIN1_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KESTRIN1_PAGE_DIR}/qtlogo.svg
  VERBATIM)
