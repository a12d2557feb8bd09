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
WEB_PACKAGES=(emscripten)
WEB_TEST_PACKAGES=(chromium)
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix)
WINDOWS_TEST_PACKAGES=(wine wine64 googletest xvfb xdotool openbox)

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

# The web page: the core compiled with emscripten into build/web.
build_web() {
    # emscripten's own node tools look for their modules here.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S "$ROOT" -B "$ROOT/build/web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DRESISTOR_BUILD_TESTS=OFF -DRESISTOR_BUILD_DESKTOP=OFF >/dev/null
    cmake --build "$ROOT/build/web" -j "$(nproc)"
}

# The Windows program, cross-compiled with mingw-w64 into build/windows: the
# icon tool is built natively first (build/windows-tools), since the icon is
# drawn on the build machine.
build_windows() {
    configure_and_build "$ROOT/build/windows-tools" -DCMAKE_BUILD_TYPE=Release \
        -DRESISTOR_BUILD_TESTS=OFF -DRESISTOR_BUILD_DESKTOP=OFF
    configure_and_build "$ROOT/build/windows" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DRESISTOR_BUILD_TESTS=OFF -DRESISTOR_BUILD_DESKTOP=OFF \
        -DRESISTOR_ICON_TOOL="$ROOT/build/windows-tools/icon"
}
