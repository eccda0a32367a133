#!/usr/bin/env bash
# The print page with the handheld's serial port: a report in several chunks
# with every byte from 0x80 up and all three line ends lands in the box as
# sent; typed text stays in front; leaving the page empties it and closes the
# port; the device check starts and stops the link; copy fills the clipboard
# in both formats; Escape and Return outside the box do nothing; a pulled
# cable leaves the window working. The probe bytes come from ovalo.cfg.
source "$(dirname "$0")/rig/lib.sh"
rig_begin print_page
source "$rig_dir/serial.sh"
source "$rig_dir/pages.sh"
rig_install

main="exe=OvaloHD.exe"
# Another probe than the default (the installed file has none), so that the
# simulator's answer shows that the setting is read.
sed -i 's/^\[Setting\]\r$/[Setting]\r\nReportProbe = A1 B2 C3\r/' "$INSTALL_DIR/ovalo.cfg"
grep -q '^ReportProbe = A1 B2 C3' "$INSTALL_DIR/ovalo.cfg" || rig_fail "no probe setting"
rig_serial --probe A1B2C3

rig_serial_start_program

winpath() {
  echo "Z:${1//\//\\}"
}
# The report box's text, one byte a character, into a file.
save_box() {
  drv report-save "$(winpath "$1")" || rig_fail "could not read the report box"
}
# Sends FILE in chunks and waits until the box holds LENGTH characters.
send_report() {
  local file=$1 chunk=$2 pause=$3 length=$4 sent
  sent=$(rig_serial_count "sent*")
  rig_serial_command send "$file" "$chunk" "$pause"
  rig_serial_wait "sent*" $((sent + 1)) 60 || rig_fail "simulator did not send $file"
  drv report-wait-length "$length" 20000 >/dev/null || rig_fail "report box did not fill"
}

sleep 1
expect_eq "$(rig_serial_count probe)" 0 "probe before the print page is shown"

press_slot 1
expect_page 200
rig_serial_wait probe 1 || rig_fail "no probe with the configured bytes"

# A report of 40 lines: every byte from 0x80 to 0xFF, and CR LF, LF and CR ends.
report="$T/report.bin"
python3 - "$report" <<'PY'
import sys
lines = []
for i in range(40):
    high = bytes(range(0x80, 0x100))[(i * 13) % 128:] + bytes(range(0x80, 0x100))[:(i * 13) % 128]
    end = [b"\r\n", b"\n", b"\r"][i % 3]
    lines.append(b"line %02d " % i + high[:64] + b" text" + end)
lines.append(bytes(range(0x80, 0x100)) + b"\r\n")
open(sys.argv[1], "wb").write(b"".join(lines))
PY
send_report "$report" 700 30 "$(stat -c %s "$report")"
save_box "$T/box1.bin"
cmp "$T/box1.bin" "$report" || rig_fail "report box differs from the report sent"
rig_shot report

# Typed text stays in front of what comes later.
drv print-click 1036
for _ in $(seq 50); do
  save_box "$T/cleared.bin"
  [ -s "$T/cleared.bin" ] || break
  sleep 0.1
done
[ -s "$T/cleared.bin" ] && rig_fail "clear button left text in the box"
drv report-type "typed " || rig_fail "could not type into the report box"
printf 'later \xe9\xfc\xc4 end' >"$T/later.bin"
send_report "$T/later.bin" 0 0 $((6 + $(stat -c %s "$T/later.bin")))
save_box "$T/box2.bin"
cmp "$T/box2.bin" <(printf 'typed later \xe9\xfc\xc4 end') || rig_fail "typed text not kept in front"

# Copy puts the text on the clipboard as ANSI and as Unicode text.
drv print-click 1037
sleep 0.5
acp=$(drv clipboard-save "$(winpath "$T/clip.utf16")" "$(winpath "$T/clip.ansi")") ||
  rig_fail "clipboard lacks a format: $acp"
cmp "$T/clip.utf16" <(iconv -f LATIN1 -t UTF-16LE "$T/box2.bin") || rig_fail "CF_UNICODETEXT differs"
cmp "$T/clip.ansi" <(iconv -f LATIN1 -t "CP$acp" "$T/box2.bin") || rig_fail "CF_TEXT differs"

# Return inside the box starts a new line, at the caret, which received text
# left behind the typed text; Escape and Return elsewhere do nothing.
drv print-focus 1034
drv key "$main" 13
for _ in $(seq 50); do
  save_box "$T/box3.bin"
  [ "$(stat -c %s "$T/box3.bin")" -gt "$(stat -c %s "$T/box2.bin")" ] && break
  sleep 0.1
done
cmp "$T/box3.bin" <(printf 'typed \r\nlater \xe9\xfc\xc4 end') || rig_fail "Return in the box"
drv print-focus 1035
drv key "$main" 27
drv key "$main" 13
sleep 1
expect_eq "$(drv count-windows "$main")" 1 "window after Escape and Return"
expect_page 200
save_box "$T/box4.bin"
cmp "$T/box4.bin" "$T/box3.bin" || rig_fail "Escape or Return outside the box changed the report"

# Leaving the page empties the box and closes the port.
closed=$(rig_serial_count closed)
press_slot 2
expect_page 130
rig_serial_wait closed $((closed + 1)) || rig_fail "port still open after leaving the page"
save_box "$T/left.bin"
[ -s "$T/left.bin" ] && rig_fail "report box not emptied on leaving the page"
opened=$(rig_serial_count open)
sleep 1
expect_eq "$(rig_serial_count open)" "$opened" "port opened again while another page is shown"
# A device check while another page is shown starts nothing.
rig_device_change
sleep 1
expect_eq "$(rig_serial_count probe)" 1 "probe after a device check on another page"

# Coming back starts a new link with an empty box.
press_slot 1
expect_page 200
rig_serial_wait probe 2 || rig_fail "no new link on coming back"
save_box "$T/back.bin"
[ -s "$T/back.bin" ] && rig_fail "report box not empty on coming back"
send_report "$report" 4096 0 "$(stat -c %s "$report")"
save_box "$T/box5.bin"
cmp "$T/box5.bin" "$report" || rig_fail "second report differs"

# While the page is shown, a device check without the handheld stops the link
# and one with it starts a new one.
closed=$(rig_serial_count closed)
rig_device_change
rig_serial_wait closed $((closed + 1)) || rig_fail "device check without the handheld left the port open"
rig_plug in
rig_device_change
rig_serial_wait probe 3 || rig_fail "device check with the handheld started no link"

# A pulled cable while the page is shown: the window goes on working, and a
# new link on a new pair receives again.
rig_serial_command pull
rig_serial_wait pulled 1 || rig_fail "simulator did not pull the cable"
sleep 1
expect_eq "$(drv count-windows "$main")" 1 "window after the pulled cable"
rig_shot pulled
press_slot 2
expect_page 130
rig_serial --probe A1B2C3
press_slot 1
expect_page 200
rig_serial_wait probe 1 || rig_fail "no link after plugging the cable in again"
send_report "$T/later.bin" 0 0 "$(stat -c %s "$T/later.bin")"
save_box "$T/box6.bin"
cmp "$T/box6.bin" "$T/later.bin" || rig_fail "report after the pulled cable differs"

drv post "$main" 0x10 0 0
drv wait-no-window "$main" || rig_fail "main window did not close"
echo "print_page: passed"
