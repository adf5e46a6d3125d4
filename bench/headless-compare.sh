#!/bin/sh
# Headless autoplay of two builds: the same play, and how fast.
#
#   bench/headless-compare.sh BEFORE_BIN AFTER_BIN [--rounds N] [--runs "10 80"]
#
# First the bot's summary (runs, landings, perfects, diamonds, frames...) for
# seeds 1 to 5 from both builds: they must be equal, a faster build plays the
# same game. Then, round by round and interleaved (so both see the same
# machine load), the whole process `--headless --autoplay --runs R
# --landings-per-run 10 --seed 3` for each R, timed from launch to exit.
# Prints the medians, game seconds (frames at 1/60 s) per wall second, and
# the ratio before / after. Each build keeps its sound bank in its own cache
# directory, made before the first timed run, so no run synthesises it.
set -eu

before=${1:?usage: headless-compare.sh BEFORE_BIN AFTER_BIN [--rounds N] [--runs "R ..."]}
after=${2:?usage: headless-compare.sh BEFORE_BIN AFTER_BIN [--rounds N] [--runs "R ..."]}
shift 2
rounds=7
runs="10 80"
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# play SIDE BIN RUNS SEED: prints the summary line
play() {
    XDG_CACHE_HOME="$work/cache-$1" "$2" --headless --data-dir "$(mktemp -d "$work/data.XXXXXX")" \
        --autoplay --runs "$3" --landings-per-run 10 --seed "$4" 2>/dev/null
}

differ=0
for seed in 1 2 3 4 5; do
    b=$(play before "$before" 10 "$seed")
    a=$(play after "$after" 10 "$seed")
    if [ "$a" = "$b" ]; then
        echo "seed $seed: same play $a"
    else
        echo "seed $seed: DIFFERS"
        echo "  before $b"
        echo "  after  $a"
        differ=1
    fi
done

# timed SIDE BIN RUNS: appends "SIDE RUNS seconds frames" to the results
timed() {
    t0=$(date +%s.%N)
    summary=$(play "$1" "$2" "$3" 3)
    t1=$(date +%s.%N)
    frames=$(echo "$summary" | sed -n 's/.*"frames":\([0-9]*\).*/\1/p')
    echo "$1 $3 $(echo "$t1 - $t0" | bc) $frames" >>"$work/results"
}

i=0
while [ "$i" -lt "$rounds" ]; do
    i=$((i + 1))
    for r in $runs; do
        timed before "$before" "$r"
        timed after "$after" "$r"
    done
done

median() {
    awk -v s="$1" -v r="$2" '$1 == s && $2 == r { print $3 }' "$work/results" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

echo "medians of $rounds interleaved rounds, whole process, seed 3:"
for r in $runs; do
    frames=$(awk -v r="$r" '$1 == "after" && $2 == r { print $4; exit }' "$work/results")
    tb=$(median before "$r")
    ta=$(median after "$r")
    printf '  --runs %s (%s frames): before %.3f s (%d game s per s), after %.3f s (%d game s per s), before / after %.2f\n' \
        "$r" "$frames" "$tb" "$(echo "$frames / 60 / $tb" | bc)" "$ta" "$(echo "$frames / 60 / $ta" | bc)" \
        "$(echo "scale=3; $tb / $ta" | bc)"
done
[ "$differ" = 0 ]
