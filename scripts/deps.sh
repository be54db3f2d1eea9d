#!/bin/sh
# Installs the Debian packages the project needs, when any of them is missing.
# The one list of the project's packages lives here.
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config git
libgtest-dev libgmock-dev
qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-translations-l10n
libqscintilla2-qt6-dev
qt6-multimedia-dev gstreamer1.0-plugins-good gstreamer1.0-libav
qt6-webengine-dev
qt6-image-formats-plugins
libzip-dev
unicode-data lua5.4 liblua5.4-dev
libsdl2-dev
fonts-wqy-microhei libfontconfig-dev
xvfb xauth xdotool libx11-dev openbox imagemagick
chromium
apktool aapt android-framework-res zipalign apksigner openjdk-17-jre-headless
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" = 0 ]; then
    as_root=""
else
    as_root="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -qq
# shellcheck disable=SC2086
$as_root apt-get install -y -qq $missing
