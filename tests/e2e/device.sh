#!/usr/bin/env bash
# The device check: plugging the handheld in and out, a model the program does
# not know, and a missing USB transfer library, shortly after a good
# identification and later.
source "$(dirname "$0")/rig/lib.sh"
rig_begin device
rig_install
rig_sim

main="exe=OvaloHD.exe"

# The English text of the identifier FF 00 00 00 00 NN, as the program shows it.
text_of() {
  sed -n "s/^FF00000000$1 = //p" "$OVALO_SOURCE_DIR/data/text/en.txt"
}
connected=$(text_of 3E)
absent=$(text_of 3A)
unknown="$connected$(text_of 16)"
no_library="$connected$(text_of 59)"
checking=$(text_of 58)
if [ -z "$connected" ] || [ -z "$absent" ] || [ "$unknown" == "$connected" ] ||
  [ "$no_library" == "$connected" ] || [ -z "$checking" ]; then
  rig_fail "device-state texts missing from the English text source"
fi

# The device line once the identification, which runs on a thread of its
# own, has been applied.
device_line() {
  local line
  for _ in $(seq 50); do
    line=$(drv text "$main" 1029)
    [ "$line" != "$checking" ] && break
    sleep 0.1
  done
  echo "$line"
}

# Number of rows of the update page's package list.
package_rows() {
  local rows
  rows=$(drv package-rows) || rig_fail "package list not found"
  grep -c . <<<"$rows" || true
}

# Takes the screenshot NAME and tells the device icon in it by its mean colour:
# green (tick), red (cross) or none.
device_icon() {
  rig_shot "$1"
  local x y height r g
  read -r x y _ height <<<"$(drv client "$main")"
  read -r r g <<<"$(convert "$ART/$1.png" -crop "24x24+$((x + 200))+$((y + height - 60))" +repage \
    -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)]' info:)"
  if ((g > r + 40)); then
    echo green
  elif ((r > g + 40)); then
    echo red
  else
    echo none
  fi
}

# A device change more than 1000 ms after the previous check, so that a failed
# identification no longer keeps an earlier one.
device_change() {
  sleep 1.1
  rig_device_change
}

rig_start OvaloHD.exe
drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
sleep 1
expect_eq "$(device_line)" "$absent" "at start without the device"
expect_eq "$(device_icon started)" red "icon at start"
expect_eq "$(package_rows)" 0 "packages at start without the device"

rig_plug in
device_change
expect_eq "$(device_line)" "$connected" "after plugging in"
expect_eq "$(device_icon plugged)" green "icon after plugging in"
[ "$(package_rows)" -gt 0 ] || rig_fail "no package listed for the identified handheld"

rig_plug out
device_change
expect_eq "$(device_line)" "$absent" "after unplugging"
expect_eq "$(device_icon unplugged)" red "icon after unplugging"
expect_eq "$(package_rows)" 0 "packages after unplugging"

# A handheld whose identification names another model.
rig_sim --id-text 99999
rig_plug in
device_change
expect_eq "$(device_line)" "$unknown" "with another model"
expect_eq "$(device_icon other-model)" green "icon with another model"
expect_eq "$(package_rows)" 0 "packages with another model"

# Identified again; then the USB transfer library goes missing, so that the
# handheld cannot be identified. A check within 1000 ms of the good one keeps
# the model. The second check's driver is started beforehand and waits for a
# go file, which keeps its start-up out of the gap; the tick counts around both
# checks bound the gap. When the host was too slow to stay inside 1000 ms, the
# keeping cannot be asserted.
rig_sim
go="$T/go"
"$WINE" "$OVALO_WIN_BIN/ovtest.exe" device-change "$main" "Z:${go//\//\\}" \
  >"$T/second.ticks" 2>>"$ART/wine.log" &
second=$!
rig_device_change
read -r first _ <<<"$DEVICE_CHANGE_TICKS"
mv "$INSTALL_DIR/hxUSBDev.dll" "$T/hxUSBDev.dll"
touch "$go"
wait "$second" || rig_fail "second device change not handled"
read -r _ last < <(tr -d '\r' <"$T/second.ticks")
gap_ms=$(((last - first) & 0xFFFFFFFF))
if ((gap_ms <= 1000)); then
  expect_eq "$(device_line)" "$connected" "no library at most ${gap_ms} ms after identifying"
else
  echo "note: checks up to ${gap_ms} ms apart, keeping the model not checked"
fi

# More than a second later the model is gone, and the line names the cause;
# the program goes on.
device_change
expect_eq "$(device_line)" "$no_library" "without hxUSBDev.dll"
expect_eq "$(device_icon without-library)" green "icon without hxUSBDev.dll"
expect_eq "$(drv count-windows "$main")" 1 "main window after the check without the library"

drv post "$main" 0x10 0 0
drv wait-no-window "$main" || rig_fail "main window did not close"
echo "device: passed"
