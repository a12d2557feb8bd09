# Writes the page's own files into the page folder once the program and the
# page's joined script are built there: index.html and the manifest from
# their templates, and the service worker with the build's version and the
# digest of every file it caches (page_files.cmake names them all).
# The version is a digest over the templates, the worker's source, the
# program and the page's script, so any change to what the page runs gives
# a new one, and the worker installs only files
# whose digests are this build's: no two builds ever mix in its cache.
# The program's name, RESISTOR_TITLE, goes into the page and the manifest.
#   cmake -DPAGE_DIR=... -DSOURCE_DIR=.../page -DPROGRAM_VERSION=1.0 -DRESISTOR_TITLE=... -P write_page_files.cmake
include("${CMAKE_CURRENT_LIST_DIR}/page_files.cmake")
set(digests "")
foreach(file IN LISTS RESISTOR_PAGE_TEMPLATES ITEMS sw.js)
  file(SHA256 "${SOURCE_DIR}/${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
foreach(file IN LISTS RESISTOR_PAGE_PROGRAM)
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 version "${PROGRAM_VERSION}${RESISTOR_TITLE}${digests}")
string(SUBSTRING "${version}" 0 12 PAGE_VERSION)

# The page and its worker go out without their scripts' whole-line
# comments and their indentation, which are for their readers here, not for
# the wire (neither holds a text whose lines' indentation is its own: no
# <pre>, no template text over lines).
macro(read_without_comments file variable)
  file(READ "${SOURCE_DIR}/${file}" ${variable})
  string(REGEX REPLACE "(^|\n)[ ]*//[^\n]*" "" ${variable} "${${variable}}")
  string(REGEX REPLACE "\n[ ]+" "\n" ${variable} "${${variable}}")
endmacro()

read_without_comments(index.html page)
# Its style's comments too (the page has no other /* */).
string(REGEX REPLACE "[ ]*/\\*([^*]|\\*+[^*/])*\\*+/\n?" "" page "${page}")
string(CONFIGURE "${page}" page @ONLY)
file(WRITE "${PAGE_DIR}/index.html" "${page}")
# The manifest without its line breaks and indentation (its strings hold none).
file(READ "${SOURCE_DIR}/manifest.webmanifest" manifest)
string(REGEX REPLACE "\n[ ]*" "" manifest "${manifest}")
string(CONFIGURE "${manifest}" manifest @ONLY)
file(WRITE "${PAGE_DIR}/manifest.webmanifest" "${manifest}\n")

# The worker asks a waiting worker its version as the page does: the same
# function, written into it without its export.
file(READ "${SOURCE_DIR}/version_of.js" VERSION_OF)
string(REGEX REPLACE "^.*\nexport (function versionOf)" "\\1" VERSION_OF "${VERSION_OF}")

# What the worker caches, each file once, with its digest.
set(entries "")
foreach(file IN LISTS RESISTOR_PAGE_TEMPLATES RESISTOR_PAGE_PROGRAM)
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  list(APPEND entries "\"${file}\": \"${digest}\"")
endforeach()
list(JOIN entries ", " PAGE_FILES)
read_without_comments(sw.js worker)
string(CONFIGURE "${worker}" worker @ONLY)
file(WRITE "${PAGE_DIR}/sw.js" "${worker}")

# A page file an earlier build wrote under a name the page no longer has (a
# module renamed, merged into another, or one the page's script now joins)
# goes, so the folder holds this build's page and nothing a deployment
# would copy by mistake. Only the
# kinds of file written here are looked at: the images and what the
# program's build leaves are the build's own.
set(kept ${RESISTOR_PAGE_TEMPLATES} ${RESISTOR_PAGE_PROGRAM} sw.js)
file(GLOB written RELATIVE "${PAGE_DIR}" "${PAGE_DIR}/*.js" "${PAGE_DIR}/*.html" "${PAGE_DIR}/*.webmanifest")
foreach(file IN LISTS written)
  list(FIND kept "${file}" at)
  if(at EQUAL -1)
    file(REMOVE "${PAGE_DIR}/${file}")
  endif()
endforeach()
