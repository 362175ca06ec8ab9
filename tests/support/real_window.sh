# Shared steps of the roads played in the real client, in a window of a virtual X server, with
# clicks and keys made by the X server. A road script sets `road` (its name, for messages),
# `build`, `out` and `root`, sources this file, calls `start_client`, then plays its steps with
# `click`, `shot` and `wait_request`, and sets `step` as it goes so that a failure says where.
# The scripted peer notes each request the client makes; each step waits for its request.

work="$(mktemp -d)"
mkdir -p "$out"
peer_pid=""
client_pid=""
window=""
step="start"

cleanup() {
  if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; fi
  if [ -n "$peer_pid" ]; then kill "$peer_pid" 2>/dev/null || true; wait "$peer_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A picture of the screen as the X server shows it.
shot() {
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/$1.png" 2>/dev/null || true
}

fail() {
  echo "$road: $*" >&2
  echo "--- client" >&2; tail -20 "$work/client.log" >&2 || true
  echo "--- peer" >&2; tail -20 "$work/peer.err" >&2 || true
  shot failed
  cp "$work/peer.out" "$out/peer.out" 2>/dev/null || true
  exit 1
}

# How many times the game server has received request $1.
requests() { grep -c "^game request $1\$" "$work/peer.out" || true; }

# Waits until the game server has received request $1 more than $2 times (default 0).
wait_request() {
  want=$(( ${2:-0} + 1 ))
  for _ in $(seq 1 200); do
    if [ "$(requests "$1")" -ge "$want" ]; then return 0; fi
    sleep 0.1
  done
  fail "the game server never received request $1 (step: $step)"
}

# A click at a point of the 1280 x 720 layout, as the player makes it.
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.5
}

# Starts the scripted peer on the hub's scenarios and the client against it, and waits for the
# client's window.
start_client() {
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
  window=$(xdotool search --sync --name '^VT-Q$' | head -1)
  [ -n "$window" ] || fail "the client's window did not open"
}

# The first start as a new player makes it: the agreement, the fast start, the entry; ends on
# the world map under the HUD. Pictures 01 to 04 unless $1 is "quiet".
enter_game() {
  step="agreement"
  sleep 6
  [ "${1:-}" = quiet ] || shot 01-agreement
  click 550 452          # Accept
  sleep 4
  step="fast start"
  [ "${1:-}" = quiet ] || shot 02-login
  click 538 428          # Fast start
  sleep 4
  step="entry"
  [ "${1:-}" = quiet ] || shot 03-server
  click 460 440          # Enter
  wait_request 6
  sleep 5
  [ "${1:-}" = quiet ] || shot 04-world-map
  # A new lord is led to the quests: the guide's pointer marks the HUD's Quests (and presses it
  # for him after a few seconds), a word on the quests follows and Go on closes it; its end is
  # kept as the lord's guide progress. The back key then leaves the quests for the map.
  step="guide"
  click 62 400           # Quests, under the pointer
  for _ in $(seq 1 10); do
    sleep 2
    [ "$(requests 48)" -ge 1 ] && break
    click 690 653        # Go on, under the word on quests
  done
  wait_request 48
  xdotool key Escape
  sleep 5
}
