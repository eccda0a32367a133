#!/usr/bin/env bash
# Timing of the report link: 1 MB reports (printable ASCII, with Latin-1
# letters, with every byte from 0x80 up) pushed through the pseudo-terminal
# as fast as it goes, until the print page's box holds all of it, against the
# time the bytes took to write; and the CPU time the program (and Wine's
# server) spend over 10 s on the idle print page, beside another page. Prints
# the figures; checks only that the box holds the report as sent.
source "$(dirname "$0")/rig/lib.sh"
rig_begin report_bench
source "$rig_dir/serial.sh"
source "$rig_dir/pages.sh"
rig_install
rig_serial

rig_serial_start_program

# The process of this test's prefix running the program, and its wineserver.
prefix_pid() {
  local pid
  for pid in $(pgrep -f -i "$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
      echo "$pid" && return 0
  done
  return 1
}
program=$(prefix_pid 'ovalohd\.exe') || rig_fail "program process not found"
server=$(prefix_pid 'wineserver' || true)
# User plus system CPU time of a process in milliseconds.
cpu_ms() {
  [ -n "$1" ] && [ -r "/proc/$1/stat" ] || {
    echo 0
    return
  }
  local ticks
  ticks=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
  echo $((ticks * 1000 / $(getconf CLK_TCK)))
}
idle_cpu() {
  local p0 s0
  p0=$(cpu_ms "$program")
  s0=$(cpu_ms "$server")
  sleep 10
  echo "$(($(cpu_ms "$program") - p0)) $(($(cpu_ms "$server") - s0))"
}

sleep 2
read -r other_program other_server <<<"$(idle_cpu)"
press_slot 1
rig_serial_wait probe 1 || rig_fail "print page started no link"
sleep 1
read -r idle_program idle_server <<<"$(idle_cpu)"

# KIND: ascii (0x20-0x7E), latin (also 0xA0-0xFF) or high (also 0x80-0xFF);
# lines of all those bytes ended by CR LF, 1 MB in all.
make_report() {
  python3 - "$1" "$2" <<'PY'
import sys
kind = sys.argv[2]
line = bytes(range(0x20, 0x7F))
if kind == "latin":
    line += bytes(range(0xA0, 0x100))
if kind == "high":
    line += bytes(range(0x80, 0x100))
line += b"\r\n"
size = 1 << 20
open(sys.argv[1], "wb").write((line * (size // len(line) + 1))[:size])
PY
}

# Sends the report of KIND and prints its figures.
bench_report() {
  local kind=$1 report="$T/report-$1.bin" size sent
  make_report "$report" "$kind"
  size=$(stat -c %s "$report")
  drv print-click 1036
  sleep 1
  "$WINE" "$OVALO_WIN_BIN/ovtest.exe" report-wait-length "$size" 300000 \
    >"$T/filled-at" 2>>"$ART/wine.log" &
  local waiter=$!
  sleep 2 # the waiter has found the box
  sent=$(rig_serial_count "sent*")
  rig_serial_command send "$report" 0 0
  wait "$waiter" || rig_fail "the box did not take the whole report: $(tr -d '\r' <"$T/filled-at")"
  rig_serial_wait "sent*" $((sent + 1)) || rig_fail "simulator did not finish writing"
  local write_start write_end filled_at
  read -r _ _ write_start write_end <<<"$(grep '^sent ' "$SERIAL_OUT" | tail -n 1)"
  filled_at=$(tr -d '\r\n' <"$T/filled-at")
  drv report-save "Z:${T//\//\\}\\box.bin" || rig_fail "could not read the box"
  cmp "$T/box.bin" "$report" || rig_fail "the box differs from the $kind report"
  local write_ms=$((write_end - write_start)) box_ms=$((filled_at - write_start))
  awk -v k="$kind" -v n="$size" -v b="$box_ms" -v w="$write_ms" 'BEGIN {
    printf "%-6s report, %d bytes: written in %d ms, all in the box after %d ms, ratio %.2f\n",
      k, n, w, b, b / (w > 0 ? w : 1) }'
}

{
  for kind in ascii latin high; do
    bench_report "$kind"
  done
  echo "idle CPU over 10 s, print page shown: program ${idle_program} ms, wineserver ${idle_server} ms"
  echo "idle CPU over 10 s, update page shown: program ${other_program} ms, wineserver ${other_server} ms"
} | tee "$ART/report-times.txt"
[ "${PIPESTATUS[0]}" -eq 0 ] || rig_fail "a report did not come through"

stop_program
echo "report_bench: passed"
