# The handheld's USB serial port for the end-to-end tests, sourced after
# rig_begin (it ends the simulator before the rest of the rig): ovalo-serial-sim plays it on a pseudo-terminal that the prefix maps
# to COM5, and the port is registered as the handheld's under SERIALCOMM.
# The simulator's events are lines of $SERIAL_OUT ("open", "closed", "probe",
# "sent ...", "pulled").

SERIAL_SIM="$OVALO_NATIVE_BUILD_DIR/sim/serial/ovalo-serial-sim"

# rig_serial [SIM OPTIONS]: a fresh pair, replacing an earlier one.
rig_serial() {
  rig_serial_stop
  SERIAL_CONTROL="$T/serial.control"
  SERIAL_OUT="$T/serial.out"
  rm -f "$SERIAL_CONTROL"
  mkfifo "$SERIAL_CONTROL"
  : >"$SERIAL_OUT"
  "$SERIAL_SIM" --link "$WINEPREFIX/dosdevices/com5" --control "$SERIAL_CONTROL" "$@" \
    >"$SERIAL_OUT" 2>>"$ART/serial-sim.log" &
  SERIAL_PID=$!
  rig_serial_wait ready 1 || rig_fail "serial simulator did not start"
}

rig_serial_stop() {
  [ -n "${SERIAL_PID:-}" ] || return 0
  kill "$SERIAL_PID" 2>/dev/null || true
  wait "$SERIAL_PID" 2>/dev/null || true
  SERIAL_PID=
}

# Registers COM5 as the handheld's USB serial port. Wine rebuilds SERIALCOMM
# when its services start, so this follows a first program run.
rig_serial_register() {
  drv serial-port COM5 >/dev/null || rig_fail "could not register the serial port"
}

# Starts OvaloHD with the simulator's port registered as COM5.
rig_serial_start_program() {
  drv count-windows exe=OvaloHD.exe >/dev/null || true # Wine's services start and rebuild SERIALCOMM
  rig_serial_register
  rig_start OvaloHD.exe
  drv wait-window exe=OvaloHD.exe >/dev/null || rig_fail "main window did not open"
}

rig_serial_command() {
  echo "$*" >"$SERIAL_CONTROL"
}

# Number of event lines equal to EVENT (or, with a trailing *, starting with it).
rig_serial_count() {
  case $1 in
    *\*) grep -c "^${1%\*}" "$SERIAL_OUT" || true ;;
    *) grep -cx "$1" "$SERIAL_OUT" || true ;;
  esac
}

# rig_serial_wait EVENT N [SECONDS]: until EVENT has happened N times.
rig_serial_wait() {
  local limit=$((${3:-20} * 20))
  for _ in $(seq "$limit"); do
    [ "$(rig_serial_count "$1")" -ge "$2" ] && return 0
    sleep 0.05
  done
  return 1
}

# Ends the simulator before the rest of the rig. Whatever fails here, the rig
# still ends (the handler runs under errexit) with the test's status.
rig_serial_end() {
  local status=${1:-$?}
  rig_serial_stop || true
  rig_end "$status"
}
trap rig_serial_end EXIT
