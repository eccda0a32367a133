#!/usr/bin/env bash
# The main window: title, page bar, caption buttons, keys that must not close it.
source "$(dirname "$0")/rig/lib.sh"
source "$(dirname "$0")/rig/pages.sh"
rig_begin main_window
rig_install

main="exe=OvaloHD.exe"
# Page resource numbers by page-bar slot, top to bottom, and the slot names.
page_ids=(129 200 130 131 132 220)
page_names=(update print search manual settings about)

(cd "$INSTALL_DIR" && "$WINE" OvaloHD.exe >>"$ART/wine.log" 2>&1; echo $? >"$T/exit-code") &
drv wait-window "$main" >/dev/null || rig_fail "main window did not open"

expect_eq "$(drv text "$main" 0)" "OvaloZP75 PC Suite" "title"
expect_eq "$(drv pages "$main")" 129 "pages shown at start"

read -r org_x org_y width height <<<"$(drv client "$main")"
# Page-bar geometry, worked out here from the client height.
button_h=$(((height - 108) / 6))
button_top() { echo $((60 + $1 * (button_h + 2))); }

# Pixels of pure label red in the label place of a slot (below the icon).
red_label_pixels() {
  local shot=$1 slot=$2 top
  top=$(button_top "$slot")
  convert "$shot" -crop "152x$((button_h - 58))+$((org_x + 20))+$((org_y + top + 58))" +repage \
    -fx "(r > 0.8 && g < 0.2 && b < 0.2) ? 1 : 0" -format "%[fx:round(mean * w * h)]" info:
}

# Only the current page's label is red.
expect_red_label() {
  local shot="$ART/$1.png" current=$2 slot count
  for slot in 0 1 2 3 4 5; do
    count=$(red_label_pixels "$shot" "$slot")
    if [ "$slot" = "$current" ]; then
      [ "$count" -gt 20 ] || rig_fail "label of ${page_names[$slot]} not red in $1 ($count)"
    else
      expect_eq "$count" 0 "red pixels in the label of ${page_names[$slot]} in $1"
    fi
  done
}

sleep 1
rig_shot page-update
expect_red_label page-update 0
# Every slot shows its icon: far more colours than the plain background.
for slot in 0 1 2 3 4 5; do
  colours=$(convert "$ART/page-update.png" \
    -crop "152x55+$((org_x + 20))+$((org_y + $(button_top "$slot")))" +repage -format "%k" info:)
  ((colours > 20)) || rig_fail "no icon in the ${page_names[$slot]} slot ($colours colours)"
done
expect_eq "$(drv text "$main" 1018)" "Select an update package to install" "status line at start"

# Each button shows its page and only that one; the window does not move,
# since no real mouse button is down.
for slot in 1 2 3 4 5 0; do
  press_slot "$slot"
  expect_page "${page_ids[$slot]}"
  sleep 0.5
  rig_shot "page-${page_names[$slot]}"
  expect_red_label "page-${page_names[$slot]}" "$slot"
done
expect_eq "$(drv client "$main")" "$org_x $org_y $width $height" "window moved by the presses"

# The print button leaves the status line as it was; the others set theirs.
press_slot 2
expect_page 130
expect_eq "$(drv text "$main" 1018)" "Enter a trouble code" "status line of the search page"
# The status line holds its text but takes no room on screen.
expect_eq "$(drv state "$main" 1018)" "visible 0x0" "status line on screen"
press_slot 1
expect_page 200
expect_eq "$(drv text "$main" 1018)" "Enter a trouble code" "status line after the print button"

# A press on the current page's button changes nothing.
press_slot 2
expect_page 130
drv set-text "$main" 1018 "unchanged"
press_slot 2
sleep 0.5
expect_page 130
expect_eq "$(drv text "$main" 1018)" "unchanged" "status line after pressing the current page"

# A press outside the page bar shows no other page.
drv press "$main" 0 600 300
sleep 0.5
expect_page 130

# Neither Escape nor Return closes the window.
drv key "$main" 27 || rig_fail "main window gone before Escape"
drv key "$main" 13 || rig_fail "main window closed by Escape"
sleep 1
expect_eq "$(drv count-windows "$main")" 1 "window after Escape and Return"

# The minimise button minimises; restored, the window paints again.
drv press "$main" 10088
for _ in $(seq 50); do
  drv state "$main" | grep -q minimized && break
  sleep 0.1
done
drv state "$main" | grep -q minimized || rig_fail "minimise button did not minimise"
rig_shot minimised
drv post "$main" 0x112 0xF120 0 # WM_SYSCOMMAND SC_RESTORE
for _ in $(seq 50); do
  drv state "$main" | grep -q minimized || break
  sleep 0.1
done
drv state "$main" | grep -q minimized && rig_fail "window did not restore"
sleep 0.5 # the restored window paints
rig_shot restored
expect_red_label restored 2

# The close button ends the program with exit code 0.
drv press "$main" 10087
drv wait-no-window "$main" || rig_fail "close button did not close the window"
for _ in $(seq 100); do
  [ -s "$T/exit-code" ] && break
  sleep 0.1
done
expect_eq "$(cat "$T/exit-code" 2>/dev/null)" 0 "exit code"

# Without version.txt and the update folder: the background is still filled
# (in the label grey the settings page sets at start), and the folder is made.
rm "$INSTALL_DIR/version.txt"
rm -r "$INSTALL_DIR/update"
rig_start OvaloHD.exe
drv wait-window "$main" >/dev/null || rig_fail "main window did not open without version.txt"
sleep 1
rig_shot without-version
read -r org_x org_y _ _ <<<"$(drv client "$main")"
expect_eq "$(convert "$ART/without-version.png" -format "%[pixel:p{$((org_x + 600)),$((org_y + 60))}]" info:)" \
  "srgb(187,187,187)" "background without version.txt"
[ -d "$INSTALL_DIR/update" ] || rig_fail "update folder not made"
echo "main_window: passed"
