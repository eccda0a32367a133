#!/usr/bin/env bash
# The update page with the simulated handheld: the package list, the question
# before writing, the transfer with its progress, the version record, one
# transfer at a time, the close question meanwhile, and a handheld that stays
# busy.
source "$(dirname "$0")/rig/lib.sh"
source "$(dirname "$0")/rig/pages.sh"
source "$(dirname "$0")/rig/packages.sh"
rig_begin update
rig_install

main="exe=OvaloHD.exe"
tab=$'\t'

package="$INSTALL_DIR/update/zp75_V3.08_EN#FR#ES#DE#RU_20190414.bin"
[ -f "$package" ] || rig_fail "installed package missing"
# A second fitting package, to tick while the first one is written.
cp "$package" "$INSTALL_DIR/update/zp75_V3.09_en_20200101.bin"
# A package for another language and one for another model stay out.
cp "$package" "$INSTALL_DIR/update/zp75_V3.10_FR#DE_20200202.bin"
cp "$package" "$INSTALL_DIR/update/zp70_V1.01_EN_20200303.bin"

config="$INSTALL_DIR/ovalo.cfg"
# Forget what the installed file records, so that only a transfer can write it.
sed -i 's/^zp75 = V3.08/zp75 = V0.00/' "$config"
expect_eq "$(recorded_version zp75)" V0.00 "recorded version before the transfer"

# Mean colour of the bar of the row VERSION in the screenshot NAME, as "R G B".
bar_colour() {
  local left top right bottom
  read -r left top right bottom <<<"$(drv package-bar-cell "$(row_of "$1")")"
  convert "$ART/$2.png" -crop "200x$((bottom - top - 2))+$((left + 2))+$((top + 1))" +repage \
    -format '%[fx:round(255*mean.r)] %[fx:round(255*mean.g)] %[fx:round(255*mean.b)]' info:
}

expect_box() {
  local expected=$1 what=$2 box
  box=$(drv box) || rig_fail "no message box: $what"
  expect_eq "$box" "$expected" "$what"
}

mkdir "$T/received"
# From the hundredth block on, the handheld answers slowly until the hold file
# goes, so the checks made during the transfer never race its end.
touch "$T/hold"
rig_sim --out-dir "$T/received" --hold "data@100:$T/hold"
rig_start OvaloHD.exe
drv wait-window "$main" >/dev/null || rig_fail "main window did not open"
rig_plug in
rig_device_change

# The list: headings no narrower than their minimum, and the two fitting packages.
columns=$(drv package-columns)
expected_columns=("$(text_of 07)" 70 "$(text_of 08)" 120 "$(text_of 09)" 100 "$(text_of 0A)" 80
  "$(text_of 18)" 250)
i=0
while IFS="$tab" read -r heading width; do
  expect_eq "$heading" "${expected_columns[i]}" "heading of column $((i / 2))"
  ((width >= expected_columns[i + 1])) || rig_fail "column $((i / 2)) only $width pixels wide"
  i=$((i + 2))
done <<<"$columns"
expect_eq "$i" 10 "column count"
expect_eq "$(rows | sort)" "0${tab}V3.08${tab}EN|FR|ES|DE|RU${tab}2019/04/14${tab}6.6 MB${tab}
0${tab}V3.09${tab}EN${tab}2020/01/01${tab}6.6 MB${tab}" "package rows"
rig_shot listed

# Escape and Return on the page leave it open.
drv key "$main" 27
drv key "$main" 13
sleep 0.5
expect_eq "$(drv count-windows "$main")" 1 "main window after Escape and Return"

# Answering No leaves the row unticked and sends nothing.
drv package-tick "$(row_of V3.08)"
expect_box $'OvaloHD\n'"$(text_of 50)" "question before writing"
drv answer 7
drv wait-no-window box || rig_fail "question stayed"
expect_eq "$(line_of V3.08 | cut -f1)" 0 "row after answering No"
sleep 1
[ -z "$(ls "$T/received")" ] || rig_fail "the handheld received a package after No"

