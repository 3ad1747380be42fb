"""Runs a test command so that nothing it starts outlives it: this process
adopts every orphan among the command's descendants (a child subreaper), so
that daemons that fork away from their parent (the buses that D-Bus
activates, the accessibility bus launcher and its bus) still end here.
When the command ends, what is left is asked to end, then killed. Exits
with the command's status.

    contained.py COMMAND [ARG ...]"""

import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
GRACE = 5  # seconds the leftovers have to end on SIGTERM


def children():
    """The processes whose parent is this one."""
    me, found = os.getpid(), []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                # The name in parentheses may hold spaces; the fields after it do not.
                fields = stat.read().rpartition(")")[2].split()
        except OSError:
            continue
        if int(fields[1]) == me:
            found.append(int(entry))
    return found


def reap():
    """Collects every ended child; True while some are still running."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return False
        if pid == 0:
            return True


def end_leftovers():
    deadline = time.monotonic() + GRACE
    signalled = set()
    while reap():
        kill = signal.SIGTERM if time.monotonic() < deadline else signal.SIGKILL
        for pid in children():
            if kill == signal.SIGKILL or pid not in signalled:
                signalled.add(pid)
                try:
                    os.kill(pid, kill)
                except ProcessLookupError:
                    pass
        time.sleep(0.05)


def main():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit("contained: prctl: %s" % os.strerror(ctypes.get_errno()))
    command = subprocess.Popen(sys.argv[1:])
    # CTest ends a test that runs too long with SIGTERM: pass it on.
    signal.signal(signal.SIGTERM, lambda *_: command.terminate())
    # Adopted processes are reaped as they end, not left as zombies while
    # the command runs: a program that waits for another to be gone (Orca
    # replacing an Orca) would wait for ever.
    while True:
        pid, status = os.waitpid(-1, 0)
        if pid == command.pid:
            break
    command.returncode = os.waitstatus_to_exitcode(status)
    end_leftovers()
    code = command.returncode
    sys.exit(code if code >= 0 else 128 - code)


if __name__ == "__main__":
    main()
