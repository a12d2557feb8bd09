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
# For the Debian package: dpkg-shlibdeps and file for CPack, and the checks
# of the package, its installed files and the window (xprop, a window manager).
PACKAGE_PACKAGES=(dpkg-dev file)
DESKTOP_TEST_PACKAGES=(desktop-file-utils appstream lintian x11-utils openbox)
WEB_PACKAGES=(emscripten)
WEB_TEST_PACKAGES=(chromium)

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
