#!/bin/sh
# Plays the bag's road in the real client, in a window of a virtual X server, with clicks made
# by the X server: the HUD's Bag, two jade discs used, a stack of red gems sold after the
# confirmation, the smithy opened from the bag, an item bought and the automatic refresh run until
# the purple comes. Pictures of the steps go to the output folder.
# Usage: tests/features/bag/run_bag_window_road.sh [build folder] [output folder]
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../../.."
build="${1:-build/asan}"
out="${2:-$build/bag_window_road}"
if [ "${VT_ROAD_IN_X:-}" != 1 ]; then
  VT_ROAD_IN_X=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build" "$out"
fi
road="bag window road"
. "$root/tests/support/real_window.sh"
start_client
enter_game quiet
shot 01-map
step="bag"
click 626 590          # the HUD's Bag
sleep 4
shot 02-bag
step="use two"
used=$(requests 12)
click 497 172          # the jade discs (15), drawn second as a usable stack
sleep 3
click 648 497          # +
click 815 574          # Use
wait_request 12 "$used"
sleep 2
shot 03-used
step="sell"
sold=$(requests 12)
click 497 292          # the red gems
sleep 3
click 635 574          # Sell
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
click 1033 609         # + : the next quality
sleep 1
click 1033 609         # and the next: purple
sleep 1
click 845 609          # Refresh until purple
wait_request 171 $((shops + 3))
sleep 4
shot 07-found
[ "$(requests 171)" -eq $((shops + 4)) ] || fail "not one refresh per pause until the purple"
echo "bag window road: passed; pictures in $out"
