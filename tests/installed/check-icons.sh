#!/usr/bin/env bash
# check-icons.sh PREFIX APP_ID: the icon theme holds a PNG of each size,
# named by the application id, the name the menu entry asks for.
set -euo pipefail
prefix=$1 app_id=$2
failed=0
for size in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    if [ ! -f "$icon" ]; then
        echo "missing: $icon" >&2
        failed=1
        continue
    fi
    # The signature, then the IHDR chunk's width and height (big-endian).
    signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    if [ "$signature" != 89504e470d0a1a0a ] || [ "$width" != "$size" ] || [ "$height" != "$size" ]; then
        echo "$icon: not a ${size}x${size} PNG (signature $signature, $width x $height)" >&2
        failed=1
    fi
done
exit $failed
