#!/bin/sh
# Plays the bag's road in the real client, in a window of a virtual X server (display :48 unless
# VT_DISPLAY says another), with clicks made by the X server: the HUD's Bag, two jade discs used,
# a stack of red gems sold after the confirmation, the smithy opened from the bag, an item bought
# and the automatic refresh run until the purple comes. Each step waits for its request at the
# scripted peer; pictures of the steps go to the output folder.
# Usage: tests/features/bag/run_bag_window_road.sh [build folder] [output folder]
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../../.."
build="${1:-build/asan}"
out="${2:-$build/bag_window_road}"
display="${VT_DISPLAY:-:48}"
work="$(mktemp -d)"
mkdir -p "$out"
xvfb_pid=""
peer_pid=""
client_pid=""
cleanup() {
  if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; fi
  if [ -n "$peer_pid" ]; then kill "$peer_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x720x24 >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
sleep 2

shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/$1.png" 2>/dev/null || true; }
fail() {
  echo "bag window road: $*" >&2
  tail -20 "$work/client.log" >&2 || true
  shot failed
  exit 1
}
requests() { grep -c "^game request $1\$" "$work/peer.out" || true; }
wait_request() {
  want=$(( $2 + 1 ))
  for _ in $(seq 1 200); do
    [ "$(requests "$1")" -ge "$want" ] && return 0
    sleep 0.1
  done
  fail "the game server never received request $1 (step: $step)"
}
click() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.6
}

"$build/tools/peer/vt_peer" --login "$root/content/peer/first_start_login.json" \
  --game "$root/content/peer/hub.json" --log-requests 1 >"$work/peer.out" 2>"$work/peer.err" &
peer_pid=$!
for _ in $(seq 1 100); do
  grep -q '^http ' "$work/peer.out" 2>/dev/null && break
  sleep 0.1
done
login_port=$(sed -n 's/^login //p' "$work/peer.out")
http_port=$(sed -n 's/^http //p' "$work/peer.out")
[ -n "$login_port" ] && [ -n "$http_port" ] || fail "the scripted peer did not start"
cat >"$work/peer.ini" <<SETTINGS
loginServer = 127.0.0.1:$login_port
httpServer = http://127.0.0.1:$http_port
digestSalt = vTq#2x9K
width = 1280
height = 720
SETTINGS
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  LSAN_OPTIONS="suppressions=$root/tests/engine/real_window.supp" \
  "$build/src/main/vtq-client" --settings "$work/peer.ini" --data-dir "$work/data" \
  >"$work/client.log" 2>&1 &
client_pid=$!

step="entry"
sleep 8
click 550 480          # Accept
sleep 4
click 538 428          # Fast start
sleep 4
click 460 440          # Enter
wait_request 6 0
sleep 12
shot 01-map
step="bag"
click 488 600          # the HUD's Bag
sleep 4
shot 02-bag
step="use two"
used=$(requests 12)
click 1097 172         # the jade discs (15)
sleep 3
click 648 408          # +
click 730 486          # Use
wait_request 12 "$used"
sleep 2
shot 03-used
step="sell"
sold=$(requests 12)
click 377 292          # the red gems
sleep 3
click 550 486          # Sell
sleep 2
[ "$(requests 12)" -eq "$sold" ] || fail "the sale went out before the confirmation"
shot 04-confirm
click 550 409          # Confirm
wait_request 12 "$sold"
sleep 2
shot 05-sold
step="smithy"
shops=$(requests 171)
click 826 637          # Smithy
wait_request 171 "$shops"
sleep 3
click 427 309          # Buy the first item
wait_request 171 $((shops + 1))
sleep 2
shot 06-bought
click 964 609          # the next quality
sleep 1
click 964 609          # and the next: purple
sleep 1
click 775 609          # Refresh until purple
wait_request 171 $((shops + 3))
sleep 4
shot 07-found
[ "$(requests 171)" -eq $((shops + 4)) ] || fail "not one refresh per pause until the purple"
echo "bag window road: passed; pictures in $out"
