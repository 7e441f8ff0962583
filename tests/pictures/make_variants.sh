#!/usr/bin/env bash
# Writes the stock pictures again as drawing programs write them, as a
# teacher would by opening one and saving it unchanged (or by way of a PNG,
# or her own black-and-white drawing): ImageMagick, GraphicsMagick, Pillow,
# ffmpeg, netpbm and GIMP (in batch mode), in each of the layouts they write.
#
#   make_variants.sh STOCK_DIR OUT_DIR
#
# OUT_DIR/VARIANT/ holds pictures under their stock names; OUT_DIR/manifest
# one line per variant: its name and how it must look, "same" (every pixel
# the stock picture's colour) or "bw" (white where the stock picture is
# white, black elsewhere: the two-colour drawings). Exits 77 (skipped) when
# a program is missing.
set -euo pipefail
stock=$(realpath "${1:?usage: make_variants.sh STOCK_DIR OUT_DIR}")
out=${2:?usage: make_variants.sh STOCK_DIR OUT_DIR}
mkdir -p "$out"
out=$(realpath "$out")
im=/usr/bin/convert gm=/usr/bin/gm py=/usr/bin/python3
for program in "$im" "$gm" "$py" /usr/bin/ffmpeg /usr/bin/ppmtopcx /usr/bin/pcxtoppm /usr/bin/gimp; do
  [[ -x $program ]] || { echo "skip: $program is missing (scripts/setup.sh test)"; exit 77; }
done
"$py" -c 'import PIL' 2>/dev/null || { echo "skip: python3-pil is missing"; exit 77; }

# A full-screen doll of many colours, the palette (136 wide), a feedback
# picture of odd height and the silhouette of three colours.
chosen=(muneco1.pcx partes.pcx bien.pcx silueta.pcx)
work=$out/.work
mkdir -p "$work"
for name in "${chosen[@]}"; do
  base=${name%.pcx}
  "$im" "$stock/$name" "$work/$base.png"
  "$im" "$work/$base.png" -fill black +opaque white "$work/$base-bw.png"
  pcxtoppm "$stock/$name" >"$work/$base.ppm" 2>/dev/null
  "$im" "$work/$base-bw.png" "$work/$base-bw.ppm"
done
# The screen's 16 colours in their order, for netpbm's -palette.
{
  echo "P3 16 1 255"
  for rgb in 000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA \
    555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF; do
    echo "$((16#${rgb:0:2})) $((16#${rgb:2:2})) $((16#${rgb:4:2}))"
  done
} >"$work/screen16.ppm"

: >"$out/manifest"
# variant RULE COMMAND...: runs COMMAND with $src (the stock file), $png,
# $ppm, $bwpng, $bwppm and $dst set for each chosen picture.
variant() {
  local name=$1 rule=$2
  shift 2
  mkdir -p "$out/$name"
  local picture
  for picture in "${chosen[@]}"; do
    local base=${picture%.pcx}
    src=$stock/$picture png=$work/$base.png ppm=$work/$base.ppm
    bwpng=$work/$base-bw.png bwppm=$work/$base-bw.ppm dst=$out/$name/$picture
    eval "$*"
  done
  echo "$name $rule" >>"$out/manifest"
}
pil() {  # a Python line over `im` (the picture opened) saved to $dst
  "$py" -c "from PIL import Image; import sys; im = Image.open(sys.argv[1]); $2; im.save(sys.argv[2])" \
    "$1" "$dst"
}

