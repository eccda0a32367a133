#!/usr/bin/env bash
# Start-up: the language check, the single instance, a missing configuration.
source "$(dirname "$0")/rig/lib.sh"
rig_begin startup
rig_install

main="exe=OvaloHD.exe"

# Without the language file: the error box, and no main window.
mv "$INSTALL_DIR/language/en_TEXT.cbf" "$T/en_TEXT.cbf"
rig_start OvaloHD.exe
box=$(drv box) || rig_fail "no message box without the language file"
expect_eq "$box" $'ERROR\nLanguage error'
rig_shot language-error
expect_eq "$(drv count-windows "$main")" 0 "main window despite the language error"
drv answer 1
drv wait-no-window box || rig_fail "message box stayed"

# A damaged language file counts as missing: cut in half, random bytes, empty.
size=$(stat -c %s "$T/en_TEXT.cbf")
for damage in half noise empty; do
  case $damage in
    half) head -c $((size / 2)) "$T/en_TEXT.cbf" >"$INSTALL_DIR/language/en_TEXT.cbf" ;;
    noise) head -c "$size" /dev/urandom >"$INSTALL_DIR/language/en_TEXT.cbf" ;;
    empty) : >"$INSTALL_DIR/language/en_TEXT.cbf" ;;
  esac
  rig_start OvaloHD.exe
  box=$(drv box) || rig_fail "no message box with a language file $damage"
  expect_eq "$box" $'ERROR\nLanguage error'
  drv answer 1
  drv wait-no-window box || rig_fail "message box stayed"
done
mv "$T/en_TEXT.cbf" "$INSTALL_DIR/language/en_TEXT.cbf"

# With it: the main window opens.
rig_start OvaloHD.exe
drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
rig_shot main-window

# A second copy ends silently and leaves the first alone.
rig_run 60 OvaloHD.exe || rig_fail "second copy did not end by itself"
expect_eq "$(drv count-windows "$main")" 1 "windows after the second copy"
expect_eq "$(drv count-windows box)" 0 "second copy showed a box"

# Closing the first copy ends it.
drv post "$main" 0x10 0 0
drv wait-no-window "$main" || rig_fail "main window did not close"

# Without ovalo.cfg the program starts in English.
rm "$INSTALL_DIR/ovalo.cfg"
rig_start OvaloHD.exe
drv wait-window "$main" >/dev/null || rig_fail "no main window without ovalo.cfg"
rig_shot without-config
echo "startup: passed"
