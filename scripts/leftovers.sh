# Sourced: fail_on_leftovers ends the script with a failure if any process
# other than the script itself still carries the mark PITAGORAS_TEST_RUN
# in its environment, and ends those processes.

# The ids of the processes that carry the mark, but for this shell.
marked_processes() {
  local entry pid
  for entry in /proc/[0-9]*; do
    pid=${entry#/proc/}
    ((pid == $$ || pid == BASHPID)) && continue
    if tr '\0' '\n' 2>/dev/null <"$entry/environ" |
      grep -qxF "PITAGORAS_TEST_RUN=$PITAGORAS_TEST_RUN"; then
      echo "$pid"
    fi
  done
}

fail_on_leftovers() {
  local left
  left=$(marked_processes)
  [[ -z $left ]] && return 0
  echo "test.sh: these processes that the tests started are still running:" >&2
  # shellcheck disable=SC2086
  ps -o pid,ppid,args -p "$(echo $left | tr ' ' ,)" >&2 || true
  # shellcheck disable=SC2086
  kill -KILL $left 2>/dev/null || true
  exit 1
}
