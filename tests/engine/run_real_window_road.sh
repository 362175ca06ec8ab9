#!/bin/sh
# Plays the hub's road in the real client, in a window of a virtual X server, with clicks and
# keys made by the X server: the first start (agreement, fast start, entry), the world map under
# the HUD, a drag of the map and a city's output, a chat line of Chinese text with an emoji, a red
# envelope, a mail's attachment, a battle report watched to its result, a setting, and the quit. The scripted peer answers and notes what
# the client asked; each step waits for its request. Pictures of the steps go to the output
# folder. Usage: tests/engine/run_real_window_road.sh [build folder] [output folder]
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build/asan}"
out="${2:-$build/real_window_road}"
if [ "${VT_ROAD_IN_X:-}" != 1 ]; then
  VT_ROAD_IN_X=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build" "$out"
fi

root="$here/../.."
work="$(mktemp -d)"
mkdir -p "$out"
peer_pid=""
client_pid=""
cleanup() {
  if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; fi
  if [ -n "$peer_pid" ]; then kill "$peer_pid" 2>/dev/null || true; wait "$peer_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "real window road: $*" >&2
  echo "--- client" >&2; tail -20 "$work/client.log" >&2 || true
  echo "--- peer" >&2; tail -20 "$work/peer.err" >&2 || true
  shot failed
  cp "$work/peer.out" "$out/peer.out" 2>/dev/null || true
  exit 1
}

# A picture of the screen as the X server shows it.
shot() {
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/$1.png" 2>/dev/null || true
}

# Waits until the game server has received request $1 more than $2 times (default 0).
wait_request() {
  want=$(( ${2:-0} + 1 ))
  for _ in $(seq 1 200); do
    if [ "$(grep -c "^game request $1\$" "$work/peer.out" || true)" -ge "$want" ]; then return 0; fi
    sleep 0.1
  done
  fail "the game server never received request $1 (step: $step)"
}
requests() { grep -c "^game request $1\$" "$work/peer.out" || true; }

# A click at a point of the 1280 x 720 layout, as the player makes it.
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.5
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
  LSAN_OPTIONS="suppressions=$here/real_window.supp" \
  "$build/src/main/vtq-client" --settings "$work/peer.ini" --data-dir "$work/data" \
  >"$work/client.log" 2>&1 &
client_pid=$!
window=$(xdotool search --sync --name '^VT-Q$' | head -1)
[ -n "$window" ] || fail "the client's window did not open"

step="agreement"
sleep 6
shot 01-agreement
click 550 480          # Accept
sleep 4
step="fast start"
shot 02-login
click 538 428          # Fast start
sleep 4
step="entry"
shot 03-server
click 460 440          # Enter
wait_request 6
sleep 10
shot 04-world-map

drag() {
  xdotool mousemove --window "$window" "$1" 500 mousedown 1
  x="$1"
  for _ in 1 2 3 4 5; do x=$((x + $2 / 5)); xdotool mousemove --window "$window" "$x" 500; sleep 0.05; done
  xdotool mouseup 1
  sleep 1
}
step="collect a city's output"
collected=$(requests 87)
click 840 215          # Xuchang
wait_request 87 "$collected"
sleep 1
shot 05-collected
step="drag the map"
drag 800 -200
shot 06-dragged
drag 600 200

step="chat"
click 908 507          # Chat
sleep 3
click 280 584          # the input
xdotool type --delay 80 "曹操来了 "
click 556 584          # the emoji picker
sleep 1
shot 07-emoji
click 1048 518         # the smile
click 735 584          # Send
wait_request 63
sleep 2
shot 08-chat
step="red envelope"
click 916 584          # Grab
wait_request 205
sleep 2
shot 09-envelope
xdotool key Escape
sleep 2
xdotool key Escape
sleep 3

step="mail"
click 1012 507         # Mail
wait_request 49
sleep 2
click 550 132          # the System page
wait_request 49 1
sleep 4                # read after two seconds
shot 10-mail
taken=$(requests 49)
click 652 531          # Take
wait_request 49 "$taken"
sleep 2
shot 11-taken
step="battle"
click 345 132          # the Battles page
sleep 3
shot 12-battles
click 832 602          # Replay
wait_request 98
sleep 12
shot 13-battle
sleep 30
shot 14-result
click 890 634          # Leave: back to the world map
sleep 6
shot 15-left

step="settings"
click 908 617          # Settings
sleep 3
shot 16-settings
click 477 341          # Music
sleep 1
shot 17-music
xdotool key Escape
sleep 3


step="quit"
xdotool key Escape
sleep 3
shot 18-quit
click 640 583          # Exit the game, under the sign-out tips
for _ in $(seq 1 100); do
  kill -0 "$client_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$client_pid" 2>/dev/null; then fail "the client did not quit"; fi
wait "$client_pid" || fail "the client ended with a failure"
client_pid=""
wait_request 9
echo "real window road: played to the quit; pictures in $out"
