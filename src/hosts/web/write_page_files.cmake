# Writes the page's own files into the page folder once the program is built
# there: index.html and the manifest from their templates, the page's script
# modules, and the service worker with the build's version and the digest of
# every file it caches (page_files.cmake names them all).
# The version is a digest over the sources and the program, so any change
# to what the page runs gives a new one, and the worker installs only files
# whose digests are this build's: no two builds ever mix in its cache.
# The program's name, RESISTOR_TITLE, goes into the page and the manifest.
#   cmake -DPAGE_DIR=... -DSOURCE_DIR=.../page -DPROGRAM_VERSION=1.0 -DRESISTOR_TITLE=... -P write_page_files.cmake
include("${CMAKE_CURRENT_LIST_DIR}/page_files.cmake")
set(digests "")
foreach(file IN LISTS RESISTOR_PAGE_TEMPLATES RESISTOR_PAGE_SCRIPTS ITEMS sw.js)
  file(SHA256 "${SOURCE_DIR}/${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
foreach(file IN LISTS RESISTOR_PAGE_PROGRAM)
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 version "${PROGRAM_VERSION}${RESISTOR_TITLE}${digests}")
string(SUBSTRING "${version}" 0 12 PAGE_VERSION)

# The page and its scripts go out without their scripts' comments, which are
# for their readers here, not for the wire.
macro(read_without_comments file variable)
  file(READ "${SOURCE_DIR}/${file}" ${variable})
  string(REGEX REPLACE "(^|\n)[ ]*//[^\n]*" "" ${variable} "${${variable}}")
endmacro()

read_without_comments(index.html page)
string(CONFIGURE "${page}" page @ONLY)
file(WRITE "${PAGE_DIR}/index.html" "${page}")
configure_file("${SOURCE_DIR}/manifest.webmanifest" "${PAGE_DIR}/manifest.webmanifest" @ONLY)

# Each module imports the others at this build's address (the version in
# it, as the page loads main.js), so a browser's cache never hands a module
# of another build.
foreach(file IN LISTS RESISTOR_PAGE_SCRIPTS)
  read_without_comments(${file} script)
  string(REGEX REPLACE "(from \"\\./[a-z_]+\\.js)\"" "\\1?v=${PAGE_VERSION}\"" script "${script}")
  string(REGEX REPLACE "(import \"\\./[a-z_]+\\.js)\"" "\\1?v=${PAGE_VERSION}\"" script "${script}")
  file(WRITE "${PAGE_DIR}/${file}" "${script}")
endforeach()

# The worker asks a waiting worker its version as the page does: the same
# function, written into it without its export.
file(READ "${SOURCE_DIR}/version_of.js" VERSION_OF)
string(REGEX REPLACE "^.*\nexport (function versionOf)" "\\1" VERSION_OF "${VERSION_OF}")

# What the worker caches, each file once, with its digest.
set(entries "")
foreach(file IN LISTS RESISTOR_PAGE_TEMPLATES RESISTOR_PAGE_SCRIPTS RESISTOR_PAGE_PROGRAM)
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  list(APPEND entries "\"${file}\": \"${digest}\"")
endforeach()
list(JOIN entries ", " PAGE_FILES)
configure_file("${SOURCE_DIR}/sw.js" "${PAGE_DIR}/sw.js" @ONLY)

# A page file an earlier build wrote under a name the page no longer has (a
# module renamed or merged into another) goes, so the folder holds this
# build's page and nothing a deployment would copy by mistake. Only the
# kinds of file written here are looked at: the images and what the
# program's build leaves are the build's own.
set(kept ${RESISTOR_PAGE_TEMPLATES} ${RESISTOR_PAGE_SCRIPTS} ${RESISTOR_PAGE_PROGRAM} sw.js)
file(GLOB written RELATIVE "${PAGE_DIR}" "${PAGE_DIR}/*.js" "${PAGE_DIR}/*.html" "${PAGE_DIR}/*.webmanifest")
foreach(file IN LISTS written)
  list(FIND kept "${file}" at)
  if(at EQUAL -1)
    file(REMOVE "${PAGE_DIR}/${file}")
  endif()
endforeach()
