#!/usr/bin/env bash
# Installs, from Debian 12's own packages, everything Quillet needs to build, run and test.
set -euo pipefail
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
    libpugixml-dev rapidjson-dev libgtest-dev
    # Spelling in the transcription editor: Hunspell and the dictionaries of the languages most
    # transcripts are in (English as in the US and in Britain, Dutch, German, French).
    libhunspell-dev hunspell-en-us hunspell-en-gb hunspell-nl hunspell-de-de hunspell-fr
    # Playback through Qt Multimedia: Debian 12 ships Qt 6.4's GStreamer backend inside
    # libqt6multimedia6; the GStreamer plugins decode WAV, MP4 (H.264, AAC), MPEG-2, MTS and AVI, and
    # the ALSA sink plays where no sound server runs.
    libqt6multimedia6 gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
    gstreamer1.0-libav gstreamer1.0-alsa
    # The real-player tests make their video clip with ffmpeg.
    ffmpeg
    # The Debian package (scripts/package.sh) and its checks in the test command: dependencies
    # computed from the binaries, manual pages from the programs' --help, and the validators.
    dpkg-dev fakeroot file help2man lintian desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
