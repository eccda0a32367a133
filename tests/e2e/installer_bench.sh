#!/usr/bin/env bash
# Timing of the installer: its extraction phase under Wine (the installer's
# own code over the payload) against unzip -o of the same archive on the
# host, as a ratio, and the whole installation from start to end. Prints the
# figures; checks only that both extractions wrote the whole tree.
source "$(dirname "$0")/rig/lib.sh"
rig_begin installer_bench

payload="$OVALO_WIN_BIN/../src/installer/payload.zip"
[ -s "$payload" ] || rig_fail "no payload at $payload"
entries=$(unzip -Z1 "$payload" | wc -l)

# Host: best of three.
host_best=
for _ in 1 2 3; do
  rm -rf "$T/host"
  mkdir "$T/host"
  started=$(date +%s%N)
  unzip -o -q "$payload" -d "$T/host"
  ms=$((($(date +%s%N) - started) / 1000000))
  [ -z "$host_best" ] || [ "$ms" -lt "$host_best" ] && host_best=$ms
done

# Wine: the same code path as the installer's thread, best of three.
mkdir -p "$WINEPREFIX/drive_c/bench"
cp "$payload" "$WINEPREFIX/drive_c/bench/payload.zip"
"$WINE" "$OVALO_WIN_BIN/extract_bench.exe" 'C:\bench\payload.zip' 'C:\bench\tree' 3 \
  >"$ART/extract-times.txt" 2>>"$ART/wine.log" || rig_fail "extraction under Wine failed"
wine_ms=$(tr -d '\r' <"$ART/extract-times.txt" | sed -n 's/^extraction_ms //p')
diff -r "$T/host" "$WINEPREFIX/drive_c/bench/tree" >/dev/null || rig_fail "the two extractions differ"

# The whole installation, start to exit.
started=$(date +%s%N)
(cd "$T" && timeout 120 "$WINE" "$OVALO_WIN_BIN/VeltraInstall.exe" >>"$ART/wine.log" 2>&1) ||
  rig_fail "the installer did not end"
install_ms=$((($(date +%s%N) - started) / 1000000))
[ -f "$INSTALL_DIR/OvaloHD.exe" ] || rig_fail "nothing installed"

echo "payload entries:                 $entries"
echo "extraction under Wine (ms):      $wine_ms"
echo "unzip -o on the host (ms):       $host_best"
awk -v w="$wine_ms" -v h="$host_best" 'BEGIN { printf "ratio Wine / host:               %.1f\n", w / (h > 0 ? h : 1) }'
echo "whole installation (ms):         $install_ms"
echo "installer_bench: passed"
