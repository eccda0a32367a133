# Uninstall's traces, for the test scripts (sourced after lib.sh).

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\OvaloZP75'
run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'

# reg in the 32-bit view, where the suite keeps its keys; output in $T/reg.out.
reg32() {
  "$WINE" reg "$@" /reg:32 >"$T/reg.out" 2>>"$ART/wine.log"
}

has_value() {
  reg32 query "$1" /v "$2"
}

# The UninstallString of the uninstall entry, as stored.
uninstall_string() {
  reg32 query "$uninstall_key" /v UninstallString || rig_fail "no uninstall string"
  tr -d '\r' <"$T/reg.out" | sed -n 's/^ *UninstallString *REG_SZ *//p'
}

unix_path() {
  "$WINE" winepath -u "$1" 2>>"$ART/wine.log" | tr -d '\r'
}

# stand_in FOLDER NAME: a copy of the test driver that runs, doing nothing,
# as C:\FOLDER\NAME, so that the process list shows a program of that name.
stand_in() {
  local folder=$1 name=$2
  mkdir -p "$WINEPREFIX/drive_c/$folder"
  cp "$OVALO_WIN_BIN/ovtest.exe" "$WINEPREFIX/drive_c/$folder/$name"
  "$WINE" "C:\\$folder\\$name" sleep 600000 >>"$ART/wine.log" 2>&1 &
  for _ in $(seq 100); do
    [ "$(drv processes "$name")" -ge 1 ] && return 0
    sleep 0.1
  done
  rig_fail "stand-in $name did not start"
}
