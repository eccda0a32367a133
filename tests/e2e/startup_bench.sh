#!/usr/bin/env bash
# Start-up time of OvaloHD (first painted main window with its six pages)
# against the smallest dialog program under the same Wine, as a ratio, and
# the search page's own ready time. Prints the figures; checks only that
# both programs came up.
source "$(dirname "$0")/rig/lib.sh"
rig_begin startup_bench
rig_install
cp "$OVALO_WIN_BIN/startup_bench.exe" "$OVALO_WIN_BIN/bare_dialog.exe" \
  "$OVALO_WIN_BIN/dtc_fill_bench.exe" "$INSTALL_DIR/"

# Wine's own first start of a program is slower; one warm-up run each.
rig_run 120 startup_bench.exe warm-up.txt 1 OvaloHD.exe bare_dialog.exe || true
rig_run 300 startup_bench.exe start-times.txt 7 OvaloHD.exe bare_dialog.exe ||
  rig_fail "a program did not come up"
rig_run 120 dtc_fill_bench.exe fill-times.txt || rig_fail "the search page timing did not finish"
tr -d '\r' <"$INSTALL_DIR/start-times.txt" >"$ART/start-times.txt"
tr -d '\r' <"$INSTALL_DIR/fill-times.txt" >"$ART/fill-times.txt"
cat "$ART/start-times.txt"
sed -n 's/^page created, first fill and paint/search page ready (created, filled, painted)/p' "$ART/fill-times.txt"
grep -q '^ratio ' "$ART/start-times.txt" || rig_fail "no ratio"
echo "startup_bench: passed"
