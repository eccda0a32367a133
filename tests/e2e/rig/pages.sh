# Helpers of the tests of the main program's pages, sourced after lib.sh:
# the program started and closed, a page shown by its page-bar button, and
# the English (or other) text of an identifier.

# text_of LANGUAGE NN: the text of FF 00 00 00 00 NN in data/text/LANGUAGE.txt.
text_of() {
  sed -n "s/^FF00000000$2 = //p" "$OVALO_SOURCE_DIR/data/text/$1.txt"
}

start_program() {
  rig_start OvaloHD.exe
  drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
}

stop_program() {
  drv post "$main" 0x10 0 0 # WM_CLOSE
  drv wait-no-window "$main" || rig_fail "main window did not close"
}

# Presses the page-bar button of a slot and waits until its page alone shows.
show_page() {
  local slot=$1 id=$2 height button_h
  height=$(drv client "$main" | cut -d' ' -f4)
  button_h=$(((height - 108) / 6))
  drv press "$main" 0 96 $((60 + slot * (button_h + 2) + button_h / 2))
  for _ in $(seq 50); do
    [ "$(drv pages "$main")" = "$id" ] && return 0
    sleep 0.1
  done
  rig_fail "page $id did not come up: pages '$(drv pages "$main")'"
}

# Leaves no program registered for PDF documents in the test's prefix.
forget_pdf_program() {
  "$WINE" reg delete 'HKCR\.pdf' /f >>"$ART/wine.log" 2>&1 || rig_fail "could not remove .pdf"
  "$WINE" reg delete 'HKCR\pdffile' /f >>"$ART/wine.log" 2>&1 || true
}
