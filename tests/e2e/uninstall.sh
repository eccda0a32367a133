#!/usr/bin/env bash
# Uninstall and its removal helper on a laid-out installation: the folder
# check, No, Yes (companion program, Run value, shortcuts, uninstall entry,
# the helper's wait and the folder), the helper started by hand, and a file
# in use that keeps the folder.
source "$(dirname "$0")/rig/lib.sh"
source "$(dirname "$0")/rig/uninstall.sh"
rig_begin uninstall
rig_install

[ -f "$INSTALL_DIR/Uninstall.exe" ] || rig_fail "Uninstall.exe is not laid out"

# What the installer leaves, plus a read-only, a hidden and a nested file.
echo notes >"$INSTALL_DIR/notes.txt"
chmod a-w "$INSTALL_DIR/notes.txt"
echo hidden >"$INSTALL_DIR/.hidden"
mkdir -p "$INSTALL_DIR/manual/deep"
echo guide >"$INSTALL_DIR/manual/deep/guide.txt"
reg32 add "$uninstall_key" /v DisplayName /d OvaloZP75 /f
reg32 add "$uninstall_key" /v UninstallString /d "\"$INSTALL_WIN\\Uninstall.exe\"" /f
reg32 add "$run_key" /v "ovalo Sprocket" /d 'C:\sprocket\SPROCKET.EXE' /f

desktop_win=$(drv special-folder desktop)
programs_win=$(drv special-folder programs)
temp_win=$(drv special-folder temp)
desktop=$(unix_path "$desktop_win")
programs=$(unix_path "$programs_win")
temp=$(unix_path "$temp_win")
drv make-shortcut "$programs_win\\Tavrin\\OvaloZP75\\OvaloHD.lnk" "$INSTALL_WIN\\OvaloHD.exe" "$INSTALL_WIN"
drv make-shortcut "$programs_win\\Tavrin\\OvaloZP75\\Uninstall.lnk" "$INSTALL_WIN\\Uninstall.exe" "$INSTALL_WIN"
drv make-shortcut "$desktop_win\\OvaloHD.lnk" "$INSTALL_WIN\\OvaloHD.exe" "$INSTALL_WIN"
# Not the suite's: elsewhere, and into a subfolder of the installation.
drv make-shortcut "$programs_win\\Accessories\\Notepad.lnk" 'C:\windows\notepad.exe'
drv make-shortcut "$desktop_win\\Notepad.lnk" 'C:\windows\notepad.exe'
drv make-shortcut "$desktop_win\\Guide.lnk" "$INSTALL_WIN\\manual\\deep\\guide.txt"
for lnk in "$programs/Tavrin/OvaloZP75/OvaloHD.lnk" "$programs/Tavrin/OvaloZP75/Uninstall.lnk" \
  "$desktop/OvaloHD.lnk" "$programs/Accessories/Notepad.lnk" "$desktop/Notepad.lnk" "$desktop/Guide.lnk"; do
  [ -f "$lnk" ] || rig_fail "shortcut $lnk was not made"
done
stand_in sprocket SPROCKET.EXE

unchanged() {
  [ -f "$INSTALL_DIR/OvaloHD.exe" ] || rig_fail "installation touched ($1)"
  [ -f "$desktop/OvaloHD.lnk" ] || rig_fail "desktop shortcut gone ($1)"
  [ -f "$programs/Tavrin/OvaloZP75/Uninstall.lnk" ] || rig_fail "Start-menu shortcut gone ($1)"
  has_value "$uninstall_key" UninstallString || rig_fail "uninstall entry gone ($1)"
  has_value "$run_key" "ovalo Sprocket" || rig_fail "Run value gone ($1)"
  expect_eq "$(drv processes SPROCKET.EXE)" 1 "companion program ($1)"
  [ ! -e "$temp/Dovuz.exe" ] || rig_fail "removal helper written ($1)"
}

# A copy of the uninstaller outside an installation refuses and changes nothing.
mkdir -p "$WINEPREFIX/drive_c/Downloads"
cp "$INSTALL_DIR/Uninstall.exe" "$WINEPREFIX/drive_c/Downloads/"
echo keep >"$WINEPREFIX/drive_c/Downloads/keep.txt"
pid=$(drv start '"C:\Downloads\Uninstall.exe"') || rig_fail "copy did not start"
box=$(drv box) || rig_fail "copy showed no message"
expect_eq "$box" $'Uninstall\n"C:\\Downloads" is not an installation folder of OvaloZP75: it does not hold OvaloHD.exe and Uninstall.exe. Nothing was removed.'
rig_shot refused-copy
drv answer 1
drv wait-exit "$pid" || rig_fail "copy did not end"
[ -f "$WINEPREFIX/drive_c/Downloads/keep.txt" ] || rig_fail "copy removed its folder"
unchanged "copy outside the installation"

