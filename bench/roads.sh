# The main road of each mode, played headless by the benchmarks that measure
# the game as a player uses it (bench/frame-stats, bench/peak-memory).
# Sourced, not run. The caller sets: root (the source tree), work (a scratch
# folder), assets (the packaged assets), devserver (the development server),
# and removes work at exit after calling road_stop_server.
#
# The roads are the scripts that already play them:
#   main-menu      tests/e2e/scripts/reach-main-menu.txt (a first start to
#                  the main menu)
#   single-player  tests/screens/singleplayer.txt (to the result, the
#                  all-five and level-up celebrations, the next question)
#   survey         tests/screens/survey.txt
#   pass-and-play  tests/screens/passandplay.txt
#   online         tests/e2e/scripts/online-{c-random,a-starts,b-answers,
#                  a-continues}.txt, three people against one development
#                  server (tools/devserver), one run after another as the
#                  online end-to-end test plays them
# Their taps and drags are in 480x320 stage pixels (the screen scripts add
# one for each size they are shot at): each is scaled by the game's scale
# factor for the size; one that lands outside the stage does nothing.

server=""
server_pid=""

# A script with its taps and drags scaled from 480x320 to WxH; with a third
# argument "no-shots", without its shots (a run that measures the game, not
# the pictures written for people).
road_scaled() {  # script size [no-shots] -> scaled script file
    local file="$work/$(basename "$1" .txt)-$2${3:+-$3}.txt"
    awk -v size="$2" -v noshots="${3:-}" '
        BEGIN { split(size, wh, "x"); s = wh[1] / 480; if (wh[2] / 320 < s) s = wh[2] / 320 }
        function px(v) { return int(v * s + 0.5) }
        $1 == "tap" && NF == 3 { print "tap", px($2), px($3); next }
        $1 == "drag" && NF == 6 { print "drag", px($2), px($3), px($4), px($5), $6; next }
        $1 == "shot" && noshots == "no-shots" { next }
        { print }' "$1" >"$file"
    echo "$file"
}

road_start_server() {  # DATA -> sets server, server_pid
    [ -x "$devserver" ] || { echo "no development server at $devserver" >&2; exit 1; }
    mkdir -p "$1"
    # The online scripts' three people; only Robin and Mara are friends, so
    # Theo's match goes to a random opponent.
    cat >"$1/identities.json" <<'CAST'
[{"id": "100001", "first_name": "Robin", "last_name": "Vale", "installed": true},
 {"id": "100002", "first_name": "Mara", "last_name": "Holt", "installed": true},
 {"id": "100003", "first_name": "Theo", "last_name": "Brandt", "installed": true}]
CAST
    echo '[["100001", "100002"]]' >"$1/friendships.json"
    "$devserver" --port 0 --content "$assets/db/main.db" --data "$1" >"$1/out.log" 2>&1 &
    server_pid=$!
    local port=""
    for _ in $(seq 100); do
        port="$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$1/out.log")"
        [ -n "$port" ] && break
        sleep 0.1
    done
    [ -n "$port" ] || { echo "the development server did not start" >&2; cat "$1/out.log" >&2; exit 1; }
    server="http://127.0.0.1:$port"
}

road_stop_server() {
    [ -n "$server_pid" ] || return 0
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
    server=""
}

# road_play MODE SIZE DPI RUN DATA: plays the mode's road, each of its runs
# as `RUN MODE SIZE DPI SCRIPT DATA-FOLDER [ENV...]` (the online runs with
# $server set); DATA names the run's data folders.
road_play() {
    local mode="$1" size="$2" dpi="$3" run="$4" data="$5"
    case "$mode" in
        main-menu) "$run" "$mode" "$size" "$dpi" "$root/tests/e2e/scripts/reach-main-menu.txt" "$data" ;;
        single-player) "$run" "$mode" "$size" "$dpi" "$root/tests/screens/singleplayer.txt" "$data" ;;
        survey) "$run" "$mode" "$size" "$dpi" "$root/tests/screens/survey.txt" "$data" ;;
        pass-and-play) "$run" "$mode" "$size" "$dpi" "$root/tests/screens/passandplay.txt" "$data" ;;
        online)
            # Theo (100003) waits for a random opponent, Robin (100001) gets
            # him and starts a match with Mara (100002), Mara answers, Robin
            # plays on: the development social backend's people.
            road_start_server "$data-server"
            local r who
            for r in c-random:100003 a-starts:100001 b-answers:100002 a-continues:100001; do
                who="${r#*:}"
                "$run" "$mode" "$size" "$dpi" "$root/tests/e2e/scripts/online-${r%%:*}.txt" "$data-$who" \
                    ZT_SETTING_SOCIALBACKEND=dev ZT_SETTING_DEVIDENTITY="$who"
            done
            road_stop_server
            ;;
        *) echo "unknown mode $mode" >&2; exit 2 ;;
    esac
}
