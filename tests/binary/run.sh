#!/usr/bin/env bash
# run.sh CASE SKYLOOM: checks the real program from outside, with folders of its own.
set -euo pipefail
check=$1
skyloom=$2

home=$(mktemp -d)
log=$home/log
trap 'kill -KILL $(jobs -p) 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export SDL_AUDIODRIVER=dummy
preferences=$XDG_DATA_HOME/skyloom/preferences.json

fail() {
    echo "$1" >&2
    cat "$log" >&2
    exit 1
}

wait_for_line() {
    local deadline=$((SECONDS + 120))
    while ((SECONDS < deadline)); do
        grep -q "$1" "$log" && return
        kill -0 "$app" 2>/dev/null || fail "the app ended before it logged: $1"
        sleep 0.1
    done
    fail "the app never logged: $1"
}

start() {
    : >"$log"
    "${1:-$skyloom}" --verbose >>"$log" 2>&1 &
    app=$!
    wait_for_line "The loading screen is gone"
}

expect_clean_exit() {
    wait "$app" || fail "the app ended with status $?"
    ! grep -q '^error: ' "$log" || fail "the app logged an error"
    [[ -s $preferences ]] || fail "the app did not save its state"
}

expect_refusal() {
    ! "$@" >"$log" 2>&1 || fail "the app reported success"
    [[ $(wc -l <"$log") == 1 ]] && grep -q '^skyloom: ' "$log" || fail "the app did not explain itself in one line"
}

# Under Xvfb, with a real pointer: searches by typing `text`, picks the first row, and waits for the app to log
# `line`. The pauses leave room for a machine busy with other tests.
open_from_search() {
    xdotool search --name '^Skyloom$' windowfocus --sync mousemove 38 682 sleep 0.5 click 1 sleep 5
    xdotool type --delay 250 "$1"
    xdotool sleep 4 mousemove 120 92 sleep 0.5 click 1
    wait_for_line "$2"
}

fly_to_the_station() {
    open_from_search "$1" "Satellite selected from search"
}

# Kills the app, and checks that the preferences it keeps still read.
kill_and_check() {
    kill -KILL "$app"
    wait "$app" 2>/dev/null || true
    python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$preferences" ||
        fail "the preferences were damaged by a kill"
}

case $check in
QuitsCleanlyOnSigterm)
    export SDL_VIDEODRIVER=offscreen
    start
    kill -TERM "$app"
    expect_clean_exit
    ;;
OpensAWindowAndTakesInput)
    [[ ${UNDER_XVFB:-} ]] || { rm -r "$home" && UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"; }
    export SDL_VIDEODRIVER=x11
    start
    window=$(xdotool search --name '^Skyloom$')
    # Task bars find the desktop entry by the class, and show the icon.
    xprop -id "$window" WM_CLASS | grep -q '"skyloom", "skyloom"' || fail "the window's class is not skyloom"
    # The icon's property is long: it goes to a file, since grep -q would cut xprop off with SIGPIPE, which pipefail
    # takes for a failure.
    xprop -id "$window" _NET_WM_ICON >"$home/icon" || fail "the window's icon cannot be read"
    grep -q 'Icon (128 x 128)' "$home/icon" || fail "the window has no icon"
    fly_to_the_station iss
    kill -TERM "$app"
    expect_clean_exit
    ;;
WorksInAGermanAndATurkishLocale)
    [[ ${UNDER_XVFB:-} ]] || { rm -r "$home" && UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"; }
    export SDL_VIDEODRIVER=x11
    for locale in de_DE.UTF-8 tr_TR.UTF-8; do
        locale -a | grep -qix "${locale/UTF-8/utf8}" || fail "$locale is not generated: run scripts/setup"
        # A Turkish capital I is not the capital of i, but the app's names are matched as English.
        LANG=$locale LC_ALL=$locale start
        fly_to_the_station ISS
        kill -TERM "$app"
        expect_clean_exit
        ! grep -q '[0-9],[0-9]' "$preferences" || fail "the numbers in $preferences were written with a decimal comma"
    done
    ;;
StartsAgainAfterBeingKilled)
    export SDL_VIDEODRIVER=offscreen
    start
    kill -TERM "$app"
    expect_clean_exit
    # What the user chose before: no sound.
    python3 -c 'import json, sys; p = json.load(open(sys.argv[1])); p["Sound"] = 0; json.dump(p, open(sys.argv[1], "w"))' \
        "$preferences"
    # Seeded, so that a failure can be repeated: from the first moments of the start-up to the scene.
    RANDOM=13
    for _ in 1 2 3 4 5 6; do
        : >"$log"
        "$skyloom" >>"$log" 2>&1 &
        app=$!
        sleep "$((RANDOM % 60 / 10)).$((RANDOM % 10))"
        kill -KILL "$app"
        wait "$app" 2>/dev/null || true
        python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$preferences" ||
            fail "the preferences were damaged by a kill"
    done
    start
    kill -TERM "$app"
    expect_clean_exit
    python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["Sound"] != 0)' "$preferences" ||
        fail "the preferences lost what was saved before the kills"
    ;;
