#!/usr/bin/env python3
"""Checks the desktop drive run's world trace (tick,subject,field,value rows, only changes written).

    drive_window_run.py CSV --player NAME --car NAME [--enter T --drive T0 T1 --turn T0 T1
                        --brake T0 T1 --leave T] --walk T0 T1 --tilt T0 T1

Ticks are those of the key and mouse lines: the click on the enter button, W held in the car, A
held, S held, the click on the leave button, W held on foot and Z held with the mouse right of
the centre. Without --enter only the walk and the tilt are checked. Prints one line per failed check and exits 1 when any failed, else prints "ok".
"""
import argparse
import csv
import math
import sys


def read(path):
    """Per subject the state at every tick it has a row, values carried forward; and the events."""
    rows = {}
    events = []
    with open(path, newline="") as f:
        reader = csv.reader(f)
        next(reader, None)
        for row in reader:
            if len(row) != 4:
                continue
            tick, subject, field, value = int(row[0]), row[1], row[2], row[3]
            if subject == "event":
                events.append((tick, field, value))
                continue
            rows.setdefault(subject, {}).setdefault(tick, []).append((field, value))
    states = {}
    for subject, ticks in rows.items():
        state = {}
        out = []
        for tick in sorted(ticks):
            for field, value in ticks[tick]:
                state[field] = value
            out.append((tick, dict(state)))
        states[subject] = out
    return states, events


def at(trace, tick):
    """The state in force at the tick (the last row at or before it)."""
    found = {}
    for t, s in trace:
        if t > tick:
            break
        found = s
    return found


def number(state, field, default=float("nan")):
    try:
        return float(state.get(field, default))
    except ValueError:
        return default


def first_tick(trace, start, test):
    return next((t for t, s in trace if t >= start and test(s)), None)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("csv")
    p.add_argument("--player", required=True)
    p.add_argument("--car", required=True)
    for name in ("enter", "leave"):
        p.add_argument("--" + name, type=int)
    for name in ("drive", "turn", "brake"):
        p.add_argument("--" + name, type=int, nargs=2)
    for name in ("walk", "tilt"):
        p.add_argument("--" + name, type=int, nargs=2, required=True)
    a = p.parse_args()
    failures = []
    fail = failures.append
    states, events = read(a.csv)
    player = states.get("player", [])
    body = states.get(a.player, [])
    car = states.get(a.car, [])
    if not player or not body or not car:
        fail("no rows for the player, %s or %s" % (a.player, a.car))
        print("\n".join(failures))
        return 1
    if a.enter is not None:
        check_vehicle(a, player, car, states, fail)
    elif at(player, a.walk[0]).get("input") != "0":
        fail("the input mode is %s on foot, not 0" % at(player, a.walk[0]).get("input"))
    check_walk(a, player, body, events, fail)
    print("\n".join(failures) if failures else "ok")
    return 1 if failures else 0


def check_vehicle(a, player, car, states, fail):
    # The click on the enter button seats him: the car's controls and the driving mode.
    seated = first_tick(player, a.enter, lambda s: s.get("handler") == "1")
    if seated is None or seated >= a.drive[0]:
        fail("the click on the enter button at %d does not seat him before W (tick %s)" % (a.enter, seated))
    elif at(player, a.drive[0]).get("input") != "3":
        fail("the input mode is %s in the car, not 3 (Driving)" % at(player, a.drive[0]).get("input"))

    # W drives: kmh rises and the car moves east.
    start, end = at(car, a.drive[0]), at(car, a.drive[1])
    if not number(end, "kmh") > number(start, "kmh") + 5:
        fail("W does not drive: kmh %s -> %s" % (start.get("kmh"), end.get("kmh")))
    if not number(end, "x") > number(start, "x") + 100:
        fail("W does not move the car east: x %s -> %s" % (start.get("x"), end.get("x")))

    # A turns it.
    h0, h1 = number(at(car, a.turn[0]), "heading"), number(at(car, a.turn[1] + 20), "heading")
    if not abs((h1 - h0 + 180.0) % 360.0 - 180.0) > 1.0:
        fail("A does not turn the car: heading %.2f -> %.2f" % (h0, h1))

    # S brakes it below 18 km/h.
    if not number(at(car, a.brake[1]), "kmh") < 18:
        fail("S does not brake the car below 18 km/h: %s" % at(car, a.brake[1]).get("kmh"))

    # The click on the leave button gets him out: controls and camera on foot, the default mode.
    out = first_tick(player, a.leave, lambda s: s.get("handler") == "0")
    if out is None or out >= a.walk[0]:
        fail("the click on the leave button at %d does not get him out before W (tick %s)" % (a.leave, out))
    elif at(player, a.walk[0]).get("input") != "0":
        fail("the input mode is %s on foot, not 0" % at(player, a.walk[0]).get("input"))
    camera = at(states.get("camera", []), a.walk[0])
    if camera.get("mode") != "0":
        fail("the camera is in mode %s on foot, not 0" % camera.get("mode"))


def check_walk(a, player, body, events, fail):
    # W walks him: the stick at 0.6, his position moving along his heading (0 facing south).
    stick = at(player, a.walk[0] + 5).get("stick", "")
    parts = stick.split()
    if len(parts) != 2 or abs(float(parts[1]) - 0.6) > 1e-3:
        fail("W on foot gives the stick %r, not magnitude 0.6" % stick)
    b0, b1 = at(body, a.walk[0] + 10), at(body, a.walk[1])
    dx, dy = number(b1, "x") - number(b0, "x"), number(b1, "y") - number(b0, "y")
    moved = math.hypot(dx, dy)
    heading = math.radians(number(b1, "heading"))
    facing = (math.sin(heading), -math.cos(heading))
    if not moved > 50:
        fail("W does not walk him: %.1f units" % moved)
    elif (dx * facing[0] + dy * facing[1]) / moved < 0.9:
        fail("he walks (%.1f, %.1f), not along his heading %.1f" % (dx, dy, number(b1, "heading")))

    # Z held with the mouse right of the centre tilts with x > 0.
    tilts = [v for t, f, v in events if f == "6" and a.tilt[0] <= t <= a.tilt[1]]
    if not any(float(v.split()[0]) > 0 for v in tilts if v.split()):
        fail("Z held sends no tilt with x > 0 (%d tilt events)" % len(tilts))


if __name__ == "__main__":
    sys.exit(main())
