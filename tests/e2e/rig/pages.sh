# Page bar of the main program, for the test scripts (sourced after lib.sh).

# The text of identifier FF 00 00 00 00 NN in a language's source, as shown.
text_of() {
  sed -n "s/^FF00000000$1 = //p" "$OVALO_SOURCE_DIR/data/text/${2:-en}.txt"
}

# show_page SLOT RESOURCE: a press on the page-bar button of page SLOT (0 update
# ... 5 about), as the mouse queues it; waits until the page RESOURCE shows.
show_page() {
  local cy button_height
  cy=$(drv client exe=OvaloHD.exe | cut -d' ' -f4)
  button_height=$(((cy - 108) / 6))
  drv press exe=OvaloHD.exe 0 96 $((60 + $1 * (button_height + 2) + button_height / 2))
  for _ in $(seq 50); do
    [ "$(drv pages exe=OvaloHD.exe)" == "$2" ] && return 0
    sleep 0.1
  done
  rig_fail "page $2 did not come up: pages '$(drv pages exe=OvaloHD.exe)'"
}

show_settings_page() { show_page 4 132; }

# Sets the Language key of the installed ovalo.cfg.
set_language() {
  sed -i "s/^Language *= *-*[0-9]*/Language = $1/" "$INSTALL_DIR/ovalo.cfg"
}

configured_language() {
  sed -n 's/^Language *= *//p' "$INSTALL_DIR/ovalo.cfg" | tr -d '\r'
}
