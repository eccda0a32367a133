#!/usr/bin/env bash
# The suite's whole life in one prefix: VeltraInstall installs it; OvaloHD,
# started from its shortcut, lists the plugged-in handheld's package and
# restarts in German after a change of language; Uninstall, run from the
# uninstall entry, removes the companion program, the shortcuts and the entry,
# and Dovuz the installation folder.
source "$(dirname "$0")/rig/lib.sh"
source "$(dirname "$0")/rig/pages.sh"
source "$(dirname "$0")/rig/uninstall.sh"
rig_begin lifecycle

main="exe=OvaloHD.exe"
languages=1021

# --- Install. ---
mkdir -p "$WINEPREFIX/drive_c/Downloads"
cp "$OVALO_WIN_BIN/VeltraInstall.exe" "$WINEPREFIX/drive_c/Downloads/"
(cd "$WINEPREFIX/drive_c/Downloads" &&
  timeout 120 "$WINE" 'C:\Downloads\VeltraInstall.exe' >>"$ART/wine.log" 2>&1) ||
  rig_fail "installer did not end by itself"
uninstall_command=$(uninstall_string)
installed_win=${uninstall_command//\"/}
installed_win=${installed_win%\\Uninstall.exe}
installed=$(unix_path "$installed_win")
[ -f "$installed/OvaloHD.exe" ] && [ -f "$installed/Dovuz_MORVEX.exe" ] ||
  rig_fail "installation incomplete in $installed"

programs_win=$(drv folder 2)
desktop_win=$(drv folder 16)
programs=$(unix_path "$programs_win")
desktop=$(unix_path "$desktop_win")
suite_links=("$programs/Tavrin/OvaloZP75/OvaloHD.lnk" "$programs/Tavrin/OvaloZP75/Uninstall.lnk"
  "$desktop/OvaloHD.lnk")
for lnk in "${suite_links[@]}"; do
  [ -f "$lnk" ] || rig_fail "installer made no $lnk"
done

# --- Use: from the shortcut's target and working folder, with the handheld. ---
# The simulator first: the USB library of a program started later reaches it.
rig_sim
rig_plug in
{ read -r target; read -r folder; } <<<"$(drv link "$desktop_win\\OvaloHD.lnk")"
drv start "\"$target\"" "$folder" >/dev/null || rig_fail "OvaloHD did not start"
drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
rig_device_change
drv package-rows | cut -f2 | grep -qx V3.08 || rig_fail "installed package not listed: $(drv package-rows)"
rig_shot listed

# --- Change the language: OvaloHD restarts in German. ---
show_settings_page
read -r left top right bottom <<<"$(drv radio-item "$main" "$languages" 3 | head -1)"
drv press "$main" "132/$languages" $((left + 100)) $(((top + bottom) / 2))
sleep 0.3
drv click "$main" 132/1031
drv wait-no-window "$main" 10000 || rig_fail "main window did not close after apply"
drv wait-window "$main" 30000 >/dev/null || rig_fail "OvaloHD was not started again"
expect_eq "$(drv text "$main" 132/1031)" "$(text_of 3B de)" "apply button after the restart"
rig_shot restarted-german
drv post "$main" 0x10 0 0
drv wait-no-window "$main" || rig_fail "main window did not close"
rig_sim_stop

# --- What else the machine holds. ---
drv make-shortcut "$programs_win\\Accessories\\Notepad.lnk" 'C:\windows\notepad.exe'
drv make-shortcut "$desktop_win\\Notepad.lnk" 'C:\windows\notepad.exe'
reg32 add "$run_key" /v "ovalo Sprocket" /d 'C:\sprocket\SPROCKET.EXE' /f
stand_in sprocket SPROCKET.EXE
chmod a-w "$installed/version.txt"

# --- Uninstall from the entry's command, answered Yes. A program named
# Uninstall.exe that is still listed holds the removal back. ---
stand_in waiter Uninstall.exe
pid=$(drv start "$uninstall_command") || rig_fail "uninstaller did not start"
expect_eq "$(drv box)" $'Confirm\nAre you sure to uninstall OvaloZP75 ?' "confirmation"
rig_shot confirmation
drv answer 6
drv wait-exit "$pid" || rig_fail "uninstaller did not end"
sleep 1
[ -f "$installed/OvaloHD.exe" ] || rig_fail "folder removed while Uninstall.exe was listed"
drv end-process Uninstall.exe
expect_eq "$(drv box)" $'Uninstall\nOvaloZP75 is uninstalled completely from your computer.' \
  "closing message"
rig_shot closing-message
[ ! -e "$installed" ] || rig_fail "installation folder stayed: $(find "$installed" | head)"
drv answer 1
drv wait-no-process Dovuz.exe 10000 || rig_fail "removal helper did not end"

temp=$(unix_path "$(drv special-folder temp)")
cmp "$temp/Dovuz.exe" "$OVALO_WIN_BIN/Dovuz.exe" || rig_fail "Dovuz.exe not left in the temporary folder"
expect_eq "$(drv processes SPROCKET.EXE)" 0 "companion program"
has_value "$run_key" "ovalo Sprocket" && rig_fail "Run value stayed"
drv uninstall-entry >/dev/null && rig_fail "uninstall entry stayed"
for gone in "${suite_links[@]}" "$programs/Tavrin/OvaloZP75"; do
  [ ! -e "$gone" ] || rig_fail "$gone stayed"
done
for stays in "$programs/Tavrin" "$programs/Accessories/Notepad.lnk" "$desktop/Notepad.lnk"; do
  [ -e "$stays" ] || rig_fail "$stays was removed"
done
echo "lifecycle: passed"
