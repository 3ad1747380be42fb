#!/bin/sh
# Runs the openbox window manager on $DISPLAY as this process. Writes
# "ready" to standard output once openbox manages windows (it runs its
# start-up command only then); its own messages go to standard error.
exec 3>&1 >&2
exec openbox --startup "sh -c 'echo ready >/proc/$$/fd/3'"
