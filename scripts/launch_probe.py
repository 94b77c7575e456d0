#!/usr/bin/env python3
"""Launch to first presented frame, and resident memory, of any X program.

usage: launch_probe.py [--runs N] [--warmup N] [--settle S] [--vs 'OTHER COMMAND']
                       [--keep-output] -- COMMAND [ARG ...]

After a warm-up run (not counted), each run starts COMMAND and watches the X
server: the first drawing into a window of the run (an X DAMAGE report)
counts as its first presented frame, timed from just before the process was
started. With --settle S the program then runs S seconds more and its
resident memory is read (/proc/PID/status, and the part of it that is LLVM
and Mesa's driver from /proc/PID/smaps). Then it is ended (SIGTERM, SIGKILL
after 2 s). Prints every run and the medians. With --vs the two commands run
in turn, A B A B ..., and the ratio A/B of each pair is printed too, so a
comparison holds while the machine's speed drifts.

It times any program the same way, the game (`build/billiards`) as well as
other games, so their figures compare. It needs a display of its own (any new
window on it counts): one it starts itself with Xvfb (1920 x 1080 x 24) when
$DISPLAY is not set. The machine it runs on is the measuring condition:
quote medians of several runs.
Only libX11 and libXdamage (runtime libraries) are needed, through ctypes.
"""
import argparse
import ctypes
import ctypes.util
import os
import select
import shlex
import signal
import statistics
import subprocess
import sys
import time

CREATE_NOTIFY = 16
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
DAMAGE_REPORT_NON_EMPTY = 3
DAMAGE_NOTIFY = 0  # added to the extension's event base


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


def window_of(event):
    # XCreateWindowEvent and XMapEvent both hold the new window at this offset:
    # type, serial, send_event, display, parent/event, window.
    words = ctypes.cast(ctypes.byref(event), ctypes.POINTER(ctypes.c_ulong))
    return words[5]


class Display:
    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.d = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.d.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        self.d.XDamageCreate.restype = ctypes.c_ulong
        self.d.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.dpy = self.x.XOpenDisplay(None)
        if not self.dpy:
            sys.exit("launch_probe: cannot open the display")
        # A window that is gone before its damage is made is no error of ours.
        self._ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler(self._ignore)
        base, err = ctypes.c_int(), ctypes.c_int()
        if not self.d.XDamageQueryExtension(self.dpy, ctypes.byref(base), ctypes.byref(err)):
            sys.exit("launch_probe: the display has no DAMAGE extension")
        self.damage_event = base.value + DAMAGE_NOTIFY
        self.x.XSelectInput(self.dpy, self.x.XDefaultRootWindow(self.dpy), SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XSync(self.dpy, 0)
        self.fd = self.x.XConnectionNumber(self.dpy)

    def drain(self):
        event = XEvent()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, ctypes.byref(event))

    def wait_first_damage(self, proc, timeout):
        """Seconds from now until the first drawing in a new top-level window."""
        event = XEvent()
        watched = set()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and proc.poll() is None:
            if not self.x.XPending(self.dpy):
                select.select([self.fd], [], [], 0.005)
                continue
            self.x.XNextEvent(self.dpy, ctypes.byref(event))
            if event.type in (CREATE_NOTIFY, MAP_NOTIFY):
                w = window_of(event)
                if w not in watched:
                    watched.add(w)
                    self.d.XDamageCreate(self.dpy, w, DAMAGE_REPORT_NON_EMPTY)
                    self.x.XSync(self.dpy, 0)
            elif event.type == self.damage_event:
                return time.monotonic()
        return None


def memory(pid):
    """Resident KiB in all, and of it the pages of LLVM and Mesa's driver."""
    rss = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    driver, name = 0, ""
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            fields = line.split()
            if fields and "-" in fields[0] and not fields[0].endswith(":"):
                name = fields[-1] if len(fields) >= 6 else ""
            elif fields and fields[0] == "Rss:" and ("LLVM" in name or "dri" in name or "gallium" in name):
                driver += int(fields[1])
    return rss, driver


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    os.environ["DISPLAY"] = ":" + number
    return xvfb


def end(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(2)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def run_once(display, command, args, out):
    """(first frame ms or None, resident MiB or None, driver MiB or None)."""
    display.drain()
    t0 = time.monotonic()
    proc = subprocess.Popen(command, stdout=out, stderr=out)
    t1 = display.wait_first_damage(proc, args.timeout)
    first = rss = driver = None
    if t1 is not None:
        first = (t1 - t0) * 1000
        if args.settle > 0 and proc.poll() is None:
            time.sleep(args.settle)
            rss, driver = (v / 1024 for v in memory(proc.pid))
    end(proc)
    return first, rss, driver


def describe(first, rss, driver):
    if first is None:
        return "no frame"
    line = f"first frame {first:.1f} ms"
    if rss is not None:
        line += f", resident {rss:.1f} MiB (LLVM and driver {driver:.1f} MiB)"
    return line


def summary(name, results, settle):
    firsts = [r[0] for r in results if r[0] is not None]
    rsses = [r[1] for r in results if r[1] is not None]
    drivers = [r[2] for r in results if r[2] is not None]
    if firsts:
        print(f"{name}median of {len(firsts)}: first frame {statistics.median(firsts):.1f} ms"
              f" (min {min(firsts):.1f}, max {max(firsts):.1f})")
    if rsses:
        print(f"{name}median resident {statistics.median(rsses):.1f} MiB after {settle:g} s"
              f" (LLVM and driver {statistics.median(drivers):.1f} MiB)")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--warmup", type=int, default=1, help="runs of each command first, not counted")
    ap.add_argument("--settle", type=float, default=0.0, help="seconds after the first frame, then read memory")
    ap.add_argument("--timeout", type=float, default=20.0)
    ap.add_argument("--vs", help="a second command, one string split as a shell splits words, run in turn")
    ap.add_argument("--keep-output", action="store_true", help="let the program print to this terminal")
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        ap.error("no command")
    other = shlex.split(args.vs) if args.vs else None
    xvfb = start_xvfb() if not os.environ.get("DISPLAY") else None
    out = None if args.keep_output else subprocess.DEVNULL
    try:
        display = Display()
        for _ in range(args.warmup):
            run_once(display, command, args, out)
            if other:
                run_once(display, other, args, out)
        a, b = [], []
        for run in range(args.runs):
            a.append(run_once(display, command, args, out))
            line = f"run {run + 1}: {'A ' if other else ''}{describe(*a[-1])}"
            if other:
                b.append(run_once(display, other, args, out))
                line += f"; B {describe(*b[-1])}"
                if a[-1][0] is not None and b[-1][0] is not None:
                    line += f"; A/B {a[-1][0] / b[-1][0]:.2f}"
            print(line, flush=True)
        summary("A " if other else "", a, args.settle)
        if other:
            summary("B ", b, args.settle)
            ratios = [x[0] / y[0] for x, y in zip(a, b) if x[0] is not None and y[0] is not None]
            if ratios:
                print(f"A/B first frame, median of {len(ratios)} pairs: {statistics.median(ratios):.2f}")
    finally:
        if xvfb:
            end(xvfb)


if __name__ == "__main__":
    main()
