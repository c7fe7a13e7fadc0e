# Sourced by the scripts: a step prints one line on the terminal and writes the full output of its
# command to a log file, which it names (with the last lines of it) when the command fails.
#   step <log file> <what it does> <command...>
# Returns the command's exit status, so that a script under `set -e` stops at a failed step.

step() {
    local log="$1" what="$2"
    shift 2
    mkdir -p "$(dirname "$log")"
    printf '%s ... ' "$what"
    local start=$SECONDS status=0
    "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
        printf 'done (%s s)\n' "$((SECONDS - start))"
        return 0
    fi
    printf 'FAILED\n'
    {
        echo "The full output is in $log; its last lines:"
        tail -n 25 "$log" | sed 's/^/    /'
    } >&2
    return "$status"
}
