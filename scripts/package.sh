#!/usr/bin/env bash
# Installs what is needed, builds Quillet in Release (build-package/) and makes the Debian package
# quillet_VERSION_amd64.deb at the top of this checkout, then runs the package checks on it.
# Install it with: apt install ./quillet_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Debian's compiler and linker flags with all hardening, as a package build uses them; CMake reads
# no CPPFLAGS, so the preprocessor's (fortify) go with the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUILLET_BUILD_TESTS=OFF -DQUILLET_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS"
cmake --build build-package
rm -rf build-package/deb
cpack --config build-package/CPackConfig.cmake -B "$PWD/build-package/deb"
deb=$(basename "$(ls build-package/deb/quillet_*_amd64.deb)")
mv "build-package/deb/$deb" .
bash tests/package/check-package.sh "$deb"
echo "made $deb"
