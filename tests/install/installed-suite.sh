#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed
# programs from there: every program and file lands where the README says,
# mapserver answers --help, and the installed halvanex, given a profile made
# by the installed mkprofile, connects to the demo host and logs in by
# itself (the host checks the greeting, login name and password), then keeps
# running until it is closed.
#   installed-suite.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2

work=$(mktemp -d)
scope=install$$
host=
client=
cleanup() {
  [ -n "$client" ] && kill "$client" 2>/dev/null || true
  [ -n "$host" ] && kill "$host" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
  rm -f /dev/shm/*."$scope".*
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

for f in bin/halvanex bin/lvedit bin/lumagrab bin/mapserver bin/fennick bin/cobblecue bin/tivorant \
         bin/tarnwick bin/halvanes bin/halvanet bin/mkprofile lib/brindlepax/libgrumlet.so \
         share/applications/brindlepax.desktop share/applications/lvedit.desktop \
         share/applications/lumagrab.desktop share/icons/hicolor/scalable/apps/brindlepax.svg \
         share/icons/hicolor/scalable/apps/lvedit.svg share/icons/hicolor/scalable/apps/lumagrab.svg \
         lib/systemd/system/brindlepax-mapserver.service share/doc/brindlepax/README.md \
         etc/brindlepax/brindlepax.ini etc/brindlepax/halvane.ini.example etc/default/brindlepax-mapserver; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
for f in bin/demohost bin/mkdemomaps; do
  [ ! -e "$prefix/$f" ] || fail "the demo tool $f was installed"
done
# each desktop entry starts an installed program and shows an installed icon
for entry in "$prefix"/share/applications/*.desktop; do
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -x "$prefix/bin/$program" ] || fail "$entry starts $program, which is not installed"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry shows the icon $icon, which is not installed"
  grep -qx 'Type=Application' "$entry" && grep -q '^Name=' "$entry" || fail "$entry lacks Type or Name"
done
grep -qx "ExecStart=$prefix/bin/mapserver --db /var/lib/brindlepax/maps.sqlite --listen \${MAPSERVER_LISTEN} \$MAPSERVER_OPTIONS" \
  "$prefix/lib/systemd/system/brindlepax-mapserver.service" || fail "the unit does not start the installed mapserver"

# systemd's own check of the unit, where systemd is installed
if command -v systemd-analyze > /dev/null; then
  systemd-analyze verify "$prefix/lib/systemd/system/brindlepax-mapserver.service" > "$work/verify.log" 2>&1 \
    && [ ! -s "$work/verify.log" ] || { cat "$work/verify.log"; fail "systemd-analyze verify finds fault with the unit"; }
fi

help=$("$prefix/bin/mapserver" --help) || fail "mapserver --help exited $?"
case $help in "usage: mapserver --db FILE"*) ;; *) fail "mapserver --help printed: $help" ;; esac

# The start-in folder and everything a run writes stay in the work folder.
run=$work/run
mkdir -p "$run" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work BRINDLEPAX_SHARED_SCOPE=$scope
export BRINDLEPAX_CONFIG_DIR=$prefix/etc/brindlepax QT_QPA_PLATFORM=offscreen

printf '%s\n' 'send "\xdd\e*\e=  \eG4 INSTALLED \eG0"' 'pause 500' 'drop' > "$work/host.txt"
python3 "$source/tools/demohost/demohost.py" --address 127.0.0.2 --port 0 --port-file "$work/port" \
  --record "$work/sent.bin" --user ward --password 'w4rd pass' --timeout 20 --script "$work/host.txt" > "$work/host.log" 2>&1 &
host=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { cat "$work/host.log"; fail "the demo host did not start"; }

(cd "$run" && "$prefix/bin/mkprofile" halvane.ini Ward 127.0.0.2 ward 'w4rd pass' --startup) || fail "mkprofile"
(cd "$run" && BRINDLEPAX_RLOGINPORT=$(cat "$work/port") exec "$prefix/bin/halvanex" -x Ward) > "$work/client.log" 2>&1 &
client=$!

wait "$host" || { cat "$work/host.log" "$work/client.log"; fail "the demo host saw no proper login (exit $?)"; }
host=
grep -q 'wyse/9600' "$work/sent.bin" || fail "the client sent no greeting"
grep -q 'w4rd pass' "$work/sent.bin" || fail "the client did not log in with the stored password"
sleep 1
kill -0 "$client" 2>/dev/null || { cat "$work/client.log"; fail "halvanex ended by itself"; }
kill "$client"
for _ in $(seq 50); do kill -0 "$client" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$client" 2>/dev/null || fail "halvanex did not end when told to"
wait "$client" 2>/dev/null || true
client=
echo "installed suite runs"
