# Sourced by tests that need a real X server: start_xvfb SCREEN (such as 1024x768x24) starts a
# private Xvfb, exports DISPLAY and leaves its process id in $xvfb for the caller to end.
start_xvfb() {
  if ! command -v Xvfb >/dev/null || ! command -v xwininfo >/dev/null; then
    echo "FAIL: Xvfb and xwininfo are needed" >&2
    exit 1
  fi
  DISPLAY=:$((90 + RANDOM % 800))
  export DISPLAY
  Xvfb "$DISPLAY" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
}
