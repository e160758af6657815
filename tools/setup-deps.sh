#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Brindlewick
# need, when any is missing. Quiet when everything is there. Runs as root, or
# through sudo where that exists.
set -euo pipefail

packages=(
    build-essential cmake pkg-config   # compiler and build
    libsdl2-dev                        # the window, input and sound
    libpng-dev                         # golden images in the tests
    libgtest-dev googletest            # unit and scenario tests
    libbenchmark-dev                   # benchmarks
    console-data                       # the 8x8 font the build turns into a table
    xvfb xdotool x11-apps x11-utils imagemagick  # real-window tests: X server, input, screenshots, properties
    libx11-dev libxtst-dev             # the real-window tests' close request and taps
    clang-format                       # the formatting check
    clang-tidy                         # the static checks
    desktop-file-utils                 # checks the installed desktop entry
    emscripten nodejs                  # the web build
    chromium python3                   # browser tests: the browser, the page's server
    brotli                             # the web site's brotli copies
    shellcheck                         # the shell scripts' check
    clang libfuzzer-14-dev libclang-rt-14-dev  # the fuzz preset: libFuzzer with ASan and UBSan
    sway grim wtype xwayland libwayland-dev  # window tests under a headless Wayland compositor
    libdecor-0-plugin-1-cairo          # title bars on Wayland compositors without server-side ones
    x11-xkb-utils                      # window tests with other keyboard layouts (setxkbmap)
    pulseaudio pulseaudio-utils        # the speaker bench: a sound server with a null sink
    dpkg-dev file lintian appstream    # the Debian package, its checks and its metadata
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
# npm drives the browser tests. Debian has it as a package of its own; a
# Node.js from elsewhere (NodeSource) brings its own npm and conflicts with it.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages: ${missing[*]}; run this script as root to install them." >&2
        exit 1
    fi
    as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
