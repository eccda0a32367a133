#!/usr/bin/env bash
# The trouble-code search page: typing with completion, the history in
# ovalo.cfg, choosing from the history, the keys that must do nothing, a click
# on a row, and the Russian interface.
source "$(dirname "$0")/rig/lib.sh"
rig_begin dtc_search
rig_install

main="exe=OvaloHD.exe"
cfg="$INSTALL_DIR/ovalo.cfg"
list_file="$INSTALL_DIR/dtc/en_OBDII.txt"

# Value of a key of section DTC in ovalo.cfg.
cfg_dtc() {
  sed -n '/^\[DTC\]/,/^\[/p' "$cfg" | tr -d '\r' | sed -n "s/^$1 *= *//p"
}

# Row (from 0) of the first or last line of a code in the English list.
first_row() { echo $(($(LC_ALL=C grep -an "^$1" "$list_file" | head -1 | cut -d: -f1) - 1)); }
last_row() { echo $(($(LC_ALL=C grep -an "^$1 " "$list_file" | tail -1 | cut -d: -f1) - 1)); }

status() { drv text "$main" 1018; }

# Waits until the status line reads $1.
wait_status() {
  for _ in $(seq 50); do
    [ "$(status)" == "$1" ] && return 0
    sleep 0.1
  done
  rig_fail "status line: expected '$1', got '$(status)'"
}

list_line() { drv dtc-list | sed -n "s/^$1 //p"; }

# The row is the only selected one and stands at the top of the list.
expect_selected_on_top() {
  expect_eq "$(list_line selected)" "$1" "selected rows"
  expect_eq "$(list_line top)" "$1" "top row"
}

# A press on the search button of the page bar (slot 2), as the mouse queues it.
show_search_page() {
  local cy button_height
  cy=$(drv client "$main" | cut -d' ' -f4)
  button_height=$(((cy - 108) / 6))
  drv press "$main" 0 96 $((60 + 2 * (button_height + 2) + button_height / 2))
  for _ in $(seq 50); do
    [ "$(drv pages "$main")" == 130 ] && return 0
    sleep 0.1
  done
  rig_fail "the search page did not come up: pages '$(drv pages "$main")'"
}

start_program() {
  rig_start OvaloHD.exe
  drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
  show_search_page
}

stop_program() {
  drv post "$main" 0x10 0 0
  drv wait-no-window "$main" || rig_fail "main window did not close"
}

start_program
expect_eq "$(list_line count)" "$(LC_ALL=C grep -ac ' ' "$list_file")" "rows of the English list"
expect_eq "$(drv dtc-row 0)" "$(head -1 "$list_file" | tr -d '\r' | sed 's/ /\t/')" "row 0"
expect_eq "$(drv dtc-headings | cut -f1)" $'Code\nDescription'
expect_eq "$(drv dtc-box)" $'\nP0136\nP1450\nP1458\nP1457' "box with the installed history"
rig_shot search-page

# A lower-case p and a 0: the box shows P0, the first P0 row is selected, and a
# partial code is not recorded.
drv dtc-type p0 || rig_fail "typing p0"
expect_eq "$(drv dtc-box | head -1)" P0
row=$(first_row P0)
expect_selected_on_top "$row"
wait_status "Code found in row $((row + 1))"
expect_eq "$(drv dtc-focus)" box "focus after typing"
expect_eq "$(cfg_dtc HistoryNum)" 4 "history count after a partial code"

# Completing a code that stands on two lines selects its last line, brings it
# to the top and records it once.
drv dtc-type 171 || rig_fail "typing 171"
row=$(last_row P0171)
expect_selected_on_top "$row"
wait_status "Code found in row $((row + 1))"
expect_eq "$(drv dtc-row "$row" | cut -f1)" P0171
expect_eq "$(cfg_dtc HistoryNum)" 5
expect_eq "$(cfg_dtc HistoryNum05)" P0171
expect_eq "$(drv dtc-box)" $'P0171\nP0136\nP1450\nP1458\nP1457\nP0171'
rig_shot typed-code

# Typing it again records nothing more.
drv dtc-retype p0171 || rig_fail "typing p0171 again"
expect_selected_on_top "$row"
expect_eq "$(cfg_dtc HistoryNum)" 5 "history count after the same code again"
expect_eq "$(drv dtc-box | wc -l)" 6 "box lines after the same code again"

# An unknown code: not found, and the selection stays.
drv dtc-retype x1234 || rig_fail "typing x1234"
wait_status "Code not found"
expect_eq "$(list_line selected)" "$row" "selection after an unknown code"

# Enter and Escape in the box do nothing.
drv dtc-retype p0171 || rig_fail "typing p0171 before the keys"
drv key "$main" 13
drv key "$main" 27
sleep 0.5
expect_eq "$(drv pages "$main")" 130 "pages after Enter and Escape"
expect_eq "$(drv dtc-box | head -1)" P0171 "box text after Enter and Escape"
expect_eq "$(drv dtc-focus)" box "focus after Enter and Escape"

# Choosing a history entry: P1450 stands on several lines; its last one is
# selected (and the one selected before is not), the focus goes to the list.
drv dtc-choose 1 || rig_fail "choosing the second history entry"
row=$(last_row P1450)
expect_selected_on_top "$row"
wait_status "Code found in row $((row + 1))"
expect_eq "$(drv dtc-focus)" list "focus after choosing from the history"
expect_eq "$(cfg_dtc HistoryNum)" 5 "history count after a choice"

# A click on a row shows its description, followed by a tab, in the status line.
top=$(list_line top)
clicked=$((top + 2))
drv dtc-click "$clicked" || rig_fail "clicking row $clicked"
wait_status "$(drv dtc-row "$clicked" | cut -f2)"$'\t'
stop_program

# The Russian interface and list: code page 1251 texts in the headings, the
# rows and the status line.
sed -i 's/^Language *= *[0-9]*/Language = 10/' "$cfg"
list_file="$INSTALL_DIR/dtc/ru_OBDII.txt"
start_program
expect_eq "$(drv dtc-headings | cut -f1)" $'Код\nОписание'
expect_eq "$(list_line count)" "$(LC_ALL=C grep -ac ' ' "$list_file")" "rows of the Russian list"
drv dtc-type p0420 || rig_fail "typing p0420 in Russian"
row=$(last_row P0420)
wait_status "Код найден в строке $((row + 1))"
shown=$(drv dtc-row "$row")
expect_eq "$shown" "$(sed -n "$((row + 1))p" "$list_file" | iconv -f CP1251 -t UTF-8 | tr -d '\r' | sed 's/ /\t/')" \
  "Russian row $row"
# Cyrillic letters start with byte D0 or D1 in UTF-8.
echo "$shown" | LC_ALL=C grep -q $'[\xd0\xd1]' || rig_fail "no Cyrillic in the Russian row: $shown"
rig_shot russian
echo "dtc_search: passed"
