#!/usr/bin/env bash
# Builds the Debian package of the panel from this clone and prints its path
# on the last line: installs what building and packaging need, builds the
# installed programs in build-package/ with Debian's compiler flags, packs them
# with CPack (dependencies from dpkg-shlibdeps) and checks the package with
# lintian, which fails the run on an error.
#
#   bash scripts/package.sh && apt install ./build-package/velmora_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh lintian >&2

build=build-package
# Optimised and hardened as Debian builds its own packages.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flag() { dpkg-buildflags --get "$1"; }
export CFLAGS="$(flag CFLAGS) $(flag CPPFLAGS)" CXXFLAGS="$(flag CXXFLAGS) $(flag CPPFLAGS)" LDFLAGS="$(flag LDFLAGS)"
# The changelog's date and the files' times come from the last commit, so the
# same commit gives the same package.
if commit_time=$(git log -1 --format=%ct 2>/dev/null); then export SOURCE_DATE_EPOCH=$commit_time; fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None >&2
# Only what the package installs, not the tests.
cmake --build "$build" --target velmora_installed >&2
rm -f "$build"/velmora_*.deb
(cd "$build" && cpack) >&2
deb=$(realpath "$build"/velmora_*.deb)
lintian --info "$deb" >&2
echo "$deb"
