#!/usr/bin/env bash
# A misbehaving handheld and damaged installation files: the window never
# freezes, a transfer is never broken by the device check, and no failure
# goes untold.
source "$(dirname "$0")/rig/lib.sh"
source "$(dirname "$0")/rig/pages.sh"
source "$(dirname "$0")/rig/packages.sh"
rig_begin faults
rig_install

main="exe=OvaloHD.exe"
tab=$'\t'
config="$INSTALL_DIR/ovalo.cfg"
forget_version() { sed -i 's/^zp75 = .*/zp75 = V0.00\r/' "$config"; }
start_transfer() {
  drv package-tick "$(row_of "$1")"
  expect_eq "$(drv box)" $'OvaloHD\n'"$(text_of 50)" "question before writing $1"
  drv answer 6
  drv wait-no-window box || rig_fail "question stayed"
}
close_main() {
  drv post "$main" 0x10 0 0
  drv wait-no-window "$main" 5000 || rig_fail "main window did not close at once"
}

# A small package, so that many transfers fit in the test; the installed one
# stays out of the list.
rm "$INSTALL_DIR"/update/*.bin
"$OVALO_NATIVE_BUILD_DIR/tools/mkpackage/ovalo-mkpackage" --length 600000 --seed 7 \
  --output "$INSTALL_DIR/update/zp75_V4.00_EN_20210101.bin" 256 300000

# 1. A handheld that never answers its identification: the window comes up
#    at once, answers while the identification waits, and closes at once.
rig_sim --silent id
rig_plug in
started=$(date +%s%N)
rig_start OvaloHD.exe
drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
expect_eq "$(drv text "$main" 1029)" "$(text_of 58)" "device line while a silent handheld is checked"
echo "window up and answering after $((($(date +%s%N) - started) / 1000000)) ms"
rig_shot silent-identification
close_main

# 2. A device change at a random moment of a full-speed transfer never breaks
#    it: every run completes and is recorded. (After a transfer a device
#    check rebuilds the list, so the record, not the row, tells the outcome.)
mkdir "$T/received"
rig_sim --out-dir "$T/received"
rig_start OvaloHD.exe
drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
rig_device_change
# Waits until the transfer has recorded its version or a box tells a failure;
# prints the milliseconds it took.
wait_transfer_end() {
  local since=$1
  for _ in $(seq 600); do
    if [ "$(recorded_version zp75)" == V4.00 ] || [ "$(drv count-windows box)" != 0 ]; then
      echo $((($(date +%s%N) - since) / 1000000))
      return 0
    fi
    sleep 0.1
  done
  rig_fail "transfer did not end"
}
forget_version
started=$(date +%s%N)
start_transfer V4.00
full_ms=$(wait_transfer_end "$started")
echo "one transfer without a device change: $full_ms ms"
runs=30
for run in $(seq $runs); do
  forget_version
  rig_device_settled
  start_transfer V4.00
  delay_ms=$((RANDOM % (full_ms * 9 / 10)))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  drv device-change "$main" >/dev/null || rig_fail "device change not handled in run $run"
  wait_transfer_end "$(date +%s%N)" >/dev/null
  expect_eq "$(drv count-windows box)" 0 "failure told in run $run (device change after $delay_ms ms)"
  expect_eq "$(recorded_version zp75)" V4.00 "recorded version of run $run"
  for _ in $(seq 50); do
    [ "$(rows | cut -f1)" == 0 ] && break
    sleep 0.1
  done
done
cmp <(tail -c +300001 "$INSTALL_DIR/update/zp75_V4.00_EN_20210101.bin") \
  "$T/received/second_piece.bin" || rig_fail "last run's second piece differs from the package"
echo "device change during a transfer: $runs of $runs runs completed and recorded"
close_main

# 3. Unplugged during a transfer: the row stays while the transfer runs, the
#    handheld is gone, the failure is told, nothing is recorded, and the list
#    is emptied only afterwards.
forget_version
touch "$T/hold"
rig_sim --hold "data@20:$T/hold"
rig_start OvaloHD.exe
drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
rig_device_change
start_transfer V4.00
wait_status V4.00 "% / $(text_of 45)\$" 30
rig_plug out
rig_device_change
expect_eq "$(drv text "$main" 1029)" "$(text_of 3A)" "device line after unplugging"
[[ $(status_of V4.00) =~ "% / " ]] || rig_fail "row of the running transfer gone after unplugging"
rig_shot unplugged-during-transfer
rig_sim_stop
rm "$T/hold"
expect_eq "$(drv box-owned-by "$main" 30000)" yes "failure box owned by the main window"
box=$(drv box)
[[ $box == $'OvaloHD\n'"$(text_of 43)" || $box == $'OvaloHD\n'"$(text_of 57)" ]] ||
  rig_fail "unplugged transfer told as '$box'"
expect_eq "$(status_of V4.00)" "$(text_of 41)" "row while the failure is told"
rig_shot unplugged-told
drv answer 1
for _ in $(seq 50); do
  [ -z "$(rows)" ] && break
  sleep 0.1
done
expect_eq "$(rows)" "" "list after the transfer of an unplugged handheld"
expect_eq "$(recorded_version zp75)" V0.00 "recorded version after unplugging"
close_main

# 4. A refusal that ends the transfer at once, and a handheld that stops
#    answering: the row is marked failed and the message names the cause.
for fault in "--refuse 01@3:2" "--silent 01@3"; do
  rig_plug in
  # shellcheck disable=SC2086
  rig_sim $fault
  rig_start OvaloHD.exe
  drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
  rig_device_change
  start_transfer V4.00
  case $fault in
    --refuse*) expected=$'OvaloHD\n'"$(text_of 1A)$tab$(text_of 3D) : 2" ;;
    *) expected=$'OvaloHD\n'"$(text_of 57)" ;;
  esac
  expect_eq "$(drv box 60000)" "$expected" "message after $fault"
  expect_eq "$(status_of V4.00)" "$(text_of 41)" "row after $fault"
  rig_shot "told${fault// /}"
  drv answer 1
  expect_eq "$(recorded_version zp75)" V0.00 "recorded version after $fault"
  close_main
done

# 5. A trouble-code list cut short, and an empty one, are told in the status
#    line when the search page is shown.
list="$INSTALL_DIR/dtc/en_OBDII.txt"
cp "$list" "$T/list"
for damage in cut empty; do
  case $damage in
    cut) head -c $(($(stat -c %s "$T/list") / 8)) "$T/list" >"$list" ;;
    empty) : >"$list" ;;
  esac
  rig_start OvaloHD.exe
  drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
  show_page 2 130
  case $damage in
    cut) expected=$(text_of 5A) ;;
    empty) expected=$(text_of 5B) ;;
  esac
  # The list loads after the first paint; the page says it once it has.
  for _ in $(seq 50); do
    [ "$(drv text "$main" 1018)" == "$expected" ] && break
    sleep 0.1
  done
  expect_eq "$(drv text "$main" 1018)" "$expected" "status with a $damage list"
  close_main
done
echo "faults: passed"
