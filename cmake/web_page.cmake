# Makes a page folder from a linked program
# (cmake -DSOURCE=<repo> -DLINKED=<link folder> -DPAGE=<folder> -DQT_PREFIX=<Qt for wasm>
#  -DQT_VERSION=<its version> -DMPFR_PREFIX=<GMP and MPFR for wasm> -DEMSCRIPTEN=<its root> -P):
# the program and Qt's loader, our page, its icons and manifest, the licences of all it contains;
# the program precompressed; and the service worker, which holds the list of the page's files and
# a version that changes with any of them.

foreach(tool IN ITEMS gzip brotli)
  find_program(${tool}_program ${tool} REQUIRED)
endforeach()

file(MAKE_DIRECTORY ${PAGE})
foreach(name IN ITEMS kestrin1.wasm kestrin1.js qtloader.js)
  file(COPY_FILE ${LINKED}/${name} ${PAGE}/${name} ONLY_IF_DIFFERENT)
endforeach()

# The page learns the program's size, for its progress bar, however the server compresses it.
file(SIZE ${PAGE}/kestrin1.wasm KESTRIN1_WASM_SIZE)
configure_file(${SOURCE}/web/kestrin1.html ${PAGE}/kestrin1.html @ONLY)
file(COPY ${SOURCE}/web/kestrin1.webmanifest ${SOURCE}/web/page_mirror.js ${SOURCE}/assets/kestrin1.svg
          ${SOURCE}/assets/icons/kestrin1-192.png ${SOURCE}/assets/icons/kestrin1-512.png
          ${SOURCE}/assets/fonts/LiberationSans-OFL.txt
     DESTINATION ${PAGE})

# The licences of everything the program carries, in one text the page links: our note on what
# is in it and where its source is, then each licence as its project ships it (Qt's, GMP's and
# MPFR's copied into their prefixes when they were built, tools/lib/web_qt.sh and
# tools/lib/mpfr_build.sh; Emscripten's and LLVM's from Debian's packages). Rewritten only when
# it changes, so its date and compressed copies stay.
file(STRINGS ${MPFR_PREFIX}/include/mpfr.h MPFR_VERSION REGEX "^#define MPFR_VERSION_STRING ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" MPFR_VERSION "${MPFR_VERSION}")
set(GMP_VERSION "")
foreach(part IN ITEMS __GNU_MP_VERSION __GNU_MP_VERSION_MINOR __GNU_MP_VERSION_PATCHLEVEL)
  file(STRINGS ${MPFR_PREFIX}/include/gmp.h number REGEX "^#define ${part} +[0-9]+")
  string(REGEX REPLACE ".* ([0-9]+)$" "\\1" number "${number}")
  list(APPEND GMP_VERSION ${number})
endforeach()
list(JOIN GMP_VERSION . GMP_VERSION)
file(READ ${EMSCRIPTEN}/emscripten-version.txt EMSCRIPTEN_VERSION)
string(REGEX REPLACE "[\"\n]" "" EMSCRIPTEN_VERSION "${EMSCRIPTEN_VERSION}")
file(GLOB llvm_copyright /usr/share/doc/llvm-[0-9]*/copyright)
if(NOT llvm_copyright)
  message(FATAL_ERROR "LLVM's copyright file is missing: install Debian's emscripten (tools/web)")
endif()
list(GET llvm_copyright 0 llvm_copyright)
file(GLOB_RECURSE qt_texts LIST_DIRECTORIES false RELATIVE ${QT_PREFIX}/licenses
     ${QT_PREFIX}/licenses/*)
list(REMOVE_ITEM qt_texts .complete)
list(FILTER qt_texts EXCLUDE REGEX "^3rdparty/")
list(SORT qt_texts ORDER DESCENDING)  # the LGPL, then the GPL it builds on
file(GLOB_RECURSE qt_bundled LIST_DIRECTORIES false RELATIVE ${QT_PREFIX}/licenses
     ${QT_PREFIX}/licenses/3rdparty/*)
list(SORT qt_bundled)
set(licence_texts "Kestrin1: LICENSE|${SOURCE}/LICENSE")
foreach(name IN LISTS qt_texts qt_bundled)
  list(APPEND licence_texts "Qt ${QT_VERSION}: ${name}|${QT_PREFIX}/licenses/${name}")
endforeach()
foreach(name IN ITEMS COPYING.LESSERv3 COPYINGv2 COPYINGv3)
  list(APPEND licence_texts "GMP ${GMP_VERSION}: ${name}|${MPFR_PREFIX}/licenses/GMP/${name}")
endforeach()
foreach(name IN ITEMS COPYING.LESSER COPYING)
  list(APPEND licence_texts "MPFR ${MPFR_VERSION}: ${name}|${MPFR_PREFIX}/licenses/MPFR/${name}")
endforeach()
list(APPEND licence_texts
  "Emscripten ${EMSCRIPTEN_VERSION}: Debian's copyright file|/usr/share/doc/emscripten/copyright"
  "LLVM (libc++, libc++abi, compiler-rt): Debian's copyright file|${llvm_copyright}"
  "LLVM: the Apache licence 2.0|/usr/share/common-licenses/Apache-2.0"
  "Liberation Sans: LiberationSans-OFL.txt|${SOURCE}/assets/fonts/LiberationSans-OFL.txt")
configure_file(${SOURCE}/web/licenses.txt ${LINKED}/licenses.txt @ONLY)
file(READ ${LINKED}/licenses.txt licences)
foreach(entry IN LISTS licence_texts)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 title)
  list(GET entry 1 file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "The licence text ${file} is missing: build the page with tools/web")
  endif()
  file(READ ${file} text)
  string(REPEAT "=" 100 rule)
  string(APPEND licences "\n\n${rule}\n${title}\n${rule}\n\n${text}")
endforeach()
file(WRITE ${LINKED}/licenses.txt "${licences}")
file(COPY_FILE ${LINKED}/licenses.txt ${PAGE}/licenses.txt ONLY_IF_DIFFERENT)

# The same bytes, as gzip -9 and brotli -q 11 make them, for servers that send a file's
# precompressed form beside it; remade only when the file is newer.
foreach(name IN ITEMS kestrin1.wasm kestrin1.js qtloader.js licenses.txt)
  set(file ${PAGE}/${name})
  if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
    execute_process(COMMAND ${gzip_program} -9 -n -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(NOT EXISTS ${file}.br OR ${file} IS_NEWER_THAN ${file}.br)
    execute_process(COMMAND ${brotli_program} -q 11 -k -f -o ${file}.br ${file}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

# Every file the page loads or offers, its own files only: not the compressed copies, which a
# server sends in place of the plain ones.
file(GLOB names RELATIVE ${PAGE} ${PAGE}/*)
list(FILTER names EXCLUDE REGEX "(\\.gz|\\.br|^service-worker\\.js)$")
list(SORT names)
set(digests "")
foreach(name IN LISTS names)
  file(SHA256 ${PAGE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 KESTRIN1_PAGE_VERSION "${digests}")
string(SUBSTRING ${KESTRIN1_PAGE_VERSION} 0 16 KESTRIN1_PAGE_VERSION)
list(TRANSFORM names REPLACE "(.+)" "'\\1'")
string(REPLACE ";" ", " KESTRIN1_PAGE_FILES "${names}")
configure_file(${SOURCE}/web/service-worker.js ${PAGE}/service-worker.js @ONLY)
