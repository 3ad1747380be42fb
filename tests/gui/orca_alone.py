"""Runs Orca's own launcher (/usr/bin/orca) with its command line, but
under another process name and blind to other Orcas: the launcher kills
or gives way to every process of this user named "orca", so two Orca
tests on one machine (or a test and the user's own screen reader) would
end each other."""

import sys

LAUNCHER = "/usr/bin/orca"

launcher = {"__name__": "orca_launcher"}
with open(LAUNCHER, encoding="utf-8") as source:
    exec(compile(source.read(), LAUNCHER, "exec"), launcher)
launcher["setProcessName"] = lambda name: None
launcher["otherOrcas"] = lambda: []
sys.argv[0] = LAUNCHER
sys.exit(launcher["main"]())
