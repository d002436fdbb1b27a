#!/usr/bin/env bash
# Installs, builds, and opens the panel on the switcher simulator:
# ./demo/ gets its own copy of the panel and a settings file whose port is the
# simulator's link /tmp/vmx0 (the panel reads mswdb.mdb and title.txt from its
# own folder). Closing the panel stops the simulator; the simulator's log is
# ./demo/sim.log.
#
#   bash scripts/demo.sh [--screenshot FILE]
#
# --screenshot FILE saves the screen 3 s after the panel started, then closes
# the panel (for a run under xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."

link=/tmp/vmx0
screenshot=
if [[ ${1:-} == --screenshot && -n ${2:-} ]]; then
  screenshot=$(realpath -m "$2")
elif [[ $# -gt 0 ]]; then
  echo "usage: bash scripts/demo.sh [--screenshot FILE]" >&2
  exit 2
fi

bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default

# Everything is built; the panel itself needs a display.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  cat >&2 <<'TEXT'
velmora demo: there is no display ($DISPLAY and $WAYLAND_DISPLAY are empty),
so the panel's window cannot open. Run the demo from a desktop session, or
under a virtual X server:

  xvfb-run -a -s '-screen 0 1024x768x24' bash scripts/demo.sh --screenshot /tmp/velmora-demo.png

TEXT
  exit 1
fi

rm -rf demo
mkdir demo
cp build/bin/velmora demo/
build/bin/velmora-initdb demo --port "$link"
printf '[title]\ncap=Velmora demo - switcher simulator on %s\n' "$link" > demo/title.txt

build/bin/velmora-sim --link "$link" --log > demo/sim.log 2>&1 &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [[ -L $link ]] && break
  sleep 0.1
done
[[ -L $link ]] || { echo "velmora demo: the simulator did not start, see demo/sim.log" >&2; exit 1; }
echo "switcher simulator on $link (log: demo/sim.log); close the panel to stop it"

if [[ -z $screenshot ]]; then
  (cd demo && ./velmora)
else
  (cd demo && exec ./velmora) &
  panel_pid=$!
  sleep 3
  mkdir -p "$(dirname "$screenshot")"
  import -window root "$screenshot"
  echo "screenshot: $screenshot"
  kill "$panel_pid"
  wait "$panel_pid" 2>/dev/null || true
fi
