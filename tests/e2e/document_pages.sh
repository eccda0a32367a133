#!/usr/bin/env bash
# The manual and about pages: the manual folder's listing, clicks into it, the
# viewer started when the system has no program for PDF documents, and the
# about picture on its grey background in a small and a large page.
source "$(dirname "$0")/rig/lib.sh"
source "$(dirname "$0")/rig/pages.sh"
rig_begin document_pages
rig_install

main="exe=OvaloHD.exe"
viewer="exe=PDF Reader.exe"
manual='(English) OvaloZP75  User_Manual_V2.0.pdf'
picture="$OVALO_WIN_BIN/../data/art/about_picture.png"
[ -f "$INSTALL_DIR/manual/$manual" ] || rig_fail "manual not installed"
[ -f "$INSTALL_DIR/manual/PDF Reader.exe" ] || rig_fail "viewer not installed"

# Pixels of the screenshot's rectangle W x H at (X, Y) that are exactly the
# page's grey RGB(187, 187, 187).
grey_pixels() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage \
    -fx "(r == 187/255 && g == 187/255 && b == 187/255) ? 1 : 0" \
    -format "%[fx:round(mean * w * h)]" info:
}

# No program is registered for PDF documents in this prefix.
forget_pdf_program

start_program
show_page 3 131
expect_eq "$(drv manual-items)" "$manual" "documents on the manual page"

# A click beside the document shows the page's hint; a click on it, its name.
drv set-text "$main" 1018 "before"
drv manual-click -1 || rig_fail "click on the empty list"
for _ in $(seq 30); do
  [ "$(drv text "$main" 1018)" != before ] && break
  sleep 0.1
done
expect_eq "$(drv text "$main" 1018)" "$(text_of 2D en)" "status after a click beside the documents"
drv manual-click 0 || rig_fail "click on the manual"
sleep 0.5
expect_eq "$(drv text "$main" 1018)" "$manual" "status after a click on the manual"
rig_shot manual-en

# A double click beside the document opens nothing.
drv manual-click -1 double || rig_fail "double click on the empty list"
sleep 1.5
expect_eq "$(drv count-windows "$viewer")" 0 "viewers after a double click beside the documents"

# With no program for PDF documents the viewer of the folder opens the manual,
# named relative to the installation folder.
drv manual-click 0 double || rig_fail "double click on the manual"
drv wait-window "$viewer" >/dev/null || rig_fail "the viewer did not open"
expect_eq "$(drv text "$viewer" 1001)" "$manual" "document the viewer shows"
expect_eq "$(drv text "$viewer" 1002)" "$(pdfinfo "$INSTALL_DIR/manual/$manual" | sed -n 's/^Pages: *//p')" \
  "pages the viewer counts"
expect_eq "$(drv text "$viewer" 1003)" "\"manual\\PDF Reader.exe\" \"manual\\$manual\"" \
  "viewer's command line"
rig_shot viewer
drv post "$viewer" 0x10 0 0
drv wait-no-window "$viewer" || rig_fail "viewer did not close"

# The about page: the picture 40 pixels left of the page, at its own size.
show_page 5 220
sleep 0.5
read -r px py pw ph <<<"$(drv client "$main" 220)"
rig_shot about-en
# Only the part of the picture from column 40 on is seen, so the page's own
# size decides whether grey shows; the main window gives it (pw x ph).
visible_w=$((pw < 818 ? pw : 818)) visible_h=$((ph < 468 ? ph : 468))
convert "$picture" -crop "${visible_w}x${visible_h}+40+0" +repage "$T/expected.png"
convert "$ART/about-en.png" -crop "${visible_w}x${visible_h}+${px}+${py}" +repage "$T/shown.png"
differing=$(compare -metric AE -fuzz 3% "$T/expected.png" "$T/shown.png" null: 2>&1 || true)
[ "${differing%% *}" -lt 100 ] || rig_fail "picture differs from the artwork in $differing pixels"

# 600 x 400: picture everywhere, no grey.
drv page-move "$main" 220 200 80 600 400 || rig_fail "page-move"
sleep 0.5
read -r px py pw ph <<<"$(drv client "$main" 220)"
expect_eq "$pw $ph" "600 400" "page size"
rig_shot about-600x400
expect_eq "$(grey_pixels "$ART/about-600x400.png" "$px" "$py" 600 400)" 0 "grey pixels in a 600 x 400 page"

# 900 x 560: grey right of column 818 and below row 468, none on the picture.
drv page-move "$main" 220 100 40 900 560 || rig_fail "page-move"
sleep 0.5
read -r px py pw ph <<<"$(drv client "$main" 220)"
expect_eq "$pw $ph" "900 560" "page size"
rig_shot about-900x560
shot="$ART/about-900x560.png"
expect_eq "$(grey_pixels "$shot" "$px" "$py" 818 468)" 0 "grey pixels on the picture"
expect_eq "$(grey_pixels "$shot" $((px + 818)) "$py" 82 560)" $((82 * 560)) "grey pixels right of the picture"
expect_eq "$(grey_pixels "$shot" "$px" $((py + 468)) 900 92)" $((900 * 92)) "grey pixels below the picture"
stop_program

echo "document_pages: passed"
