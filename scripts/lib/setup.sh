# Shared set-up of scripts/test and scripts/play: packages, configure, build.
# Sourced, not run. Honours SLOT_BUILD_DIR (default build) and SLOT_CMAKE_ARGS.

slot_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
slot_build=${SLOT_BUILD_DIR:-build}
case "$slot_build" in /*) ;; *) slot_build="$slot_root/$slot_build" ;; esac

slot_packages=(
    cmake g++ make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libtinyxml2-dev libstb-dev libfreetype-dev fonts-liberation2
    libsdl2-dev libsdl2-mixer-dev
    openjdk-17-jdk-headless
    libcairo2-dev libvorbis-dev libmp3lame-dev
    valgrind
    clang-format clang-tidy
    libboost-dev nlohmann-json3-dev
)

slot_install_packages() {
    local missing=() pkg
    for pkg in "${slot_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        echo "then run this command again." >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
}

slot_configure_and_build() {
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    # shellcheck disable=SC2086
    cmake -S "$slot_root" -B "$slot_build" ${SLOT_CMAKE_ARGS:-}
    cmake --build "$slot_build" -j"$jobs"
}
