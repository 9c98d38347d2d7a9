#!/usr/bin/env python3
"""Reads a world trace (the CSV of --world-trace) of a stroll through the town and checks the ambient
spawner, printing one line per problem and exiting with 1 when there is any.

    stroll_trace.py TRACE --min M --max X --near A --far B --live N --despawn D --pool P
                    [--from TICK] [--shown NAME FIELD RANGE]...

Pooled pedestrians (field pooled 1, category 8) enter list 0 at least M from point A (the camera's position plus A
along its unit view direction) and within X of point B (plus B), both in the ground plane and
worked out from the camera rows of their tick; spawner.live never exceeds N; an object of the pool
in list 0 D or more from the spawner's centre (spawner.cx, cy, which is point B) has left by the
next tick; more objects enter than the P the pool held, and one enters after one came back. From
TICK on, each --shown object has FIELD 1 exactly while it lies within RANGE of the camera.
"""
import argparse
import csv
import math
import sys

# Coordinates are written with two decimals and objects settle a little after they are placed.
SLACK = 5.0
# The model switch runs a frame behind the camera's move.
SHOWN_SLACK = 20.0


def rows(path):
    with open(path, newline="") as f:
        reader = csv.DictReader(f)
        if reader.fieldnames != ["tick", "subject", "field", "value"]:
            return None
        return [(int(r["tick"]), r["subject"], r["field"], r["value"]) for r in reader]


def frames(trace):
    """(tick, {subject: {field: value}}) after each tick, every value carried forward."""
    state = {}
    current = None
    out = []
    for tick, subject, field, value in trace:
        if current is not None and tick != current:
            out.append((current, {s: dict(v) for s, v in state.items()}))
        current = tick
        state.setdefault(subject, {})[field] = value
    if current is not None:
        out.append((current, {s: dict(v) for s, v in state.items()}))
    return out


def ahead(camera, distance):
    p = [float(camera[k]) for k in ("x", "y", "z")]
    t = [float(camera[k]) for k in ("tx", "ty", "tz")]
    d = [t[i] - p[i] for i in range(3)]
    n = math.sqrt(sum(c * c for c in d)) or 1.0
    return [p[i] + distance * d[i] / n for i in range(3)]


def ground(a, x, y):
    return math.hypot(a[0] - x, a[1] - y)


def check(trace, a):
    problems = []
    states = frames(trace)
    if not states:
        return ["the trace holds no row"]
    entries = 0
    returns = 0
    entered_after_return = False
    most_live = 0
    in_list = {}
    for index, (tick, s) in enumerate(states):
        camera = s.get("camera")
        spawner = s.get("spawner", {})
        live = int(spawner.get("live", "0"))
        most_live = max(most_live, live)
        if live > a.live:
            problems.append("tick %d: spawner.live is %d, above %d" % (tick, live, a.live))
        for subject, fields in s.items():
            # The pedestrians' rules: the spawner's cars come and go round their own centre.
            if fields.get("pooled") != "1" or fields.get("category", "8") != "8":
                continue
            listed = fields.get("list") == "0"
            was = in_list.get(subject, False)
            in_list[subject] = listed
            if listed and not was:
                entries += 1
                entered_after_return = entered_after_return or returns > 0
                if camera is None or "tx" not in camera:
                    problems.append("tick %d: %s enters before any camera row" % (tick, subject))
                    continue
                x, y = float(fields["x"]), float(fields["y"])
                da = ground(ahead(camera, a.near), x, y)
                db = ground(ahead(camera, a.far), x, y)
                if da < a.min - SLACK:
                    problems.append("tick %d: %s enters at (%.0f, %.0f), %.0f from point A, under %.0f" % (
                        tick, subject, x, y, da, a.min))
                if db > a.max + SLACK:
                    problems.append("tick %d: %s enters at (%.0f, %.0f), %.0f from point B, over %.0f" % (
                        tick, subject, x, y, db, a.max))
            if not listed and was:
                returns += 1
            if listed and "cx" in spawner:
                centre = (float(spawner["cx"]), float(spawner["cy"]))
                far = ground(centre, float(fields["x"]), float(fields["y"]))
                if far >= a.despawn + SLACK and index + 1 < len(states):
                    after = states[index + 1][1].get(subject, {})
                    if after.get("list") == "0":
                        problems.append("tick %d: %s is %.0f from the spawn centre and still listed at tick %d" % (
                            tick, subject, far, states[index + 1][0]))
        if camera is not None and "tx" in camera and "cx" in spawner:
            b = ahead(camera, a.far)
            if ground(b, float(spawner["cx"]), float(spawner["cy"])) > 1.0:
                problems.append("tick %d: the spawn centre (%s, %s) is not point B (%.2f, %.2f)" % (
                    tick, spawner["cx"], spawner["cy"], b[0], b[1]))
        for name, field, reach in a.shown or []:
            fields = s.get(name)
            if tick < a.start or fields is None or camera is None or field not in fields:
                continue
            p = [float(camera[k]) for k in ("x", "y", "z")]
            q = [float(fields.get(k, "0")) for k in ("x", "y", "z")]
            d = math.dist(p, q)
            if abs(d - float(reach)) <= SHOWN_SLACK:
                continue
            if (fields[field] == "1") != (d < float(reach)):
                problems.append("tick %d: %s has %s %s at %.0f from the camera" % (tick, name, field, fields[field], d))
    if entries <= a.pool:
        problems.append("only %d objects entered from the pool, which held %d" % (entries, a.pool))
    if not entered_after_return:
        problems.append("no object entered after one went back to the pool")
    if most_live == 0:
        problems.append("spawner.live never rises above 0")
    return problems


def main():
    p = argparse.ArgumentParser()
    p.add_argument("trace")
    p.add_argument("--min", type=float, required=True)
    p.add_argument("--max", type=float, required=True)
    p.add_argument("--near", type=float, required=True)
    p.add_argument("--far", type=float, required=True)
    p.add_argument("--live", type=int, required=True)
    p.add_argument("--despawn", type=float, required=True)
    p.add_argument("--pool", type=int, required=True)
    p.add_argument("--from", dest="start", type=int, default=0)
    p.add_argument("--shown", nargs=3, action="append", metavar=("NAME", "FIELD", "RANGE"))
    a = p.parse_args()
    trace = rows(a.trace)
    if trace is None:
        print("%s: not a world trace" % a.trace)
        return 1
    problems = check(trace, a)
    for line in problems[:40]:
        print(line)
    if len(problems) > 40:
        print("... and %d more" % (len(problems) - 40))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
