#!/usr/bin/env bash
# Makes the Debian package from a build folder, unpacks it into a temporary
# root (dpkg-deb -x) and checks what an installation would hold. Then, in a
# private mount namespace whose /var/lib is an empty tmpfs, it plays the
# package's life on the unpacked files: the package's own postinst makes the
# settings file, a non-root member of dialout changes it through the link in
# the panel's folder, the unpacked panel starts offscreen on the unpacked
# simulator and sends GETID, an upgrade leaves the file alone, a purge
# removes it.
#
#   unpacked-package-test.sh CPACK BUILD_FOLDER VERSION
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to 20 s for a command to succeed.
wait_for() {
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Owner group and mode, as stat prints them: "dialout 2775".
group_and_mode() { stat -c '%G %a' "$1"; }

settings_row() { sqlcipher "$1" "PRAGMA key = '482917'; SELECT com, incount, outcount FROM swset;" | tail -n 1; }

check_unpacked() {
    local deb=$1 root=$2 version=$3
    [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version is not $version"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ $depends == *libqt6widgets6* && $depends == *libsqlcipher0* ]] ||
        fail "dependencies not computed from the programs: $depends"

    [[ $(readlink "$root/usr/bin/velmora") == ../lib/velmora/velmora ]] || fail "/usr/bin/velmora is no link to the panel"
    [[ -x $root/usr/lib/velmora/velmora && ! -L $root/usr/lib/velmora/velmora ]] || fail "no panel in /usr/lib/velmora"
    [[ $(readlink "$root/usr/lib/velmora/mswdb.mdb") == /var/lib/velmora/mswdb.mdb ]] ||
        fail "the panel's settings file is no link to /var/lib/velmora/mswdb.mdb"
    [[ $(readlink "$root/usr/lib/velmora/title.txt") == /etc/velmora/title.txt ]] ||
        fail "the panel's title file is no link to /etc/velmora/title.txt"
    grep -qx /etc/velmora/title.txt "$root/DEBIAN/conffiles" || fail "title.txt is not a configuration file"
    [[ $(ls "$root/usr/lib/velmora" | tr '\n' ' ') == "mswdb.mdb title.txt velmora " ]] ||
        fail "unexpected files in /usr/lib/velmora: $(ls "$root/usr/lib/velmora")"

    local program
    for program in "$root"/usr/bin/*; do
        [[ -f $root/usr/share/man/man1/$(basename "$program").1.gz ]] || fail "no manual page for $(basename "$program")"
    done
    [[ -f $root/usr/share/man/zh_CN/man1/velmora.1.gz ]] || fail "no Chinese manual page for velmora"
    grep -qx 'Exec=velmora' "$root/usr/share/applications/velmora.desktop" || fail "desktop entry does not start velmora"
    [[ -f $root/usr/share/icons/hicolor/scalable/apps/velmora.svg ]] || fail "no scalable icon"
    [[ $(file -b "$root/usr/share/icons/hicolor/256x256/apps/velmora.png") == "PNG image data, 256 x 256,"* ]] ||
        fail "no 256-pixel icon"
    grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/velmora.metainfo.xml" ||
        fail "metainfo does not name release $version"

    # Through the launcher, as a user starts it; --version needs no display.
    [[ $("$root/usr/bin/velmora" --version) == "velmora $version" ]] || fail "velmora --version does not print $version"
    [[ $("$root/usr/bin/velmora-ctl" --version) == "velmora-ctl $version" ]] ||
        fail "velmora-ctl --version does not print $version"
}

# Runs inside the namespace: /var/lib is ours alone.
play_package_life() {
    local root=$1 work=$2 version=$3
    mount -t tmpfs velmora-test /var/lib
    local settings=/var/lib/velmora/mswdb.mdb
    local maintainer_path=$root/usr/bin:$PATH

    # Fresh install: the defaults, writable by dialout.
    PATH=$maintainer_path sh "$root/DEBIAN/postinst" configure
    [[ $(group_and_mode /var/lib/velmora) == "dialout 2775" ]] || fail "settings folder: $(group_and_mode /var/lib/velmora)"
    [[ $(group_and_mode $settings) == "dialout 664" ]] || fail "settings file: $(group_and_mode $settings)"
    [[ $(settings_row $settings) == "COM1|32|32" ]] || fail "fresh settings are not COM1, 32 x 32: $(settings_row $settings)"

    # A non-root member of dialout changes the settings through the panel's
    # folder, which only root may write: SQLite's journal goes beside the
    # real file. A user outside dialout may read them but not change them.
    local link=$work/vmx
    local through_link=$root/usr/lib/velmora/mswdb.mdb
    setpriv --reuid=nobody --regid=nogroup --groups=dialout \
        sqlcipher "$through_link" "PRAGMA key = '482917'; UPDATE swset SET com = '$link', incount = 16;" ||
        fail "a member of dialout cannot change the settings"
    if setpriv --reuid=nobody --regid=nogroup --clear-groups \
        sqlcipher "$through_link" "PRAGMA key = '482917'; UPDATE swset SET incount = 8;" 2>/dev/null; then
        fail "a user outside dialout changed the settings"
    fi
    [[ $(settings_row $settings) == "$link|16|32" ]] || fail "the change did not reach the file: $(settings_row $settings)"
    [[ $(ls /var/lib/velmora) == mswdb.mdb ]] || fail "left beside the settings: $(ls /var/lib/velmora)"

    # The unpacked panel on the unpacked simulator, started through the launcher.
    "$root/usr/bin/velmora-sim" --link "$link" --log > "$work/sim.log" 2>&1 &
    local sim=$!
    wait_for test -L "$link" || fail "the simulator did not start: $(cat "$work/sim.log")"
    QT_QPA_PLATFORM=offscreen "$root/usr/bin/velmora" > "$work/panel.log" 2>&1 &
    local panel=$!
    local started=0
    wait_for grep -q ' < GETID$' "$work/sim.log" && wait_for grep -q ' < 00QUERY00$' "$work/sim.log" && started=1
    kill "$panel" "$sim"
    wait "$panel" "$sim" 2>/dev/null || true
    ((started)) || fail "the panel sent no GETID and 00QUERY00 on the port of its settings file:
$(cat "$work/sim.log" "$work/panel.log")"
    [[ $(ls "$root/usr/lib/velmora" | tr '\n' ' ') == "mswdb.mdb title.txt velmora " ]] ||
        fail "the panel wrote beside its executable: $(ls "$root/usr/lib/velmora")"

    # Upgrade: the configure step leaves an existing file as it is.
    local before
    before=$(stat -c '%Y %s %G %a' $settings; sha256sum < $settings)
    PATH=$maintainer_path sh "$root/DEBIAN/postinst" configure "$version"
    [[ $(stat -c '%Y %s %G %a' $settings; sha256sum < $settings) == "$before" ]] || fail "an upgrade touched the settings"

    # Removing keeps the settings; purging takes them.
    sh "$root/DEBIAN/postrm" remove
    [[ -f $settings ]] || fail "removing the package removed the settings"
    sh "$root/DEBIAN/postrm" purge
    [[ ! -e /var/lib/velmora ]] || fail "purging left $(ls -A /var/lib/velmora)"
}

if [[ ${1:-} == --inside ]]; then
    shift
    play_package_life "$@"
    exit 0
fi

cpack=$1 build=$2 version=$3
if [[ $(id -u) -ne 0 ]] || ! unshare --mount true 2>/dev/null; then
    echo "skipped: needs root and a mount namespace (the postinst sets group dialout)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # the dialout member below walks through it

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$work/out/velmora_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb"): $(cat "$work/cpack.log")"
root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$root/DEBIAN"

check_unpacked "$deb" "$root" "$version"
unshare --mount --propagation private bash "$0" --inside "$root" "$work" "$version"
echo "package $(basename "$deb"): layout, settings file, panel on the simulator, upgrade and purge as expected"
