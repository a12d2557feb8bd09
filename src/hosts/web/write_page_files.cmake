# Writes the page's own files into the page folder once the program is built
# there: index.html and the manifest from their templates, and the service
# worker with the build's version and the digest of every file it caches.
# The version is a digest over the templates and the program, so any change
# to what the page runs gives a new one, and the worker installs only files
# whose digests are this build's: no two builds ever mix in its cache.
# The program's name, RESISTOR_TITLE, goes into the page and the manifest.
#   cmake -DPAGE_DIR=... -DSOURCE_DIR=.../page -DPROGRAM_VERSION=1.0 -DRESISTOR_TITLE=... -P write_page_files.cmake
set(templates index.html manifest.webmanifest sw.js)
set(programFiles resistor-decoder.js resistor-decoder.wasm)
set(digests "")
foreach(file IN LISTS templates)
  file(SHA256 "${SOURCE_DIR}/${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
foreach(file IN LISTS programFiles)
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 version "${PROGRAM_VERSION}${RESISTOR_TITLE}${digests}")
string(SUBSTRING "${version}" 0 12 PAGE_VERSION)

# The page goes out without the comments of its script, which are for its
# readers here, not for the wire.
file(READ "${SOURCE_DIR}/index.html" page)
string(REGEX REPLACE "\n[ ]*//[^\n]*" "" page "${page}")
string(CONFIGURE "${page}" page @ONLY)
file(WRITE "${PAGE_DIR}/index.html" "${page}")
configure_file("${SOURCE_DIR}/manifest.webmanifest" "${PAGE_DIR}/manifest.webmanifest" @ONLY)

# What the worker caches, each file once, with its digest.
set(entries "")
foreach(file index.html manifest.webmanifest ${programFiles})
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  list(APPEND entries "\"${file}\": \"${digest}\"")
endforeach()
list(JOIN entries ", " PAGE_FILES)
configure_file("${SOURCE_DIR}/sw.js" "${PAGE_DIR}/sw.js" @ONLY)
