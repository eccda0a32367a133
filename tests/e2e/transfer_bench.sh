#!/usr/bin/env bash
# Timing of writing the installed package into the simulated handheld through
# the transfer code and the USB transfer library. Prints the figures; checks
# only that the handheld received the package's two pieces.
source "$(dirname "$0")/rig/lib.sh"
rig_begin transfer_bench
rig_install
cp "$OVALO_WIN_BIN/transfer_bench.exe" "$INSTALL_DIR/"

mkdir "$T/received"
rig_sim --out-dir "$T/received"
package='update\zp75_V3.08_EN#FR#ES#DE#RU_20190414.bin'
(cd "$INSTALL_DIR" && timeout 300 "$WINE" transfer_bench.exe "$package" \
  >"$ART/transfer-times.txt" 2>>"$ART/wine.log") || rig_fail "the transfer did not finish"
tr -d '\r' <"$ART/transfer-times.txt"

installed="$INSTALL_DIR/update/zp75_V3.08_EN#FR#ES#DE#RU_20190414.bin"
cmp <(tail -c +257 "$installed" | head -c 241324) "$T/received/first_piece.bin" ||
  rig_fail "first piece differs from the package"
cmp <(tail -c +241581 "$installed") "$T/received/second_piece.bin" ||
  rig_fail "second piece differs from the package"
echo "transfer_bench: passed"
