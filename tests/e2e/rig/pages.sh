# Helpers of the tests of the main program's pages, sourced after lib.sh:
# the program started and closed, a page shown by its page-bar button, the
# text of an identifier, and the configured language.

# text_of NN [LANGUAGE]: the text of FF 00 00 00 00 NN in data/text/LANGUAGE.txt
# (English unless given), as the program shows it.
text_of() {
  sed -n "s/^FF00000000$1 = //p" "$OVALO_SOURCE_DIR/data/text/${2:-en}.txt"
}

start_program() {
  rig_start OvaloHD.exe
  drv wait-window exe=OvaloHD.exe >/dev/null || rig_fail "main window did not open"
}

stop_program() {
  drv post exe=OvaloHD.exe 0x10 0 0 # WM_CLOSE
  drv wait-no-window exe=OvaloHD.exe || rig_fail "main window did not close"
}

# press_slot SLOT: a press on the page-bar button of page SLOT (0 update ...
# 5 about), as the mouse queues it.
press_slot() {
  local cy button_height
  cy=$(drv client exe=OvaloHD.exe | cut -d' ' -f4)
  button_height=$(((cy - 108) / 6))
  drv press exe=OvaloHD.exe 0 96 $((60 + $1 * (button_height + 2) + button_height / 2))
}

# expect_page RESOURCE: waits until the page RESOURCE shows alone.
expect_page() {
  local got=""
  for _ in $(seq 50); do
    got=$(drv pages exe=OvaloHD.exe)
    [ "$got" == "$1" ] && return 0
    sleep 0.1
  done
  rig_fail "expected page $1 alone, got '$got'"
}

show_page() {
  press_slot "$1"
  expect_page "$2"
}

show_settings_page() { show_page 4 132; }

# Sets the Language key of the installed ovalo.cfg.
set_language() {
  sed -i "s/^Language *= *-*[0-9]*/Language = $1/" "$INSTALL_DIR/ovalo.cfg"
}

configured_language() {
  sed -n 's/^Language *= *//p' "$INSTALL_DIR/ovalo.cfg" | tr -d '\r'
}

# Leaves no program registered for PDF documents in the test's prefix.
forget_pdf_program() {
  "$WINE" reg delete 'HKCR\.pdf' /f >>"$ART/wine.log" 2>&1 || rig_fail "could not remove .pdf"
  "$WINE" reg delete 'HKCR\pdffile' /f >>"$ART/wine.log" 2>&1 || true
}
