#!/usr/bin/env bash
# install.sh BUILD PREFIX... STAGING: installs the built game under each
# PREFIX, and under STAGING with DESTDIR and the prefix /usr, as a package
# build does. Each time every installed file must lie under the prefix.
set -euo pipefail
build=$1
shift
staging=${*: -1}
prefixes=("${@:1:$#-1}")

# Every file of the last install must lie under $1.
all_under() {
    local outside
    outside=$(grep -v -F -- "$1/" "$build/install_manifest.txt" || true)
    if [ -n "$outside" ]; then
        echo "installed outside $1:" >&2
        echo "$outside" >&2
        exit 1
    fi
    [ -s "$build/install_manifest.txt" ] || { echo "nothing installed" >&2; exit 1; }
}

for prefix in "${prefixes[@]}"; do
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    all_under "$prefix"
done
# The manifest names the files without DESTDIR; they must all be there.
rm -rf "$staging"
DESTDIR=$staging cmake --install "$build" --prefix /usr >/dev/null
all_under /usr
while read -r file; do
    [ -f "$staging$file" ] || { echo "not staged under DESTDIR: $file" >&2; exit 1; }
done <"$build/install_manifest.txt"
[ "$(ls -A "$staging")" = usr ] || { echo "staged outside usr/:" $(ls -A "$staging") >&2; exit 1; }
