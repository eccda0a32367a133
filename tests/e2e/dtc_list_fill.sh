#!/usr/bin/env bash
# Timing of the search page filling its list with the English trouble-code
# list, through the page's own code. Prints the figures; checks only that the
# list was filled.
source "$(dirname "$0")/rig/lib.sh"
rig_begin dtc_list_fill
rig_install
cp "$OVALO_WIN_BIN/dtc_fill_bench.exe" "$INSTALL_DIR/"

rig_run 120 dtc_fill_bench.exe 'fill-times.txt' || rig_fail "the fill timing did not finish"
tr -d '\r' <"$INSTALL_DIR/fill-times.txt" >"$ART/fill-times.txt"
cat "$ART/fill-times.txt"
rows=$(LC_ALL=C grep -ac ' ' "$INSTALL_DIR/dtc/en_OBDII.txt")
grep -qx "list rows: $rows" "$ART/fill-times.txt" ||
  rig_fail "the list does not hold the $rows rows of the English list"
echo "dtc_list_fill: passed"
