#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root as dpkg would
# install it, and runs the installed programs from there: quvelin-cli on the
# installed demo database, and the window through its start-up.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cpack -G DEB -B "$root/cpack" --config "$build/CPackConfig.cmake" >"$root/cpack.log" 2>&1 ||
  { cat "$root/cpack.log"; exit 1; }
deb=$(ls "$root"/cpack/quvelin_*.deb)
dpkg-deb --field "$deb" Depends Recommends Suggests
dpkg -x "$deb" "$root/install"
usr=$root/install/usr

for file in bin/quvelin bin/quvelin-cli libexec/quvelin/quvelin-reader share/quvelin/fangyan.mdb \
            share/applications/quvelin.desktop share/metainfo/org.quvelin.quvelin.metainfo.xml \
            share/icons/hicolor/scalable/apps/quvelin.svg share/man/man1/quvelin-cli.1 \
            share/doc/quvelin/LICENSE share/doc/quvelin/copyright; do
  [ -e "$usr/$file" ] || { echo "missing from the package: /usr/$file"; exit 1; }
done

# The installed command line finds its reader in libexec and reads the
# installed demo database.
inventory=$("$usr/bin/quvelin-cli" inventory "$usr/share/quvelin/fangyan.mdb")
echo "$inventory"
grep -q '^声：' <<<"$inventory"
grep -q '^韵：' <<<"$inventory"

# The installed window starts on its default database from share/quvelin
# and quits once it is up; a start-up message would make the status non-zero.
QT_QPA_PLATFORM=offscreen QUVELIN_QUIT_AFTER_START=1 timeout 60 "$usr/bin/quvelin"
echo "the installed package works"
