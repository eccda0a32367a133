#!/usr/bin/env bash
# A change of language applied while a package is written into the handheld:
# the language is written, the user is told it takes effect at the next
# start, and the program keeps running with its transfer.
source "$(dirname "$0")/rig/lib.sh"
source "$(dirname "$0")/rig/pages.sh"
source "$(dirname "$0")/rig/packages.sh"
rig_begin settings_busy
rig_install

main="exe=OvaloHD.exe"
tab=$'\t'

# The handheld holds its replies from the hundredth block on until the file goes.
mkdir "$T/received"
touch "$T/hold"
rig_sim --out-dir "$T/received" --hold "data@100:$T/hold"
rig_start OvaloHD.exe
drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
rig_plug in
rig_device_change
drv package-tick "$(row_of V3.08)"
drv box >/dev/null || rig_fail "no question before writing"
drv answer 6
wait_status V3.08 "% / " 60

show_settings_page
read -r left top right bottom <<<"$(drv radio-item "$main" 1021 3 | head -1)"
drv press "$main" 132/1021 $((left + 100)) $(((top + bottom) / 2))
for _ in $(seq 50); do
  [ "$(drv radio-list "$main" 1021 | head -1)" == "selected 3" ] && break
  sleep 0.1
done
drv click "$main" 132/1031
expect_eq "$(drv box)" $'OvaloZP75\n'"$(text_of 52)" "apply during the transfer"
rig_shot apply-while-busy
expect_eq "$(configured_language)" 3 "Language written during the transfer"
drv answer 1
drv wait-no-window box || rig_fail "the notice stayed"
sleep 2
expect_eq "$(drv count-windows "$main")" 1 "main window after the notice"
[[ $(status_of V3.08) =~ "% / " ]] || rig_fail "the transfer did not go on"
# The old language stays in force until the next start.
expect_eq "$(drv text "$main" 132/1031)" "$(text_of 3B)" "apply button after the notice"

rm "$T/hold"
wait_status V3.08 "^$(text_of 40)\$" 120
drv post "$main" 0x10 0 0
drv wait-no-window "$main" || rig_fail "main window did not close"
sleep 2.5
expect_eq "$(drv count-windows "$main")" 0 "OvaloHD after closing (no restart)"
echo "settings_busy: passed"