variant imagemagick "same" '"$im" "$src" "$dst"'
variant imagemagick-palette "same" '"$im" "$src" -type palette "$dst"'
variant imagemagick-truecolor "same" '"$im" "$src" -type truecolor "$dst"'
variant imagemagick-alpha "same" '"$im" "$src" -type truecoloralpha "$dst"'
variant imagemagick-from-png "same" '"$im" "$png" "$dst"'
variant imagemagick-16-colours "same" '"$im" "$png" -colors 16 "$dst"'
variant imagemagick-truecolor-from-png "same" '"$im" "$png" -depth 8 -type truecolor "$dst"'
variant imagemagick-bilevel "bw" '"$im" "$bwpng" -type bilevel "$dst"'
variant graphicsmagick "same" '"$gm" convert "$src" "$dst"'
variant graphicsmagick-truecolor "same" '"$gm" convert "$src" -type TrueColor "$dst"'
variant graphicsmagick-monochrome "bw" '"$gm" convert "$bwpng" -monochrome "$dst"'
# Pillow 9.4 reads the stock pictures 136 pixels wide wrongly itself, so
# its variants start from the PNG.
variant pillow-from-png "same" 'pil "$png" "pass"'
variant pillow-rgb "same" 'pil "$png" "im = im.convert(\"RGB\")"'
variant pillow-adaptive "same" 'pil "$png" "im = im.convert(\"RGB\").convert(\"P\", palette=Image.ADAPTIVE)"'
variant pillow-quantized "same" 'pil "$png" "im = im.convert(\"RGB\").quantize(16)"'
variant pillow-1-bit "bw" 'pil "$bwpng" "im = im.convert(\"1\")"'
variant ffmpeg-pal8 "same" 'ffmpeg -loglevel error -y -i "$png" -pix_fmt pal8 "$dst"'
variant ffmpeg-rgb24 "same" 'ffmpeg -loglevel error -y -i "$png" -pix_fmt rgb24 "$dst"'
variant ffmpeg-monob "bw" 'ffmpeg -loglevel error -y -i "$bwpng" -pix_fmt monob "$dst"'
variant netpbm-8bit "same" 'ppmtopcx -8bit "$ppm" >"$dst" 2>/dev/null'
variant netpbm-24bit "same" 'ppmtopcx -24bit "$ppm" >"$dst" 2>/dev/null'
variant netpbm-packed "same" 'ppmtopcx -packed "$ppm" >"$dst" 2>/dev/null'
variant netpbm-screen-palette "same" 'ppmtopcx -palette="$work/screen16.ppm" "$ppm" >"$dst" 2>/dev/null'
variant netpbm-two-colours "bw" 'ppmtopcx "$bwppm" >"$dst" 2>/dev/null'
# GIMP, all in one batch run (it takes seconds to start): saved from the
# PNG as RGB and as an indexed picture of 16 colours, the stock PCX opened
# and saved unchanged, and the black-and-white drawing as two colours. Its
# settings go to a home of its own.
gimp_save() {  # OUT: saves image i there and lets it go
  echo "(file-pcx-save 1 i (car (gimp-image-get-active-drawable i)) \"$1\" \"$1\") (gimp-image-delete i)"
}
to_rgb='(if (not (= (car (gimp-image-base-type i)) RGB)) (gimp-image-convert-rgb i))'
batch=()
for name in gimp-rgb gimp-16-colours gimp-unchanged gimp-two-colours; do mkdir -p "$out/$name"; done
for picture in "${chosen[@]}"; do
  base=${picture%.pcx}
  png=$work/$base.png bwpng=$work/$base-bw.png
  batch+=(-b "(let* ((i (car (file-png-load 1 \"$png\" \"$png\")))) $to_rgb $(gimp_save "$out/gimp-rgb/$picture"))")
  batch+=(-b "(let* ((i (car (file-png-load 1 \"$png\" \"$png\")))) $to_rgb (gimp-image-convert-indexed i CONVERT-DITHER-NONE CONVERT-PALETTE-GENERATE 16 FALSE FALSE \"\") $(gimp_save "$out/gimp-16-colours/$picture"))")
  batch+=(-b "(let* ((i (car (file-pcx-load 1 \"$stock/$picture\" \"$stock/$picture\")))) $(gimp_save "$out/gimp-unchanged/$picture"))")
  batch+=(-b "(let* ((i (car (file-png-load 1 \"$bwpng\" \"$bwpng\")))) $to_rgb (gimp-image-convert-indexed i CONVERT-DITHER-NONE CONVERT-PALETTE-MONO 2 FALSE FALSE \"\") $(gimp_save "$out/gimp-two-colours/$picture"))")
done
mkdir -p "$work/home"
HOME=$work/home /usr/bin/gimp -i -n -d -f "${batch[@]}" -b '(gimp-quit 0)' >"$work/gimp.log" 2>&1 ||
  { cat "$work/gimp.log"; exit 1; }
printf '%s\n' "gimp-rgb same" "gimp-16-colours same" "gimp-unchanged same" "gimp-two-colours bw" \
  >>"$out/manifest"

# Every stock picture by ImageMagick as it is, and under the capital names
# DOS gave them.
mkdir -p "$out/imagemagick-every" "$out/capitals"
for file in "$stock"/*.pcx; do
  name=$(basename "$file")
  "$im" "$file" "$out/imagemagick-every/$name"
  cp "$file" "$out/capitals/${name^^}"
done
echo "imagemagick-every same" >>"$out/manifest"
echo "capitals same" >>"$out/manifest"
rm -rf "$work"
echo "$(wc -l <"$out/manifest") variants in $out"
