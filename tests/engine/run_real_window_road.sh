#!/bin/sh
# Plays the hub's road in the real client, in a window of a virtual X server, with clicks and
# keys made by the X server: the first start (agreement, fast start, entry), the world map under
# the HUD, a drag of the map and a city's output, a chat line of Chinese text with an emoji, a red
# envelope, a mail's attachment, a battle report watched to its result, a setting, and the quit.
# Pictures of the steps go to the output folder.
# Usage: tests/engine/run_real_window_road.sh [build folder] [output folder]
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build/asan}"
out="${2:-$build/real_window_road}"
if [ "${VT_ROAD_IN_X:-}" != 1 ]; then
  VT_ROAD_IN_X=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build" "$out"
fi

root="$here/../.."
road="real window road"
. "$root/tests/support/real_window.sh"
start_client
enter_game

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
click 842 545          # Take
wait_request 49 "$taken"
sleep 2
shot 11-taken
step="battle"
click 345 132          # the Battles page
sleep 3
shot 12-battles
click 842 545          # Replay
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
click 289 360          # Music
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
