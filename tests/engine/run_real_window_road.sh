#!/bin/sh
# Plays the hub's road in the real client, in a window of a virtual X server, with clicks and
# keys made by the X server: the first start (agreement, fast start, entry), the world map under
# the HUD, a drag of the map and a city's output, a chat line of Chinese text with an emoji, a red
# envelope, a mail's attachment, a battle report watched to its result, a setting, the generals,
# the army and the arena, and the quit; first a single dungeon under the HUD.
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
step="a single dungeon"
click 450 243          # Luoyang's name, which the opening view shows under the top bar
sleep 3
click 377 625          # Enter the city, on the page of Luoyang held by Guan Yu
wait_request 158
sleep 4
shot 05-dungeon        # the columns of the day's modes give way to the dungeon's map
xdotool key Escape     # back on the map, which stands where it opened
sleep 4
step="collect a city's output"
collected=$(requests 87)
click 680 279          # Xuchang's name, right of Luoyang in the opening view
wait_request 87 "$collected"
sleep 1
shot 06-collected       # with the notice of what the output brought
xdotool key Escape     # which closes
sleep 2
step="drag the map"
drag 800 -200
shot 07-dragged
drag 600 200

step="chat"
click 940 545          # Chat
sleep 3
click 280 584          # the input
# One character at a time: the X server's typing drops a character that follows another too soon.
for character in 曹 操 来 了; do xdotool type --delay 150 "$character"; sleep 0.5; done
click 556 584          # the emoji picker
sleep 1
shot 08-emoji
click 481 492          # the smile
click 735 584          # Send
wait_request 63
sleep 2
shot 09-chat
step="red envelope"
click 916 584          # Grab
wait_request 205
sleep 2
shot 10-envelope
# The back key closes the envelope, then the chat (the emoji picker closed with its pick).
xdotool key Escape
sleep 2
xdotool key Escape
sleep 3

step="mail"
click 1036 545         # Mail
wait_request 49
sleep 2
click 550 132          # the System page
wait_request 49 1
sleep 4                # read after two seconds
shot 11-mail
taken=$(requests 49)
click 842 545          # Take
wait_request 49 "$taken"
sleep 2
shot 12-taken
step="battle"
click 345 132          # the Battles page
sleep 3
shot 13-battles
click 842 545          # Replay
wait_request 98
sleep 12
shot 14-battle
sleep 30
shot 15-result
click 890 634          # Leave: back to the world map
sleep 6
shot 16-left

step="settings"
click 940 645          # Settings
sleep 3
shot 17-settings
click 289 360          # Music
sleep 1
shot 18-music
xdotool key Escape
sleep 3

# The main features of the foot bar and the arena of the contests' row: each opens its screen,
# which asks the game server for its data, and the back key leaves it for the map.
opens() {
  step="$1"
  asked=$(requests "$4")
  click "$2" "$3"
  wait_request "$4" "$asked"
  sleep 2
  shot "$5"
  xdotool key Escape
  sleep 3
}
opens generals 818 590 181 19-generals
opens army 722 590 168 20-army
opens arena 1028 168 80 21-arena

step="quit"
xdotool key Escape
sleep 3
shot 22-quit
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
