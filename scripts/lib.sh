# Shared by the scripts: run as root or through sudo, install what is missing
# from Debian's packages, configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages that are not installed yet; apt-get update runs first.
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev xvfb xdotool clang libclang-rt-dev)
# The page: emscripten, and the native tools that draw its icons.
WEB_PACKAGES=(emscripten g++ cmake ninja-build libpng-dev)
WEB_TEST_PACKAGES=(chromium)

# node alone, for the page's server (it needs nothing but Node's built-ins).
ensure_node_runtime() {
    command -v node >/dev/null || ensure_packages nodejs
}

# node and npm, from Debian unless the machine has them already (a Node.js
# that ships its own npm conflicts with Debian's npm package).
ensure_node() {
    command -v node >/dev/null && command -v npm >/dev/null || ensure_packages nodejs npm
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

# The web page: the core compiled with emscripten in build/web, the page's
# deployable files in build/web/page. Its icons are drawn by the icon tool,
# built natively first (an emscripten build cannot run what it makes).
build_web() {
    cmake -S "$ROOT" -B "$ROOT/build/web-tools" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DRESISTOR_BUILD_TESTS=OFF -DRESISTOR_BUILD_DESKTOP=OFF >/dev/null
    cmake --build "$ROOT/build/web-tools" -j "$(nproc)" --target icon
    # emscripten's own node tools look for their modules here.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S "$ROOT" -B "$ROOT/build/web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DRESISTOR_BUILD_TESTS=OFF -DRESISTOR_BUILD_DESKTOP=OFF \
        -DRESISTOR_ICON_TOOL="$ROOT/build/web-tools/icon" >/dev/null
    cmake --build "$ROOT/build/web" -j "$(nproc)"
}
