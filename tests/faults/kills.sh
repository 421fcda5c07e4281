#!/bin/bash
# SIGKILL at random points while the program saves again and again: whatever
# moment the kill hits, the settings file is one complete save (the original,
# A or B, which differ only in the current color), never a mix or a truncation.
# The kills must be seen landing inside a save (a temporary file left between
# its creation and the rename) and between saves of either color, or the run
# proved nothing: it goes on past KILLS, up to five times as many, until they have.

source "$(dirname "$0")/lib.sh"

KILLS=${KILLS:-100}
MAX_DELAY_MS=20
A=112233
B=445566

CONF=$SCRATCH/conf
mkdir "$CONF"
save_in "$CONF" 0000ff || fail "the first save exited with status $?"
cp "$CONF/Quelva" "$SCRATCH/original" || fail "the first save wrote no file"
expected_after "$SCRATCH/original" $A "$SCRATCH/a"
expected_after "$SCRATCH/original" $B "$SCRATCH/b"

# Which complete save the file is, or nothing when it is none of them.
which_save()
{
	local name
	for name in original a b; do
		cmp -s "$CONF/Quelva" "$SCRATCH/$name" && echo $name && return
	done
}

# Whether the kills so far have landed inside a save and after each color.
landed_everywhere()
{
	compgen -G "$CONF/.Quelva.*" >/dev/null && [ -n "${seen[a]:-}" ] && [ -n "${seen[b]:-}" ]
}

declare -A seen
# more_kills KILL : whether kill number KILL is still to come.
more_kills()
{
	[ "$1" -le "$KILLS" ] || { [ "$1" -le $((5 * KILLS)) ] && ! landed_everywhere; }
}

kill=1
while more_kills $kill; do
	coproc SAVER_RUN { XDG_CONFIG_HOME=$CONF exec "$SAVER" $A $B; }
	pid=$SAVER_RUN_PID
	# The first save is done once it says so; the kill lands somewhere after.
	read -r -t $SAVE_TIMEOUT -u "${SAVER_RUN[0]}" line
	[ "$line" = saving ] || {
		kill -KILL "$pid" 2>/dev/null
		fail "kill $kill: the saver never got to its loop"
	}
	sleep "0.0$(printf %02d $((RANDOM % (MAX_DELAY_MS + 1))))"
	kill -KILL "$pid"
	wait "$pid" 2>/dev/null

	[ -f "$CONF/Quelva" ] || fail "kill $kill: the settings file is gone"
	found=$(which_save)
	[ -n "$found" ] || {
		od -A d -t x1 "$CONF/Quelva" | head -20 >&2
		fail "kill $kill: the settings file is no complete save ($(stat -c %s "$CONF/Quelva") bytes)"
	}
	seen[$found]=$((${seen[$found]:-0} + 1))
	kill=$((kill + 1))
done

# A kill between creating and renaming the temporary file leaves it behind;
# nothing else may appear.
temporaries=0
while read -r name; do
	[[ "$name" == .Quelva.* ]] || fail "$name appeared in the settings directory"
	temporaries=$((temporaries + 1))
done < <(other_files "$CONF")
kills=$((kill - 1))
landed_everywhere || fail "in $kills kills none landed inside a save, or the file was never" \
	"A or never B: A ${seen[a]:-0}, B ${seen[b]:-0}, $temporaries temporary files"
note "$kills kills: file was A ${seen[a]:-0} times, B ${seen[b]:-0} times," \
	"the original ${seen[original]:-0} times; $temporaries temporary files left by kills"
