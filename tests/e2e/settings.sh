#!/usr/bin/env bash
# The settings page: the configured language selected and its trouble-code
# list loaded, the skin attached once per start, a missing text library
# greying its language out of reach of mouse and keys, and a change of
# language applied by a restart through Dovuz_MORVEX.
source "$(dirname "$0")/rig/lib.sh"
source "$(dirname "$0")/rig/pages.sh"
rig_begin settings
rig_install

main="exe=OvaloHD.exe"
languages=1021
# The skin engine stand-in writes what it was asked for here.
export OVALO_SKIN_TRACE="Z:${T//\//\\}\\skin-trace.txt"
skin_trace="$T/skin-trace.txt"

selected() { drv radio-list "$main" "$languages" | sed -n 's/^selected //p'; }

# The selection reaches $1 (posted presses and keys are handled in their own time).
expect_selected() {
  for _ in $(seq 50); do
    [ "$(selected)" == "$1" ] && return 0
    sleep 0.1
  done
  expect_eq "$(selected)" "$1" "$2"
}

# Screen rectangle "LEFT TOP RIGHT BOTTOM" of a language item.
item_rect() { drv radio-item "$main" "$languages" "$1" | sed -n 2p; }

# A press in the middle of a language item's text.
press_item() {
  local left top right bottom
  read -r left top right bottom <<<"$(drv radio-item "$main" "$languages" "$1" | head -1)"
  drv press "$main" "132/$languages" $((left + 100)) $(((top + bottom) / 2))
  sleep 0.3
}

key() {
  drv key "$main" "$1"
  sleep 0.3
}

# Pixels of the item's text area in screenshot NAME that are dark (text in
# black) or mid grey (text of a disabled item): "DARK GREY".
text_pixels() {
  local left top right bottom
  read -r left top right bottom <<<"$(item_rect "$1")"
  local crop="$((right - left - 75))x$((bottom - top - 4))+$((left + 72))+$((top + 2))"
  local dark grey
  dark=$(convert "$ART/$2.png" -crop "$crop" +repage -colorspace Gray -threshold 25% -negate \
    -format '%[fx:round(mean*w*h)]' info:)
  grey=$(convert "$ART/$2.png" -crop "$crop" +repage -fuzz 10% -fill red -opaque 'rgb(128,128,128)' \
    -fill black +opaque red -fill white -opaque red -format '%[fx:round(mean*w*h)]' info:)
  echo "$dark $grey"
}

start_program() {
  rig_start OvaloHD.exe
  drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
}

stop_program() {
  drv post "$main" 0x10 0 0
  drv wait-no-window "$main" || rig_fail "main window did not close"
}

# --- Language 7: Italian selected, Italian trouble-code list. ---
set_language 7
start_program
show_settings_page
expect_eq "$(selected)" 7 "selected language with Language = 7"
expect_eq "$(drv radio-list "$main" "$languages" | tail -n +2 | cut -f2 | tr '\n' ',')" \
  "English,Français,Español,Deutsch,Polski,Português,Svenska,Italiano,Nederlands,Magyar,русский," \
  "language items"
expect_eq "$(drv text "$main" 132/1031)" "$(text_of 3B it)" "apply button in Italian"
# The first line where the Italian list differs from the English one.
row=$(awk 'NR == FNR { en[FNR] = $0; next } en[FNR] != $0 { print FNR - 1; exit }' \
  "$INSTALL_DIR/dtc/en_OBDII.txt" "$INSTALL_DIR/dtc/it_OBDII.txt")
[ -n "$row" ] || rig_fail "the Italian list does not differ from the English one"
expect_eq "$(drv dtc-row "$row")" \
  "$(sed -n "$((row + 1))p" "$INSTALL_DIR/dtc/it_OBDII.txt" | iconv -f CP1252 -t UTF-8 | tr -d '\r' | sed 's/ /\t/')" \
  "Italian trouble-code row $row"
expect_eq "$(drv dtc-list | sed -n 's/^count //p')" "$(LC_ALL=C grep -ac ' ' "$INSTALL_DIR/dtc/it_OBDII.txt")" \
  "rows of the Italian list"
