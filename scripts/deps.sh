#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Quick when everything is already there.
set -euo pipefail

VARDEKO_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcadical-dev
  qt6-base-dev fonts-liberation
)
# libc++: the check that a seed makes the same puzzle under either standard library.
VARDEKO_TEST_PACKAGES=(xvfb xdotool imagemagick libc++-14-dev libc++abi-14-dev)
# The web build (scripts/web.sh) and its browser test.
VARDEKO_WEB_PACKAGES=(emscripten nodejs chromium python3 dpkg-dev)
# Making the Debian package and checking it (scripts/package.sh).
VARDEKO_PACKAGE_TOOLS=(dpkg-dev file lintian desktop-file-utils appstream)

vardeko_install() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q || true
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
