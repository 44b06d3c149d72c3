#!/usr/bin/env bash
# check-desktop-files.sh PREFIX APP_ID WM_CLASS: the menu entry and the
# AppStream metainfo pass their validators with no warnings, and the entry
# names the icon and the window class the program uses.
set -euo pipefail
prefix=$1 app_id=$2 wm_class=$3
entry=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml

# desktop-file-validate prints warnings but exits 0 on them.
report=$(desktop-file-validate "$entry" 2>&1) || { echo "$report" >&2; exit 1; }
[ -z "$report" ] || { echo "desktop-file-validate: $report" >&2; exit 1; }

# Without --pedantic: the one pedantic note is that the id has capitals,
# which reverse-DNS ids commonly do. One warning is let through, and only
# that one: AppStream 1.0 (Debian 13) asks for a homepage, and the game has
# none; naming an address it does not have would be worse than the warning.
# AppStream 0.16 (Debian 12) does not know that warning.
status=0
report=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || status=$?
homepage_missing="^W: $app_id:~: url-homepage-missing\$"
others=$(grep -E '^[EW]:' <<<"$report" | grep -vE "$homepage_missing" || true)
if [ -n "$others" ] || { [ "$status" -ne 0 ] && ! grep -qE "$homepage_missing" <<<"$report"; }; then
    echo "appstreamcli (exit status $status): $report" >&2
    exit 1
fi

for line in "Icon=$app_id" "StartupWMClass=$wm_class" "Exec=potterinko"; do
    grep -qxF "$line" "$entry" || { echo "$entry lacks $line" >&2; exit 1; }
done
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    { echo "$metainfo does not launch $app_id.desktop" >&2; exit 1; }
