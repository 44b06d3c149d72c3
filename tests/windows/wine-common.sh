# Shared by wine-prefix and run-under-wine (sourced, not run): where the
# cached prefix lives, the environment every Wine call gets, and an X
# server of our own.

windows_tests_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The prefix is made once and kept between builds and checkouts; a change
# of Wine or of the scripts that make it makes a new one (see wine-prefix).
wine_cache_dir() {
  echo "${POTTERINKO_WINE_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/potterinko-wine}"
}

# Debian 12 keeps the 64-bit loader out of PATH (its `wine` wrapper looks
# for the 32-bit one first and warns when it is missing).
find_wine() {
  if command -v wine64 >/dev/null 2>&1; then command -v wine64
  elif [ -x /usr/lib/wine/wine64 ]; then echo /usr/lib/wine/wine64
  elif command -v wine >/dev/null 2>&1; then command -v wine
  else return 1
  fi
}
find_wineserver() {
  if command -v wineserver >/dev/null 2>&1; then command -v wineserver
  elif [ -x /usr/lib/wine/wineserver64 ]; then echo /usr/lib/wine/wineserver64
  else return 1
  fi
}

# Everything Wine is started with. A C locale: the program converts code
# page 932 itself and must not lean on a Japanese ANSI code page. No Mono
# or Gecko prompt when a prefix is made; no menu entries or file types
# written into the host's home for the shortcuts an installer makes.
wine_environment() {
  local prefix=$1
  export WINEPREFIX=$prefix
  export WINEARCH=win64
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LC_ALL=C.UTF-8
  unset LANGUAGE
  # Wine 10 (Debian 13) aborts with "free(): invalid pointer" in a program
  # that lives a moment when TMPDIR is set; Wine keeps its own temporary
  # files in the prefix anyway.
  unset TMPDIR
  WINE=$(find_wine) || { echo "wine is not installed (scripts/setup windows)" >&2; return 1; }
  WINESERVER=$(find_wineserver) || { echo "wineserver is not installed (scripts/setup windows)" >&2; return 1; }
  export WINELOADER=${WINELOADER:-$WINE}
}

# Only the fonts the prefix's fontconfig file names reach Wine (see
# wine-prefix): without it Wine takes every font of the host.
use_prefix_fonts() {
  local cache
  cache=$(wine_cache_dir)
  export FONTCONFIG_FILE=$cache/fontconfig/fonts.conf
  # Brings the cache up to date should a font package have changed since;
  # Wine skips a folder whose cache is stale.
  fc-cache >/dev/null 2>&1 || true
}

# Starts Xvfb on a free display of its own choosing (-displayfd), which it
# writes once it accepts connections; a cookie only we hold guards it.
# Sets DISPLAY, XAUTHORITY and xvfb_pid; stop_xvfb ends it.
xvfb_pid=
start_xvfb() {
  local dir=$1 cookie
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  export XAUTHORITY=$dir/Xauthority
  : >"$XAUTHORITY"
  # A wildcard entry (family ffff, no address, no display number) is valid
  # for whatever display Xvfb picks.
  echo "ffff 0000 0000 0012 4d49542d4d414749432d434f4f4b49452d31 0010 $cookie" |
    xauth -q -f "$XAUTHORITY" nmerge -
  Xvfb -displayfd 3 -nolisten tcp -auth "$XAUTHORITY" -screen 0 1280x1024x24 \
    3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display=
  for _ in $(seq 100); do
    display=$(cat "$dir/display" 2>/dev/null || true)
    [ -n "$display" ] && [ -S "/tmp/.X11-unix/X$display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; xvfb_pid=; return 1
    fi
    sleep 0.1
  done
  [ -n "$display" ] && [ -S "/tmp/.X11-unix/X$display" ] || { echo "Xvfb made no display in 10 s" >&2; return 1; }
  export DISPLAY=:$display
}
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}

# Ends every process of the prefix and waits for its wineserver to go.
stop_wine() {
  [ -n "${WINEPREFIX:-}" ] && [ -n "${WINESERVER:-}" ] || return 0
  "$WINESERVER" -k 2>/dev/null || true
  timeout 20 "$WINESERVER" -w 2>/dev/null || true
}
