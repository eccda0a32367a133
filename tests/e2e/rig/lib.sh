# End-to-end test rig, sourced by each test script. A test gets its own copy
# of the ready prefix, its own Xvfb and wineserver, and leaves nothing running.
#
# Environment (set by CTest): OVALO_WIN_BIN (built programs), OVALO_DIST
# (generated installation data), OVALO_SOURCE_DIR, OVALO_WINE_BASE (ready
# prefix), OVALO_ARTIFACTS (screenshots and logs are kept there).
set -euo pipefail
rig_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$rig_dir/wine-env.sh"

# Installation folder inside the prefix, and its Windows name.
INSTALL_WIN='C:\Program Files\Tavrin\OvaloZP75'

rig_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rig_begin() {
  TEST_NAME=$1
  T=$(mktemp -d "${TMPDIR:-/tmp}/ovalo-e2e-$TEST_NAME.XXXXXX")
  ART="$OVALO_ARTIFACTS/$TEST_NAME"
  rm -rf "$ART"
  mkdir -p "$ART"
  export WINEPREFIX="$T/prefix"
  cp -a "$OVALO_WINE_BASE" "$WINEPREFIX"
  INSTALL_DIR="$WINEPREFIX/drive_c/Program Files/Tavrin/OvaloZP75"

  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$T/display" >"$ART/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$T/display" ] && break
    sleep 0.05
  done
  [ -s "$T/display" ] || rig_fail "Xvfb did not start"
  export DISPLAY=":$(cat "$T/display")"
  trap rig_end EXIT
  "$WINESERVER" -p >>"$ART/wine.log" 2>&1
}

# rig_end [STATUS]: the test's exit status, $? unless given.
rig_end() {
  local status=${1:-$?}
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w >/dev/null 2>&1 || true
  rig_sim_stop
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$T"
  exit $status
}

# Lays out the installation folder (programs and data) in the prefix.
rig_install() {
  "$OVALO_SOURCE_DIR/scripts/lay-out-installation" "$OVALO_WIN_BIN" "$OVALO_DIST" "$INSTALL_DIR"
}

# Starts a program of the installation folder in the background, with the
# folder as its working directory, as the shortcuts do.
rig_start() {
  local exe=$1
  shift
  (cd "$INSTALL_DIR" && exec "$WINE" "$exe" "$@" >>"$ART/wine.log" 2>&1) &
}

# Runs the test driver; its output goes to stdout. Its own waits end within
# 30 s; the time-out stops a driver that hangs.
drv() {
  local out="$T/drv.out"
  local status=0
  timeout 120 "$WINE" "$OVALO_WIN_BIN/ovtest.exe" "$@" >"$out" 2>>"$ART/wine.log" || status=$?
  tr -d '\r' <"$out"
  return $status
}

rig_shot() {
  import -display "$DISPLAY" -window root "$ART/$1.png"
}

# Runs a program of the installation folder and waits for it to end.
rig_run() {
  local limit=$1 exe=$2
  shift 2
  (cd "$INSTALL_DIR" && timeout "$limit" "$WINE" "$exe" "$@" >>"$ART/wine.log" 2>&1)
}

expect_eq() {
  [ "$1" == "$2" ] || rig_fail "expected '$2', got '$1'${3:+ ($3)}"
}

# Starts the handheld simulator with the given options and points the stand-in
# USB library at it (Wine passes the environment on to programs started after
# this). A later call replaces it on the same port, so a running program
# reaches the new one.
rig_sim() {
  rig_sim_stop
  local out="$T/sim.out"
  : >"$out"
  "$OVALO_NATIVE_BUILD_DIR/sim/handheld/ovalo-handheld-sim" --port "${SIM_PORT:-0}" "$@" \
    >"$out" 2>>"$ART/sim.log" &
  SIM_PID=$!
  for _ in $(seq 100); do
    grep -q '^listening on ' "$out" && break
    sleep 0.05
  done
  SIM_PORT=$(sed -n 's/^listening on //p' "$out")
  [ -n "$SIM_PORT" ] || rig_fail "handheld simulator did not start"
  export OVALO_HANDHELD_SIM="127.0.0.1:$SIM_PORT"
}

rig_sim_stop() {
  [ -n "${SIM_PID:-}" ] || return 0
  kill "$SIM_PID" 2>/dev/null || true
  wait "$SIM_PID" 2>/dev/null || true
  SIM_PID=
}

# rig_plug in|out [SERIAL]: the handheld's USB device appears or goes away.
# The program hears of it only through rig_device_change.
rig_plug() {
  case $1 in
    in) drv plug "${2:-OV0001}" || rig_fail "could not plug the handheld in" ;;
    out) drv unplug "${2:-OV0001}" || rig_fail "could not unplug the handheld" ;;
    *) rig_fail "rig_plug: in or out, not '$1'" ;;
  esac
}

# Has the main program's window handle a device change, as after a plug.
# Sets DEVICE_CHANGE_TICKS to the tick counts just before and after, which
# bound the time of the program's check.
rig_device_change() {
  DEVICE_CHANGE_TICKS=$(drv device-change exe=OvaloHD.exe) || rig_fail "device change not handled"
  rig_device_settled
}

# Waits until the device line no longer says that the device is being
# checked (in any language): the identification runs on a thread of its own.
rig_device_settled() {
  local line
  for _ in $(seq 100); do
    line=$(drv text exe=OvaloHD.exe 1029 2>/dev/null) || return 0
    grep -qxF -- "FF0000000058 = $line" "$OVALO_SOURCE_DIR"/data/text/*.txt || return 0
    sleep 0.1
  done
  rig_fail "the device check did not end: '$line'"
}