StartsAgainAfterBeingKilledInAMovieOrAScene)
    [[ ${UNDER_XVFB:-} ]] || { rm -r "$home" && UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"; }
    export SDL_VIDEODRIVER=x11
    start
    kill -TERM "$app"
    expect_clean_exit
    python3 -c 'import json, sys; p = json.load(open(sys.argv[1])); p["Sound"] = 0; json.dump(p, open(sys.argv[1], "w"))' \
        "$preferences"
    # Seeded, so that a failure can be repeated: a while into the movie, just into the bundle's load, and a while
    # into the open scene.
    RANDOM=23
    for moment in "sizes|The movie Movie01 starts|40" "rover on Mars|Load file://|5" \
        "rover on Mars|ScenesManager - LoadComplete|30"; do
        IFS='|' read -r words line tenths <<<"$moment"
        start
        open_from_search "$words" "$line"
        sleep "$((RANDOM % tenths / 10)).$((RANDOM % 10))"
        kill_and_check
    done
    start
    # The app opens in the solar system, and neither the movie nor the scene comes back by itself.
    sleep 3
    ! grep -qE "The movie|Load file://" "$log" || fail "the app went back into what it was killed in"
    kill -TERM "$app"
    expect_clean_exit
    python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["Sound"] != 0)' "$preferences" ||
        fail "the preferences lost what was saved before the kills"
    ;;
WorksWithoutSound)
    [[ ${UNDER_XVFB:-} ]] || { rm -r "$home" && UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"; }
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none-such
    start
    grep -q "No sound" "$log" || fail "the app did not say that it has no sound"
    # Each tap asks for a click.
    fly_to_the_station iss
    kill -TERM "$app"
    expect_clean_exit
    ;;
InstallsAWorkingApp)
    # The build folder is laid out as an installation: bin/skyloom sits in it.
    prefix=$home/prefix
    cmake --install "$(dirname "$(dirname "$skyloom")")" --prefix "$prefix" >"$log" 2>&1 || fail "cmake --install failed"
    entry=$prefix/share/applications/skyloom.desktop
    desktop-file-validate "$entry" >"$log" 2>&1 || fail "the desktop entry is not valid"
    grep -qx "Exec=$(basename "$skyloom")" "$entry" || fail "the desktop entry does not start the installed program"
    grep -qx "Icon=skyloom" "$entry" && [[ -s $prefix/share/icons/hicolor/48x48/apps/skyloom.png ]] &&
        [[ -s $prefix/share/icons/hicolor/256x256/apps/skyloom.png ]] || fail "the desktop entry's icon is not installed"
    [[ ! -e $prefix/share/skyloom/server ]] || fail "the test server's tree was installed"
    export SDL_VIDEODRIVER=offscreen
    start "$prefix/bin/skyloom"
    kill -TERM "$app"
    expect_clean_exit
    ;;
RefusesToStartWithoutGraphics)
    expect_refusal env SDL_VIDEODRIVER=dummy "$skyloom"
    ;;
RefusesToStartWithoutItsData)
    mkdir "$home/bin"
    cp "$skyloom" "$home/bin/"
    expect_refusal env SDL_VIDEODRIVER=offscreen "$home/bin/skyloom"
    ;;
*)
    fail "there is no check $check"
    ;;
esac
