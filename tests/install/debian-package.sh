#!/usr/bin/env bash
# Builds the Debian package with cpack from the build folder and checks its
# control fields, maintainer scripts and file list.
#   debian-package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
debs=("$work"/brindlepax_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single brindlepax_*.deb in: $(ls "$work")"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }

version=$(sed -n 's/^project(brindlepax VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ "$(field Package)" = brindlepax ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(basename "$deb")" = "brindlepax_${version}_$(dpkg --print-architecture).deb" ] || fail "file name $(basename "$deb")"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"

# Depends is exactly the runtime list of scripts/install-deps.
runtime=$(bash -c 'source <(sed -n "/^runtime=(/,/^)/p" "$1"); printf "%s\n" "${runtime[@]}"' _ "$source/scripts/install-deps" | sort)
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ *$//' | sort)
[ "$runtime" = "$depends" ] || fail "Depends differs from the runtime list: $(diff <(echo "$runtime") <(echo "$depends") || true)"
for p in libqt6widgets6 qt6-qpa-plugins libssh-4 libsqlite3-0 libsane1 adduser; do
  grep -qx "$p" <<< "$depends" || fail "Depends lacks $p"
done
for p in openssh-server cups-daemon libgtest-dev xvfb; do
  ! grep -qx "$p" <<< "$depends" || fail "Depends names the test package $p"
done
# apt resolves every dependency (they are installed wherever scripts/install-deps ran)
apt-get install --simulate "$deb" > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install the package"; }
field Recommends | grep -q sane-utils || fail "Recommends: $(field Recommends)"

dpkg-deb -e "$deb" "$work/control"
for s in postinst prerm postrm; do
  [ -x "$work/control/$s" ] || fail "no executable $s"
done
grep -q 'adduser --system' "$work/control/postinst" || fail "postinst makes no system user"
for s in postinst prerm postrm; do sh -n "$work/control/$s" || fail "$s is not a valid shell script"; done
[ "$(sort "$work/control/conffiles")" = "$(printf '%s\n' /etc/brindlepax/brindlepax.ini \
  /etc/brindlepax/halvane.ini.example /etc/default/brindlepax-mapserver)" ] || fail "conffiles: $(cat "$work/control/conffiles")"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/files"
for f in /usr/bin/halvanex /usr/bin/lvedit /usr/bin/lumagrab /usr/bin/mapserver /usr/bin/fennick \
         /usr/bin/cobblecue /usr/bin/tivorant /usr/bin/tarnwick /usr/bin/halvanes /usr/bin/halvanet \
         /usr/bin/mkprofile /usr/lib/brindlepax/libgrumlet.so /usr/share/applications/brindlepax.desktop \
         /usr/share/applications/lvedit.desktop /usr/share/applications/lumagrab.desktop \
         /usr/share/icons/hicolor/scalable/apps/brindlepax.svg /usr/lib/systemd/system/brindlepax-mapserver.service \
         /usr/share/doc/brindlepax/README.md /etc/brindlepax/brindlepax.ini /etc/brindlepax/halvane.ini.example \
         /etc/default/brindlepax-mapserver; do
  grep -qx "$f" "$work/files" || fail "$f is not in the package"
done
! grep -q '/usr/local\|_CPack_Packages\|/bin/demohost\|/bin/mkdemomaps' "$work/files" || fail "stray files: $(grep '/usr/local\|_CPack\|demo' "$work/files")"

dpkg-deb -x "$deb" "$work/root"
grep -qx 'ExecStart=/usr/bin/mapserver --db /var/lib/brindlepax/maps.sqlite --listen ${MAPSERVER_LISTEN} $MAPSERVER_OPTIONS' \
  "$work/root/usr/lib/systemd/system/brindlepax-mapserver.service" || fail "the unit does not start /usr/bin/mapserver"
grep -qx 'User=brindlepax' "$work/root/usr/lib/systemd/system/brindlepax-mapserver.service" || fail "the unit runs as another user"
echo "package $(basename "$deb") checked"
