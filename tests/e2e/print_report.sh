#!/usr/bin/env bash
# Printing a report of three pages on a real print queue (cups-pdf): every page
# has the title at the top and its number and the print time in the footer,
# and the lines are broken at blanks, a word wider than the page is cut
# without hyphen, and each line end ends a line. The pages stay as pictures.
source "$(dirname "$0")/rig/lib.sh"
rig_begin print_report
source "$rig_dir/serial.sh"
source "$rig_dir/pages.sh"
source "$rig_dir/printer.sh"
rig_printer
rig_install
rig_serial

rig_serial_start_program
press_slot 1
rig_serial_wait probe 1 || rig_fail "print page started no link"

# 60 words in one line, a word of 200 letters, accented letters, and 100
# numbered lines with all three line ends: more than two pages of body.
report="$T/report.txt"
python3 - "$report" <<'PY'
import sys
out = [b"Report of the handheld\r\n"]
out.append(b" ".join(b"w%03d" % i for i in range(1, 61)) + b"\n")
out.append(b"X" * 200 + b"\r")
out.append(b"Caf\xe9 r\xe9sum\xe9 na\xefve \xc4rger \xd8re\r\n\r\n")
for i in range(1, 101):
    out.append(b"line %03d" % i + [b"\r\n", b"\n", b"\r"][i % 3])
open(sys.argv[1], "wb").write(b"".join(out))
PY
rig_serial_command send "$report" 0 0
drv report-wait-length "$(stat -c %s "$report")" 20000 >/dev/null || rig_fail "report did not arrive"

pdf_dir="$HOME/PDF"
mkdir -p "$pdf_dir"
touch "$T/before-print"
printed_on=$(date +%Y-%m-%d)
drv print-click 1035
drv wait-window "title=Print" 20000 >/dev/null || rig_fail "print dialog did not open"
rig_shot print-dialog
drv click "title=Print" 1 || rig_fail "could not confirm the print dialog"
drv wait-no-window "title=Print" 20000 || rig_fail "print dialog did not close"

pdf=""
for _ in $(seq 600); do
  pdf=$(find "$pdf_dir" -maxdepth 1 -name '*.pdf' -newer "$T/before-print" | head -n 1)
  if [ -n "$pdf" ] && [ -s "$pdf" ] && rig_printer_idle 1; then
    break
  fi
  sleep 0.1
done
[ -n "$pdf" ] && [ -s "$pdf" ] || rig_fail "no PDF printed (cups log: $ART/cupsd.log)"
mv "$pdf" "$ART/report.pdf"
rig_printer_stop
pdftoppm -r 60 -png "$ART/report.pdf" "$ART/page"

pages=$(pdfinfo "$ART/report.pdf" | sed -n 's/^Pages: *//p')
expect_eq "$pages" 3 "pages printed"
# Text in drawing order, a line per line drawn. The PDF's font names its
# hyphen as a soft or non-breaking one; read those as "-".
pdf_text() {
  pdftotext -raw "$@" - | sed 's/\xc2\xad/-/g; s/\xe2\x80\x90/-/g; s/\xe2\x80\x91/-/g'
}
for n in 1 2 3; do
  pdf_text -f "$n" -l "$n" "$ART/report.pdf" >"$T/page$n.txt"
  expect_eq "$(grep -m1 . "$T/page$n.txt")" "OvaloZP75" "title at the top of page $n"
  # The footer: print time at the left, page number at the right.
  grep -qE "^$printed_on [0-9]{2}:[0-9]{2}:[0-9]{2} - $n -\$" "$T/page$n.txt" ||
    rig_fail "footer of page $n: $(tail -n 1 "$T/page$n.txt")"
done
pdf_text "$ART/report.pdf" >"$T/all.txt"

# The 60 words come back whole, in order, over more than one line.
grep -E '^w[0-9]{3}( |$)' "$T/all.txt" >"$T/words.txt" || rig_fail "the long line is missing"
[ "$(wc -l <"$T/words.txt")" -ge 2 ] || rig_fail "the long line was not broken"
expect_eq "$(tr '\n' ' ' <"$T/words.txt" | tr -s ' ' | sed 's/ $//')" \
  "$(seq -f 'w%03g' 1 60 | tr '\n' ' ' | sed 's/ $//')" "words of the long line"
# The long word is cut into pieces without hyphen.
grep -E '^X+$' "$T/all.txt" >"$T/xs.txt" || rig_fail "the long word is missing"
[ "$(wc -l <"$T/xs.txt")" -ge 2 ] || rig_fail "the long word was not cut"
expect_eq "$(tr -d '\n' <"$T/xs.txt" | wc -c)" 200 "letters of the long word"
grep -q -- '-$' "$T/xs.txt" && rig_fail "hyphen in the cut word"
grep -qx 'Café résumé naïve Ärger Øre' "$T/all.txt" || rig_fail "accented letters not printed"
# Each numbered line is a line of its own, in order, whatever its line end.
expect_eq "$(grep -E '^line [0-9]{3}$' "$T/all.txt" | tr '\n' ' ')" \
  "$(seq -f 'line %03g' 1 100 | tr '\n' ' ')" "numbered lines"

stop_program
echo "print_report: passed"
