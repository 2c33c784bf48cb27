#!/usr/bin/env bash
# The checks a packager runs on the Debian package:
#   check-package.sh FILE.deb     checks that package;
#   check-package.sh --build DIR  first makes the package of the build in DIR (CPack) in a scratch
#                                 folder, then checks it.
# The package must hold the programs, the desktop entry, the icons, the AppStream metainfo and the
# manual pages; unpacked, its programs must answer --version and --help; the desktop entry and the
# metainfo must validate; and lintian must report no error (its warnings are printed).
set -euo pipefail

fail() {
    echo "check-package: $*" >&2
    exit 1
}

for tool in dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli man fakeroot; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/install-deps.sh installs it)"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillet-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if [ "${1:-}" = "--build" ]; then
    [ $# -eq 2 ] || fail "usage: check-package.sh --build BUILD_DIR"
    cpack --config "$2/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log" >&2; fail "CPack could not make the package"; }
    deb=$(ls "$scratch"/out/quillet_*_amd64.deb 2>/dev/null | head -n 1)
    [ -n "$deb" ] || { cat "$scratch/cpack.log" >&2; fail "CPack made no quillet_*_amd64.deb"; }
else
    [ $# -eq 1 ] || fail "usage: check-package.sh FILE.deb | --build BUILD_DIR"
    deb=$1
fi
[ -f "$deb" ] || fail "$deb: no such package"
echo "== $(basename "$deb")"
dpkg-deb --field "$deb"

echo "== contents"
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
expected=(
    /usr/bin/quillet
    /usr/bin/quillet-cli
    /usr/share/applications/quillet.desktop
    /usr/share/icons/hicolor/scalable/apps/quillet.svg
    /usr/share/metainfo/io.github.quillet.quillet.metainfo.xml
    /usr/share/man/man1/quillet.1.gz
    /usr/share/man/man1/quillet-cli.1.gz
    /usr/share/doc/quillet/copyright
    /usr/share/doc/quillet/changelog.gz
)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/quillet.png")
done
for file in "${expected[@]}"; do
    grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done
echo "all ${#expected[@]} expected files present"
depends=$(dpkg-deb --field "$deb" Depends)
for needed in libqt6widgets6 libqt6multimedia6 libpugixml1v5 libhunspell qt6-qpa-plugins gstreamer1.0-plugins-good; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
recommends=$(dpkg-deb --field "$deb" Recommends)
grep -q "hunspell-dictionary" <<<"$recommends" || fail "Recommends lacks a spelling dictionary: $recommends"

echo "== unpacked programs"
root="$scratch/root"
dpkg -x "$deb" "$root"
"$root/usr/bin/quillet-cli" --version
QT_QPA_PLATFORM=offscreen "$root/usr/bin/quillet" --help | head -n 3
MANWIDTH=80 man -l "$root/usr/share/man/man1/quillet-cli.1.gz" 2>/dev/null | grep -q "quillet-cli import-json" ||
    fail "the manual page quillet-cli(1) does not show the commands"
MANWIDTH=80 man -l "$root/usr/share/man/man1/quillet.1.gz" 2>/dev/null | grep -q -- "--version" ||
    fail "the manual page quillet(1) does not show the options"

echo "== desktop entry and metainfo"
desktop-file-validate "$root/usr/share/applications/quillet.desktop"
# Offered for the files it imports, not claimed for XML or JSON at large.
mimetypes=$(grep '^MimeType=' "$root/usr/share/applications/quillet.desktop")
for type in application/x-subrip text/vtt; do
    grep -q "$type" <<<"$mimetypes" || fail "the desktop entry does not offer Quillet for $type"
done
for type in application/xml text/xml application/json; do
    ! grep -q "$type" <<<"$mimetypes" || fail "the desktop entry claims $type"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.quillet.quillet.metainfo.xml"

echo "== lintian"
# lintian refuses to run as root unless told it may.
lintian_options=(--fail-on error --display-info --tag-display-limit 0)
[ "$(id -u)" -ne 0 ] || lintian_options+=(--allow-root)
lintian "${lintian_options[@]}" "$deb"
echo "package checks passed"
