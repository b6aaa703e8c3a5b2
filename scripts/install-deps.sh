#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine; does nothing when all is there.
# clang builds the fuzzers; locales lets a test make a locale with a decimal comma; xmllint checks
# the sections.
set -euo pipefail
packages=(cmake g++ make ninja-build clang-format qtbase5-dev libgtest-dev libxml2-utils locales clang)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update
  $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