rig_shot settings-italian
stop_program
expect_eq "$(tr -d '\r' <"$skin_trace")" $'attach skin\\Silver.she accepted\naero 1' "skin calls of one start"

# --- Polish text library missing: Polski grey, out of reach. ---
rm "$INSTALL_DIR/language/pl_TEXT.cbf"
set_language 0
start_program
show_settings_page
expect_eq "$(selected)" 0 "selected language with Language = 0"
rig_shot settings-english
read -r dark grey <<<"$(text_pixels 4 settings-english)"
((dark == 0 && grey > 20)) || rig_fail "Polski is not drawn grey (dark $dark, grey $grey pixels)"
read -r dark grey <<<"$(text_pixels 3 settings-english)"
((dark > 20)) || rig_fail "Deutsch is not drawn black (dark $dark pixels)"

press_item 4
expect_eq "$(selected)" 0 "after a press on Polski"
press_item 2
expect_selected 2 "after a press on Español"
expect_eq "$(drv text "$main" 1018)" "$(text_of 39)" "status line after choosing another language"
key 40 # Down
expect_selected 3 "Down from Español"
key 40
expect_selected 5 "Down from Deutsch skips Polski"
key 38 # Up
expect_selected 3 "Up from Português skips Polski"
# Two columns: Left and Right move a whole column; where that is Polski, the
# nearest enabled item before or after it is taken instead.
first_left=$(drv radio-item "$main" "$languages" 0 | head -1 | cut -d' ' -f1)
rows_per_column=0
for item in $(seq 1 10); do
  if (($(drv radio-item "$main" "$languages" "$item" | head -1 | cut -d' ' -f1) > first_left)); then
    rows_per_column=$item
    break
  fi
done
((rows_per_column > 0)) || rig_fail "the language list shows one column"
left_of_last=$((10 - rows_per_column))
((left_of_last == 4)) && left_of_last=3
press_item 10
expect_selected 10 "after a press on русский"
key 37 # Left
expect_selected "$left_of_last" "Left from русский"
key 39 # Right
expect_selected $((left_of_last + rows_per_column)) "Right back"
# Escape and Return on the page do nothing.
key 27
key 13
expect_eq "$(drv count-windows "$main")" 1 "main window after Escape and Return"

# The same language again: nothing written, no restart.
press_item 0
expect_selected 0 "after a press on English"
drv click "$main" 132/1031
sleep 2.5
expect_eq "$(configured_language)" 0 "Language after applying the configured one"
expect_eq "$(drv count-windows "$main")" 1 "main window after applying the configured one"

# --- Deutsch and apply: written, OvaloHD ends, Dovuz_MORVEX starts it again. ---
press_item 3
expect_selected 3 "after a press on Deutsch"
rig_shot restart-before
: >"$skin_trace"
drv click "$main" 132/1031
drv wait-no-window "$main" 10000 || rig_fail "main window did not close after apply"
gone=$(date +%s%N)
expect_eq "$(configured_language)" 3 "Language after applying Deutsch"
drv wait-window "$main" 30000 >/dev/null || rig_fail "OvaloHD was not started again"
back=$(date +%s%N)
gap_ms=$(((back - gone) / 1000000))
echo "restart: new main window $gap_ms ms after the old one went"
((gap_ms >= 800)) || rig_fail "restarted after only $gap_ms ms"
expect_eq "$(drv text "$main" 132/1031)" "$(text_of 3B de)" "apply button after the restart"
sleep 1
rig_shot restart-after
show_settings_page
expect_eq "$(selected)" 3 "selected language after the restart"
rig_shot settings-german
expect_eq "$(tr -d '\r' <"$skin_trace")" $'attach skin\\Silver.she accepted\naero 1' "skin calls of the restarted program"
stop_program

# --- Russian, for the screenshot. ---
set_language 10
start_program
show_settings_page
expect_eq "$(selected)" 10 "selected language with Language = 10"
expect_eq "$(drv text "$main" 132/1031)" "$(text_of 3B ru)" "apply button in Russian"
rig_shot settings-russian
stop_program
echo "settings: passed"
