# Makes a page folder from a linked program
# (cmake -DSOURCE=<repo> -DLINKED=<link folder> -DPAGE=<folder> -P): the program and Qt's loader,
# our page, its icons, manifest and licence; the program precompressed; and the service worker,
# which holds the list of the page's files and a version that changes with any of them.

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

# The same bytes, as gzip -9 and brotli -q 11 make them, for servers that send a file's
# precompressed form beside it; remade only when the file is newer.
foreach(name IN ITEMS kestrin1.wasm kestrin1.js qtloader.js)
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
