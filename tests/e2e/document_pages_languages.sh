#!/usr/bin/env bash
# The manual and about pages in German and Russian: the listing and the hint
# in the page's language, the error box when the folder has no viewer, and
# screenshots of both pages for a person to look at (document_pages takes the
# English ones).
source "$(dirname "$0")/rig/lib.sh"
source "$(dirname "$0")/rig/pages.sh"
rig_begin document_pages_languages
rig_install

main="exe=OvaloHD.exe"
manual='(English) OvaloZP75  User_Manual_V2.0.pdf'
config="$INSTALL_DIR/ovalo.cfg"
[ -f "$INSTALL_DIR/manual/$manual" ] || rig_fail "manual not installed"
[ -f "$INSTALL_DIR/manual/PDF Reader.exe" ] || rig_fail "viewer not installed"

forget_pdf_program

# In German the folder has no viewer.
for language in 3:de 10:ru; do
  index=${language%%:*} code=${language##*:}
  sed -i "s/^Language = .*/Language = $index/" "$config"
  if [ "$code" = de ]; then mv "$INSTALL_DIR/manual/PDF Reader.exe" "$T/"; fi
  start_program
  show_page 3 131
  expect_eq "$(drv manual-items)" "$manual" "documents on the manual page ($code)"
  drv manual-click -1 || rig_fail "click on the empty list ($code)"
  sleep 0.5
  expect_eq "$(drv text "$main" 1018)" "$(text_of 2D "$code")" \
    "status after a click beside the documents ($code)"
  rig_shot "manual-$code"
  if [ "$code" = de ]; then
    # Without a viewer in the folder, a double click can only report the error.
    drv manual-click 0 double || rig_fail "double click on the manual ($code)"
    box=$(drv box) || rig_fail "no message box without a viewer"
    expect_eq "$(sed -n 1p <<<"$box")" OvaloHD "caption of the box without a viewer"
    [[ "$(sed -n 2p <<<"$box")" =~ ^"$(text_of 3D de)"\ :\ [0-9]+$ ]] ||
      rig_fail "text of the box without a viewer: '$(sed -n 2p <<<"$box")'"
    drv answer 1 || rig_fail "could not close the box"
    mv "$T/PDF Reader.exe" "$INSTALL_DIR/manual/"
  fi
  show_page 5 220
  sleep 0.5
  rig_shot "about-$code"
  stop_program
done
echo "document_pages_languages: passed"
