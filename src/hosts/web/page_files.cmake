# The page's files, named once here for the build (what it writes into the
# page folder and what it depends on) and for the service worker (what it
# keeps for the page to run offline).
#
# The templates in page/, written with the build's version and the program's
# name; the service worker (sw.js) is written last, with the digests of the
# files it keeps.
set(RESISTOR_PAGE_TEMPLATES index.html manifest.webmanifest)
# The page's script, written as ES modules in page/, one a job (main.js
# imports the rest), with what the build writes from the hosts' C++ (the
# modifier bits, the picture rule); the build joins them into one script, page.js, the one
# the page loads (tools/web/join_modules.mjs).
set(RESISTOR_PAGE_MODULES main.js layout.js bridge.js input.js keys.js controls.js reading.js value.js restore.js
  settings.js texts.js updates.js version_of.js)
# What the build makes in the page folder: the program, as emscripten
# builds it, and the page's joined script.
set(RESISTOR_PAGE_PROGRAM resistor-decoder.js resistor-decoder.wasm page.js)
