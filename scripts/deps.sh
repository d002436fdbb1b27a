#!/bin/sh
# The includes between the program's rooms, one line a room, and a check that
# they run one way: each room includes only rooms listed after it below, so
# there is no circle, no tool reaches the main window (window/) and nothing
# reaches app/. Tests, bench and fuzz may reach any room and are left out.
set -eu
cd "$(dirname "$0")/.."

rooms="app ctl language remote grid scenes trafficlog channelnames window panel modal routing settings serial sim protocol"

# The rooms a room's files include, by the first folder of each include path.
included_by() {
    grep -rhoE '^#include "[a-z]+/' "$1" --include='*.cpp' --include='*.h' | sed 's/^#include "//; s#/$##' |
        sort -u | while read -r other; do
            case " $rooms " in *" $other "*) [ "$other" = "$1" ] || echo "$other" ;; esac
        done
}

status=0
later="$rooms"
for room in $rooms; do
    later=${later#"$room"}
    later=${later# }
    used=$(included_by "$room" | tr '\n' ' ')
    printf '%-13s -> %s\n' "$room/" "${used:-(none)}"
    for other in $used; do
        case " $later " in
        *" $other "*) ;;
        *) echo "  wrong way: $room/ includes $other/" >&2; status=1 ;;
        esac
    done
done

# The same, said file by file.
for room in $rooms; do
    case $room in app | window) continue ;; esac
    if grep -rlE '^#include "(window|app)/' "$room" >&2; then
        echo "  the files above reach window/ or app/" >&2
        status=1
    fi
done
exit $status
