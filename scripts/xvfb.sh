# Sourced by the scripts that need a display of their own.
# start_xvfb [OPTION...] starts Xvfb on a free display, exports DISPLAY and
# sets XVFB_PID. Xvfb picks the display itself and names it once it takes
# connections: lock files alone cannot tell, since a display of another
# file-system root on this machine holds its abstract socket without a lock
# file here. It never resets: a reset, when the last client leaves, would
# drop one that is still connecting, and the root window's properties.
start_xvfb() {
  local number
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3>"$number" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [[ -s $number ]] && break; sleep 0.1; done
  if [[ ! -s $number ]]; then
    rm -f "$number"
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=:$(<"$number")
  rm -f "$number"
}
