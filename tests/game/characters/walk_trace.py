#!/usr/bin/env python3
"""Reads a world trace (the CSV of --world-trace) and checks a character's scripted walk, printing one
line per problem and exiting with 1 when there is any.

    walk_trace.py TRACE --subject NAME --box X0 Y0 X1 Y1 --clearance C --start TICK
                  --dest X Y --radius R --before TICK --walk ID --stop ID

The subject's position (fields x and y) never comes within C of the box; from the start tick it
plays the walk (field anim) until it arrives (field arrived 1) within R of the destination, which
happens before the given tick; from then on it stays within R and plays its stop.
"""
import argparse
import csv
import math
import sys


def read_states(path, subject):
    """(tick, {field: value}) of the subject after each tick that changed it, in tick order."""
    with open(path, newline="") as f:
        reader = csv.DictReader(f)
        if reader.fieldnames != ["tick", "subject", "field", "value"]:
            return None
        state = {}
        states = []
        for r in reader:
            if r["subject"] != subject:
                continue
            tick = int(r["tick"])
            state[r["field"]] = r["value"]
            if states and states[-1][0] == tick:
                states[-1] = (tick, dict(state))
            else:
                states.append((tick, dict(state)))
        return states


def box_distance(x, y, box):
    dx = max(box[0] - x, 0.0, x - box[2])
    dy = max(box[1] - y, 0.0, y - box[3])
    return math.hypot(dx, dy)


def check(states, a):
    problems = []
    if not states:
        return ["%s never appears in the trace" % a.subject]
    closest = None
    for tick, s in states:
        if "x" not in s or "y" not in s:
            continue
        d = box_distance(float(s["x"]), float(s["y"]), a.box)
        if closest is None or d < closest[0]:
            closest = (d, tick, s["x"], s["y"])
    if closest is None:
        problems.append("no position of %s in the trace" % a.subject)
    elif closest[0] < a.clearance:
        problems.append("at tick %d (%s, %s) it is %.1f from the box, under %.1f" % (closest[1], closest[2], closest[3],
                                                                                   closest[0], a.clearance))

    def far(s):
        return math.hypot(float(s["x"]) - a.dest[0], float(s["y"]) - a.dest[1])

    arrival = None
    for tick, s in states:
        if tick >= a.start and s.get("arrived") == "1" and "x" in s and far(s) <= a.radius:
            arrival = tick
            break
    if arrival is None:
        last = states[-1][1]
        return problems + ["it never arrives within %.0f of (%.0f, %.0f); last at (%s, %s), arrived %s" % (
            a.radius, a.dest[0], a.dest[1], last.get("x"), last.get("y"), last.get("arrived"))]
    if arrival >= a.before:
        problems.append("it arrives at tick %d, not before %d" % (arrival, a.before))
    walked = [(tick, s.get("anim")) for tick, s in states if a.start <= tick < arrival]
    started = [tick for tick, anim in walked if anim == str(a.walk)]
    if not started:
        problems.append("it never plays the walk (%d) on its way" % a.walk)
    else:
        for tick, anim in walked:
            if tick >= started[0] and anim != str(a.walk):
                problems.append("at tick %d on its way it plays %s, not the walk" % (tick, anim))
                break
    for tick, s in states:
        if tick <= arrival:
            continue
        if s.get("anim") != str(a.stop):
            problems.append("at tick %d after arriving it plays %s, not its stop (%d)" % (tick, s.get("anim"), a.stop))
            break
        if far(s) > a.radius:
            problems.append("at tick %d it has left the destination: (%s, %s)" % (tick, s["x"], s["y"]))
            break
    final = states[-1][1]
    if final.get("anim") != str(a.stop):
        problems.append("it ends playing %s, not its stop (%d)" % (final.get("anim"), a.stop))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("trace")
    parser.add_argument("--subject", required=True)
    parser.add_argument("--box", type=float, nargs=4, required=True)
    parser.add_argument("--clearance", type=float, required=True)
    parser.add_argument("--start", type=int, required=True)
    parser.add_argument("--dest", type=float, nargs=2, required=True)
    parser.add_argument("--radius", type=float, required=True)
    parser.add_argument("--before", type=int, required=True)
    parser.add_argument("--walk", type=int, required=True)
    parser.add_argument("--stop", type=int, required=True)
    a = parser.parse_args()
    states = read_states(a.trace, a.subject)
    if states is None:
        print("the trace has no header tick,subject,field,value")
        return 1
    problems = check(states, a)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
