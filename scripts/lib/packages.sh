# Sourced by scripts/play and scripts/test: installs the Debian packages the build needs.

# shellcheck disable=SC2034  # read by the scripts that source this file
DROVALEN_BUILD_PACKAGES=(
    build-essential cmake pkg-config libsqlite3-dev nettle-dev nlohmann-json3-dev
    libcurl4-openssl-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libgtest-dev libgmock-dev
    googletest libbenchmark-dev libcpp-httplib-dev libstb-dev iso-codes
)

# ensure_packages NAME...: installs those of the named packages that are missing, with apt-get
# (through sudo when not run as root). Does nothing when all are present.
ensure_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "dpkg-query not found: this is not a Debian system; install the equivalents of: $*" >&2
        return 0
    fi
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    local run_as_root=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "missing packages (${missing[*]}) and no sudo: run this script as root once" >&2
            return 1
        fi
        run_as_root=(sudo)
    fi
    echo "installing: ${missing[*]}"
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