# Yes writes the package.
drv package-tick "$(row_of V3.08)"
expect_box $'OvaloHD\n'"$(text_of 50)" "question before writing"
drv answer 6
wait_status V3.08 "^[1-9][0-9]?% / $(text_of 45)\$" 60
expect_eq "$(line_of V3.08 | cut -f1)" 1 "row while it is written"
rig_shot writing

# A second package cannot start meanwhile; the user is told.
drv package-tick "$(row_of V3.09)"
expect_box $'OvaloHD\n'"$(text_of 55)" "a second package during the transfer"
rig_shot second-refused
drv answer 1
drv wait-no-window box || rig_fail "refusal stayed"
expect_eq "$(line_of V3.09 | cut -f1)" 0 "second row after the refusal"

# Closing meanwhile asks first; No keeps the program and the transfer.
drv post "$main" 0x10 0 0
expect_box $'OvaloZP75\n'"$(text_of 51)" "closing during the transfer"
drv answer 7
drv wait-no-window box || rig_fail "close question stayed"
expect_eq "$(drv count-windows "$main")" 1 "main window after No to the close question"
[[ $(status_of V3.08) =~ "% / " ]] || rig_fail "transfer ended before the close question was answered"

# Unticking the row meanwhile neither asks nor stops the transfer.
drv package-tick "$(row_of V3.08)" 0
sleep 0.5
expect_eq "$(drv count-windows box)" 0 "box after unticking the row being written"

rm "$T/hold"
wait_status V3.08 "^$(text_of 40)\$" 120
sleep 0.5
rig_shot written
expect_eq "$(line_of V3.08 | cut -f1)" 0 "row after the transfer"
expect_eq "$(bar_colour V3.08 written)" "53 213 56" "bar of the written package"
expect_eq "$(bar_colour V3.09 written)" "198 198 198" "bar of the untouched package"
expect_eq "$(recorded_version zp75)" V3.08 "recorded version after the transfer"

# The handheld holds the package's two pieces: from its first part (offset
# 256) to its second (offset 241580), and from there to the end.
cmp <(tail -c +257 "$package" | head -c 241324) "$T/received/first_piece.bin" ||
  rig_fail "first piece differs from the package"
cmp <(tail -c +241581 "$package") "$T/received/second_piece.bin" ||
  rig_fail "second piece differs from the package"

# The busy flag is clear: ticking the other package asks again.
drv package-tick "$(row_of V3.09)"
expect_box $'OvaloHD\n'"$(text_of 50)" "question after the transfer"
drv answer 7
drv wait-no-window box || rig_fail "question stayed"

# A handheld that answers the fourth block header busy four times: the user
# sees the refusal with its detail code, and nothing is recorded.
sed -i 's/^zp75 = V3.08/zp75 = V0.00/' "$config"
mkdir "$T/received-busy"
rig_sim --out-dir "$T/received-busy" --busy 01@3:4:5
rig_device_change # the library reconnects to the new simulator
drv package-tick "$(row_of V3.08)"
expect_box $'OvaloHD\n'"$(text_of 50)" "question before the second transfer"
drv answer 6
expect_box $'OvaloHD\n'"$(text_of 1A)$tab$(text_of 3D) : 5" "refusal after four busy replies"
rig_shot refused
drv answer 1
wait_status V3.08 "^$(text_of 41)\$" 10
for _ in $(seq 25); do
  [ "$(line_of V3.08 | cut -f1)" == 0 ] && break
  sleep 0.2
done
expect_eq "$(line_of V3.08 | cut -f1)" 0 "row after the refusal"
expect_eq "$(recorded_version zp75)" V0.00 "recorded version after the refusal"
[ -z "$(ls "$T/received-busy")" ] || rig_fail "the refused transfer completed"

# The busy flag is clear again: the program closes without asking.
drv post "$main" 0x10 0 0
drv wait-no-window "$main" || rig_fail "main window did not close after the refused transfer"
expect_eq "$(drv count-windows box)" 0 "close question after the refused transfer"
echo "update: passed"
