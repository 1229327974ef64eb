#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail

# Qt 6 Charts needs the OpenGL development files to configure, though its package does not pull
# them in; Qt 6 Gui looks for the keyboard library's development files and warns without them.
# The results service needs Qt's SQLite and PostgreSQL drivers, and its tests a PostgreSQL server
# and a headless Chromium with its WebDriver.
# The packaging needs scdoc (manual pages), rsvg-convert (icons), dpkg-dev (shared-library
# dependencies) and, for its tests, lintian, desktop-file-utils, appstream, man-db and procps
# (pkill, to stop what a test started in the background).
packages=(cmake g++ ninja-build libgtest-dev qt6-base-dev qt6-charts-dev libqt6opengl6-dev
  libxkbcommon-dev
  libssl-dev qt6-svg-dev cups printer-driver-cups-pdf poppler-utils fonts-liberation
  libqt6sql6-sqlite libqt6sql6-psql postgresql chromium chromium-driver
  scdoc librsvg2-bin dpkg-dev file lintian desktop-file-utils appstream man-db procps "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
