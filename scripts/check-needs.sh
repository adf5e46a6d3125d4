#!/bin/sh
# The game's to-dos: every "// needs Class::member" note names a piece of the
# game that is not built yet. Lists them, and names the notes whose class now
# exists and declares that member: the note goes, and the call it stands for
# is made, with the feature. --strict fails on such a note.
set -eu
cd "$(dirname "$0")/.."
stale=0
notes=$(grep -rnoE '// needs [A-Z][A-Za-z0-9]*::[A-Za-z_][A-Za-z0-9_]*' src || true)
echo "$notes" | while IFS= read -r note; do
    [ -n "$note" ] || continue
    where=${note%%:// needs *}
    ref=${note##*// needs }
    class=${ref%%::*}
    member=${ref##*::}
    header=$(find src -name "$class.h" | head -n 1)
    if [ -n "$header" ] && grep -qw "$member" "$header"; then
        echo "check-needs: $where: $class::$member exists now ($header): make the call, drop the note" >&2
        echo stale
    else
        echo "to-do $where: $class::$member"
    fi
done >"${TMPDIR:-/tmp}/check-needs.$$"
grep -v '^stale$' "${TMPDIR:-/tmp}/check-needs.$$" || true
if grep -q '^stale$' "${TMPDIR:-/tmp}/check-needs.$$"; then stale=1; fi
rm -f "${TMPDIR:-/tmp}/check-needs.$$"
if [ "${1:-}" = "--strict" ]; then exit $stale; fi
