#!/usr/bin/env bash
# Starts Quillet on a transcript in a virtual display with the accessibility bus on, and prints its
# accessible tree as a screen reader (Orca) or UI automation would read it.
#   bash scripts/accessible-tree.sh [TRANSCRIPT.xml]
# Needs the Debian packages xvfb, dbus-x11, at-spi2-core and python3-pyatspi, and a build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
transcript=${1:-$PWD/tests/data/three-speakers.xml}
export DEBIAN_FRONTEND=noninteractive
for p in xvfb dbus-x11 at-spi2-core python3-pyatspi; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || apt-get install -y -qq --no-install-recommends "$p" >/dev/null
done
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1366x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
dbus-run-session -- bash -c "
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    sleep 1
    build/app/quillet '$transcript' >/dev/null 2>&1 &
    quillet=\$!
    sleep 3
    /usr/bin/python3 scripts/accessible-tree.py
    status=\$?
    kill \$quillet
    exit \$status
"
