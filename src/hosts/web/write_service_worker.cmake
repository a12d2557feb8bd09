# Writes the page's service worker from its template: the list of the page's
# files to cache and a digest over all of them as the cache's version.
#   cmake -DPAGE_DIR=... -DTEMPLATE=.../sw.js -P write_service_worker.cmake
set(pageFiles index.html resistor-decoder.js resistor-decoder.wasm manifest.webmanifest
  favicon.ico icon-180.png icon-192.png icon-512.png)
set(digests "")
set(quoted "")
foreach(file IN LISTS pageFiles)
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  string(APPEND digests "${digest}")
  list(APPEND quoted "\"${file}\"")
endforeach()
file(READ "${TEMPLATE}" template)
string(APPEND digests "${template}")
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 PAGE_VERSION)
list(JOIN quoted ", " PAGE_FILES)
string(CONFIGURE "${template}" serviceWorker @ONLY)
file(WRITE "${PAGE_DIR}/sw.js" "${serviceWorker}")
