#!/bin/sh
# Runs the input tests that need a real X window (clicks made by the X server, window resizes)
# in a virtual X server. Usage: tests/engine/run_real_window_tests.sh [build folder]
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build/asan}"
exec xvfb-run -a -s "-screen 0 1920x1080x24" \
  env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  LSAN_OPTIONS="suppressions=$here/real_window.supp" \
  "$build/tests/engine/vt_engine_tests" --gtest_filter='RealWindow*'
