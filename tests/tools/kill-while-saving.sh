#!/usr/bin/env bash
# Kills a game with SIGKILL, again and again at random moments, as it saves and rides or as it clears its save slot
# and starts a new game, and checks each time that the next start finds its last save or the one before with every
# clone, or a slot wholly cleared.
# Usage: kill-while-saving.sh DRIVE [KILLS] [SEED] [KEPT]: tests run a few dozen kills, and 200 try it harder. Each
# round keeps the game's output, its log and its data folder until the round has passed; a failed round's are moved to
# KEPT (by default "kill-while-saving.failed" in the present folder) and the end of its log is shown.
set -euo pipefail
drive=$1 kills=${2:-5} seed=${3:-$(date +%s)} kept=${4:-$PWD/kill-while-saving.failed} root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
echo "seed $seed"
# Keeps what the round left, says where, and shows the end of the game's log and what the check said.
fail() {
    local round=$1 reason=$2 keep="$kept/seed-$seed-round-$1"
    rm -rf "$keep"
    mkdir -p "$keep"
    mv "$root/$round" "$keep/data"
    for each in out err check; do if [ -e "$root/$round.$each" ]; then mv "$root/$round.$each" "$keep/$each"; fi; done
    {
        echo "$reason (seed $seed, round $round), kept in $keep:"
        tail -n 40 "$keep/err"
        cat "$keep/out"
        if [ -e "$keep/check" ]; then cat "$keep/check"; fi
        if [ -e "$keep/data/journal.txt" ]; then cat "$keep/data/journal.txt"; fi
    } >&2
    exit 1
}
RANDOM=$seed
# A random number below this, as $drawn. Drawn in this shell alone: a subshell's RANDOM is seeded afresh, and the seed
# would no longer give the same rounds again.
draw() { drawn=$(((RANDOM * 32768 + RANDOM) % $1)); }
seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

# Where the system allows it, a tracer kills the game at one of the calls that put a save on disk.
choices=4
if strace -o /dev/null true 2>/dev/null; then choices=6; fi
declare -A moments
during=0 clears=0
for kill in $(seq "$kills"); do
    data="$root/$kill"
    mkfifo "$data.log"
    # A third of the rounds clear the save slot and start new games, which save for the first time.
    loop=save-loop saves=$((1 + RANDOM % 12)) events=$((1 + RANDOM % 3)) anytime=6000 late=20
    if ((RANDOM % 3 == 0)); then
        loop=clear-loop saves=$((1 + RANDOM % 6)) events=$((1 + RANDOM % 2)) anytime=15000 late=30
        clears=$((clears + 1))
    fi
    moment=$((RANDOM % choices)) tracer=()
    # Each round draws the same numbers, whichever it uses.
    draw 40; when=$((1 + drawn)); draw $anytime; anytime=$(seconds $((300 + drawn))); draw 400; soon=$(seconds $drawn)
    draw 300000; spin=$drawn; draw 6000; ride=$(seconds $drawn); draw 2500; clear=$(seconds $drawn)
    # The tracer's kills, the more precise, are a third of them.
    if ((moment >= 4)); then
        moment=4
        # Only the game's own writes sync and rename, not the data folder's preparing, which is no part of it.
        calls=(fsync rename)
        tracer=(strace -f -o /dev/null -e trace=fsync,rename
            -e "inject=${calls[RANDOM % 2]}:signal=KILL:when=$when")
    fi
    # Started from a shell of its own, which says nothing of the kill and keeps the game's exit status.
    (
        "${tracer[@]}" "$drive" $loop --data "$data" --verbose >"$data.out" 2>"$data.log" &
        echo $! >"$data.pid"
        wait $! && echo 0 >"$data.status" || echo $? >"$data.status"
    ) 2>/dev/null &
    until [ -s "$data.pid" ]; do sleep 0.01; done
    game=$(<"$data.pid")
    # Should the tracer's call not come, or the loop stall, the kill comes at the latest from here.
    ( sleep $late; touch "$data.late"; pkill -KILL -P $game; kill -KILL $game ) 2>/dev/null &
    guard=$!
    case $moment in
    0) ( sleep $anytime; kill -KILL $game 2>/dev/null ) & ;;
    # Soon after the player asks for a save or walks to the lift, which saves before it leaves.
    1) ( until [ "$(grep -c saving "$data.out")" -ge "$saves" ] || ! kill -0 $game 2>/dev/null; do sleep 0.01; done
         sleep $soon; kill -KILL $game 2>/dev/null ) & ;;
    esac
    # Reads to the end, or the game could block on its log, and keeps it. Inside a save, the kill comes up to some
    # milliseconds on; in a ride, at any moment of the lift's sinking, the rooms' swap or the new room's rising; in a
    # clear, as the slot is renamed aside and removed, or as the new game begins.
    if ((moment == 3)) && [ $loop = clear-loop ]; then moment=5; fi
    awk -v copy="$data.err" -v game=$game -v saves=$((moment == 2 ? saves : -1)) -v spin=$spin \
        -v rides=$((moment == 3 ? events : -1)) -v clears=$((moment == 5 ? events : -1)) \
        -v ride=$ride -v clear=$clear '
        function killAfter(delay) { system("(sleep " delay "; kill -KILL " game ") >/dev/null 2>&1 &") }
        /\(SaveManager\) Saving the game/ && --saves == 0 { for (i = 0; i < spin; ++i); system("kill -KILL " game) }
        /\(PlatformManager\) Changing platforms to/ && --rides == 0 { killAfter(ride) }
        /\(Survival\) Clearing the save slot/ && --clears == 0 { killAfter(clear) }
        { print > copy; fflush(copy) }
    ' <"$data.log"
    kill $guard 2>/dev/null || true
    wait
    status=$(<"$data.status")
    if [ -e "$data.late" ]; then moment=0; fi
    if ((status != 128 + 9)); then fail $kill "The game stopped with $status before it was killed"; fi
    moments[$moment]=$((${moments[$moment]:-0} + 1))
    if [ -n "$(find "$data" -name '*.tmp')" ]; then during=$((during + 1)); fi
    if ! "$drive" save-check --data "$data" >"$data.check" 2>&1; then
        fail $kill "After $(grep -c saving "$data.out") saves, the game did not start again as saved"
    fi
    rm -rf "$data" "$data".*
done
echo "$kills kills survived, $clears of them in games that clear their slot and start anew: ${moments[0]:-0} at any" \
    "moment, ${moments[1]:-0} soon after a save was asked for, ${moments[2]:-0} inside a save, ${moments[3]:-0} in a" \
    "ride, ${moments[5]:-0} in a clear, ${moments[4]:-0} at a call that writes one; $during while a file was half" \
    "written"
