#!/usr/bin/env bash
# check-man-page.sh PREFIX: potterinko(6) is installed and renders with no
# warning from man or groff, in a plain and in a UTF-8 locale.
set -euo pipefail
page=$1/share/man/man6/potterinko.6
[ -f "$page" ] || { echo "missing: $page" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for locale in C C.UTF-8; do
    text=$(LC_ALL=$locale MANWIDTH=80 man --warnings=w -l "$page" 2>"$log")
    if [ -s "$log" ]; then
        echo "man warns in the $locale locale:" >&2
        cat "$log" >&2
        exit 1
    fi
    for section in NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT; do
        grep -qx "$section" <<<"$text" || { echo "no $section section in the $locale rendering" >&2; exit 1; }
    done
done
