#!/usr/bin/env python3
"""Reads the world trace of the walk run (the CSV of --world-trace) and checks the player and the
camera, printing one line per problem and exiting with 1 when there is any.

    walk_run.py TRACE --first A B --drag C D --second E F --last G --frame-ms MS --height H
                 --fountain X Y Z TX TY TZ

Ticks A..B are the first walk: the player's heading stays within 2 degrees of 270 and, from A + 1
on, the camera lies at the player + (450, 0, 250) within 0.01 looking 180 above him, with handler 0
and mode 0. Ticks C..D are the drag (8 pixels a tick across the view): the camera's bearing about
the player turns by the sum of 8 / H x 100 x MS / 1000 within 3 %. Ticks E..F are the second walk:
the heading follows the camera's horizontal view within 2 degrees and the player moves along it.
From tick G on the camera stands at the fountain's pose.
"""
import argparse
import csv
import math
import sys


def read_states(path):
    """{tick: {subject: {field: value}}} of the whole state after each tick, for every tick seen."""
    with open(path, newline="") as f:
        reader = csv.DictReader(f)
        if reader.fieldnames != ["tick", "subject", "field", "value"]:
            return None
        state = {}
        by_tick = {}
        last = None
        for r in reader:
            tick = int(r["tick"])
            if last is not None and tick != last:
                by_tick[last] = {s: dict(v) for s, v in state.items()}
            state.setdefault(r["subject"], {})[r["field"]] = r["value"]
            last = tick
        if last is not None:
            by_tick[last] = {s: dict(v) for s, v in state.items()}
        return by_tick


def at_tick(states, tick):
    """The state holding at the tick: the latest row set at or before it."""
    best = None
    for t in states:
        if t <= tick and (best is None or t > best):
            best = t
    return states[best] if best is not None else {}


def vec(s, names):
    return [float(s[n]) for n in names]


def angle_diff(a, b):
    return (a - b + 180.0) % 360.0 - 180.0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("trace")
    p.add_argument("--first", nargs=2, type=int, required=True)
    p.add_argument("--drag", nargs=2, type=int, required=True)
    p.add_argument("--second", nargs=2, type=int, required=True)
    p.add_argument("--last", type=int, required=True)
    p.add_argument("--frame-ms", type=float, required=True)
    p.add_argument("--height", type=float, required=True)
    p.add_argument("--fountain", nargs=6, type=float, required=True)
    a = p.parse_args()
    states = read_states(a.trace)
    if states is None:
        print("not a world trace")
        return 1
    problems = []
    for tick in range(a.first[0], a.first[1] + 1):
        s = at_tick(states, tick)
        v, c, pl = s.get("Velko_00", {}), s.get("camera", {}), s.get("player", {})
        try:
            heading = float(v["heading"])
            me = vec(v, ["x", "y", "z"])
            eye = vec(c, ["x", "y", "z"])
            look = vec(c, ["tx", "ty", "tz"])
        except KeyError as e:
            problems.append("tick %d: no %s in the trace" % (tick, e))
            continue
        if abs(angle_diff(heading, 270.0)) > 2.0:
            problems.append("tick %d: heading %.2f is not within 2 of 270" % (tick, heading))
        if tick == a.first[0]:
            continue
        want = [me[0] + 450.0, me[1], me[2] + 250.0]
        if max(abs(e - w) for e, w in zip(eye, want)) > 0.01:
            problems.append("tick %d: camera at %s, not %s" % (tick, eye, want))
        if max(abs(l - w) for l, w in zip(look, [me[0], me[1], me[2] + 180.0])) > 0.01:
            problems.append("tick %d: camera looks at %s, not 180 above the player" % (tick, look))
        if pl.get("handler") != "0" or c.get("mode") != "0":
            problems.append("tick %d: handler %s mode %s" % (tick, pl.get("handler"), c.get("mode")))

    def bearing(s):
        me = vec(s["Velko_00"], ["x", "y"])
        eye = vec(s["camera"], ["x", "y"])
        return math.degrees(math.atan2(eye[1] - me[1], eye[0] - me[0]))

    try:
        turned = angle_diff(bearing(at_tick(states, a.drag[1])), bearing(at_tick(states, a.drag[0] - 1)))
        frames = a.drag[1] - a.drag[0] + 1
        want = math.degrees(frames * 8.0 / a.height * 100.0 * a.frame_ms / 1000.0)
        if abs(abs(turned) - want) > 0.03 * want:
            problems.append("the drag turned the camera by %.2f degrees, not %.2f" % (turned, want))
    except KeyError as e:
        problems.append("the drag: no %s in the trace" % e)

    for tick in range(a.second[0] + 1, a.second[1] + 1):
        s, before = at_tick(states, tick), at_tick(states, tick - 1)
        try:
            view = vec(s["camera"], ["tx", "ty"])
            eye = vec(s["camera"], ["x", "y"])
            want = (math.degrees(math.atan2(view[0] - eye[0], -(view[1] - eye[1])))) % 360.0
            heading = float(s["Velko_00"]["heading"])
            moved = [float(s["Velko_00"][k]) - float(before["Velko_00"][k]) for k in ("x", "y")]
        except KeyError as e:
            problems.append("tick %d: no %s in the trace" % (tick, e))
            continue
        if abs(angle_diff(heading, want)) > 2.0:
            problems.append("tick %d: heading %.2f does not follow the view %.2f" % (tick, heading, want))
        if math.hypot(*moved) > 1.0:
            along = math.degrees(math.atan2(moved[0], -moved[1])) % 360.0
            if abs(angle_diff(along, heading)) > 5.0:
                problems.append("tick %d: moved towards %.2f, not along the heading %.2f" % (tick, along, heading))

    s = at_tick(states, a.last)
    try:
        pose = vec(s["camera"], ["x", "y", "z", "tx", "ty", "tz"])
        if max(abs(x - w) for x, w in zip(pose, a.fountain)) > 0.01:
            problems.append("after the last line the camera stands at %s, not the fountain's pose" % pose)
    except KeyError as e:
        problems.append("the last line: no %s in the trace" % e)

    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
