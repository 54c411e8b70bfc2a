#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. A no-op when all
# of them are present; run as root (or through sudo) on a fresh machine.
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  libsqlite3-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libpugixml-dev
  unixodbc-dev
  odbcinst
  tdsodbc
  libsqliteodbc
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