# The uninstall entry's command, answered No: nothing changes.
uninstall_command=$(uninstall_string)
pid=$(drv start "$uninstall_command") || rig_fail "uninstaller did not start"
box=$(drv box) || rig_fail "no confirmation"
expect_eq "$box" $'Confirm\nAre you sure to uninstall OvaloZP75 ?'
rig_shot confirmation
drv answer 7
drv wait-exit "$pid" || rig_fail "uninstaller did not end after No"
unchanged "answer No"

# Yes, while another program named Uninstall.exe runs: the helper waits for it.
stand_in waiter Uninstall.exe
pid=$(drv start "$uninstall_command") || rig_fail "uninstaller did not start"
drv answer 6
drv wait-exit "$pid" || rig_fail "uninstaller did not end after Yes"
sleep 1
[ -f "$INSTALL_DIR/OvaloHD.exe" ] || rig_fail "folder removed while Uninstall.exe was listed"
expect_eq "$(drv processes Dovuz.exe)" 1 "waiting removal helper"
drv end-process Uninstall.exe
box=$(drv box) || rig_fail "no closing message"
expect_eq "$box" $'Uninstall\nOvaloZP75 is uninstalled completely from your computer.'
rig_shot closing-message
[ ! -e "$INSTALL_DIR" ] || rig_fail "installation folder stayed: $(find "$INSTALL_DIR" | head)"
drv answer 1
drv wait-no-process Dovuz.exe 10000 || rig_fail "removal helper did not end"

cmp "$temp/Dovuz.exe" "$OVALO_WIN_BIN/Dovuz.exe" || rig_fail "Dovuz.exe in the temporary folder differs"
expect_eq "$(drv processes SPROCKET.EXE)" 0 "companion program after Yes"
has_value "$run_key" "ovalo Sprocket" && rig_fail "Run value stayed"
reg32 query "$uninstall_key" && rig_fail "uninstall entry stayed"
for gone in "$programs/Tavrin/OvaloZP75" "$desktop/OvaloHD.lnk"; do
  [ ! -e "$gone" ] || rig_fail "$gone stayed"
done
for stays in "$programs/Tavrin" "$programs/Accessories/Notepad.lnk" "$desktop/Notepad.lnk" "$desktop/Guide.lnk"; do
  [ -e "$stays" ] || rig_fail "$stays was removed"
done

# The helper by hand: without its command it ends silently.
helper="$temp_win\\Dovuz.exe"
drv shell-open "$helper" || rig_fail "helper did not start"
drv wait-no-process Dovuz.exe 10000 || rig_fail "helper without command did not end"
expect_eq "$(drv count-windows box)" 0 "message from the helper without command"

# With a folder that is not an installation, or a user's folder that holds the
# suite's programs, it refuses and deletes nothing.
mkdir -p "$WINEPREFIX/drive_c/Data"
echo keep >"$WINEPREFIX/drive_c/Data/keep.txt"
cp "$OVALO_WIN_BIN/OvaloHD.exe" "$OVALO_WIN_BIN/Uninstall.exe" "$desktop/"
for folder in 'C:\Data' "$desktop_win"; do
  drv shell-open "$helper" "flcfpm_kyylmiwmm $folder" || rig_fail "helper did not start"
  box=$(drv box) || rig_fail "helper did not refuse $folder"
  case $box in
    *"Nothing was removed.") ;;
    *) rig_fail "unexpected message for $folder: $box" ;;
  esac
  drv answer 1
  drv wait-no-process Dovuz.exe 10000 || rig_fail "helper did not end"
done
rig_shot refused-folder
[ -f "$WINEPREFIX/drive_c/Data/keep.txt" ] || rig_fail "helper deleted a folder that is not an installation"
[ -f "$desktop/OvaloHD.exe" ] && [ -f "$desktop/Notepad.lnk" ] || rig_fail "helper deleted from the desktop"

# A file in use keeps the folder, and the closing message says so. A program
# named Uninstall.exe that never ends delays the removal only so long.
rig_install
stand_in waiter Uninstall.exe
"$WINE" "$OVALO_WIN_BIN/ovtest.exe" hold "$INSTALL_WIN\\language\\en_TEXT.cbf" >>"$ART/wine.log" 2>&1 &
for _ in $(seq 50); do
  [ "$(drv processes ovtest.exe)" -ge 2 ] && break  # the holder and this driver
  sleep 0.1
done
drv shell-open "$helper" "flcfpm_kyylmiwmm $INSTALL_WIN" || rig_fail "helper did not start"
box=$(drv box) || rig_fail "no closing message with a file in use"
expect_eq "$box" $'Uninstall\nOvaloZP75 could not be removed completely: the folder "c:\\program files\\tavrin\\ovalozp75" is still there, with files that are in use or that may not be deleted. Close the programs that use them and delete the folder by hand.'
rig_shot closing-message-file-in-use
[ -f "$INSTALL_DIR/language/en_TEXT.cbf" ] || rig_fail "file in use was deleted"
[ ! -e "$INSTALL_DIR/OvaloHD.exe" ] || rig_fail "walk stopped at the file in use"
expect_eq "$(drv processes Uninstall.exe)" 1 "stand-in uninstaller while the message shows"
drv answer 1
echo "uninstall: passed"
