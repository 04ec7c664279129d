#!/bin/sh
# Renders vardeko.svg to the PNG sizes desktops look for; the PNGs are
# committed so a build needs no SVG renderer. Run again after editing the
# SVG (needs rsvg-convert, Debian's librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" vardeko.svg -o "hicolor/${size}x${size}/apps/vardeko.png"
done
