#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need; only what is missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc qt6-serialport-dev
  qt6-translations-l10n
  libsqlite3-dev libcurl4-openssl-dev libqrencode-dev libsodium-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  unixodbc-dev tdsodbc
  libxlsxwriter-dev zlib1g-dev poppler-utils libicu-dev zbar-tools unzip
  python3 python3-aiosmtpd python3-pyftpdlib curl openssl xvfb xauth
  fonts-liberation
  fonts-crosextra-carlito
  adwaita-icon-theme
  locales
)
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The suite runs under the users' locale (es_AR) and proves its results the same under others:
# those locales must exist, and a missing one stops here rather than leaving the run under C.
LOCALES=(es_AR en_US de_DE tr_TR)
for l in "${LOCALES[@]}"; do
  if ! locale -a 2>/dev/null | grep -qix "$l\.utf-\?8"; then
    echo "Making the locale $l.UTF-8"
    $SUDO localedef -i "$l" -f UTF-8 "$l.UTF-8"
  fi
done
