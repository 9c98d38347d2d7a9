#!/usr/bin/env python3
"""Reads a world trace (the CSV of --world-trace) of the react run and checks how the town's characters
react to a hit and to the wanted level, printing one line per problem and exiting with 1 when there is any.

    react_trace.py TRACE --wanderers NAME... --wander TICK --attacker NAME --allies NAME...
                   --damage TICK --alarmed BEHAVIOUR --cop NAME --chase BEHAVIOUR --wanted TICK
                   --escape-ms MS --frame-ms MS --slack FRAMES

- every wanderer moves between the wander tick and the damage tick;
- at the damage tick every ally is provoked with the attacker as its target, and its behaviour
  becomes the alarmed one (within the slack) while the attacker's never does;
- the cop runs the chase from the wanted tick (within the slack) for as long as the level is above
  0, and not before;
- the level, raised at the wanted tick, falls to 0 after the escape time (within the slack) with
  one escape counted, and stays there.
"""
import argparse
import csv
import math
import sys


def read_states(path):
    """{subject: [(tick, {field: value})]} after each tick that changed the subject, in tick order."""
    with open(path, newline="") as f:
        reader = csv.DictReader(f)
        if reader.fieldnames != ["tick", "subject", "field", "value"]:
            return None
        current = {}
        states = {}
        for r in reader:
            subject = r["subject"]
            tick = int(r["tick"])
            state = current.setdefault(subject, {})
            state[r["field"]] = r["value"]
            rows = states.setdefault(subject, [])
            if rows and rows[-1][0] == tick:
                rows[-1] = (tick, dict(state))
            else:
                rows.append((tick, dict(state)))
        return states


def at(rows, tick):
    """The subject's state after the given tick (empty before its first row)."""
    state = {}
    for t, s in rows:
        if t > tick:
            break
        state = s
    return state


def first_tick(rows, start, test):
    for t, s in rows:
        if t >= start and test(s):
            return t
    return None


def check_wanderers(states, a):
    problems = []
    for name in a.wanderers:
        rows = states.get(name)
        if not rows:
            problems.append("%s never appears in the trace" % name)
            continue
        before, after = at(rows, a.wander), at(rows, a.damage)
        if "x" not in before or "x" not in after:
            problems.append("no position of %s at ticks %d and %d" % (name, a.wander, a.damage))
            continue
        moved = math.hypot(float(after["x"]) - float(before["x"]), float(after["y"]) - float(before["y"]))
        if moved < a.min_move:
            problems.append("%s moves %.1f between ticks %d and %d while wandering, under %.0f" % (
                name, moved, a.wander, a.damage, a.min_move))
    return problems


def check_alert(states, a):
    problems = []
    for name in a.allies:
        rows = states.get(name, [])
        before = at(rows, a.damage - 1)
        if before.get("provoked") != "0" or before.get("behaviour") == a.alarmed:
            problems.append("before the hit %s is provoked %s and runs %s" % (
                name, before.get("provoked"), before.get("behaviour")))
        s = at(rows, a.damage)
        if s.get("provoked") != "1" or s.get("target") != a.attacker:
            problems.append("at tick %d %s is provoked %s with target %s, not 1 with %s" % (
                a.damage, name, s.get("provoked"), s.get("target"), a.attacker))
        alarmed = first_tick(rows, a.damage, lambda st: st.get("behaviour") == a.alarmed)
        if alarmed is None:
            problems.append("%s never runs %s after the hit; last %s" % (
                name, a.alarmed, rows[-1][1].get("behaviour") if rows else None))
        elif alarmed > a.damage + a.slack:
            problems.append("%s runs %s from tick %d, more than %d frames after the hit" % (
                name, a.alarmed, alarmed, a.slack))
    attacker = states.get(a.attacker)
    if not attacker:
        problems.append("%s never appears in the trace" % a.attacker)
    else:
        for t, s in attacker:
            if s.get("behaviour") == a.alarmed:
                problems.append("at tick %d %s runs %s" % (t, a.attacker, a.alarmed))
                break
    return problems


def check_wanted(states, a):
    problems = []
    rows = states.get("wanted")
    if not rows:
        return ["the trace has no wanted subject"]
    raised = first_tick(rows, a.wanted, lambda s: int(s.get("level", "0")) > 0)
    if raised is None or raised > a.wanted + a.slack:
        return problems + ["the level is not raised at tick %d (first raised at %s)" % (a.wanted, raised)]
    fallen = first_tick(rows, raised, lambda s: s.get("level") == "0")
    if fallen is None:
        return problems + ["the level never falls back to 0; last %s" % rows[-1][1].get("level")]
    frames = a.escape_ms / a.frame_ms
    if abs((fallen - a.wanted) - frames) > a.slack:
        problems.append("the level falls to 0 %d frames after tick %d, not %.0f (%.0f ms)" % (
            fallen - a.wanted, a.wanted, frames, a.escape_ms))
    final = rows[-1][1]
    if final.get("level") != "0":
        problems.append("the level ends at %s, not 0" % final.get("level"))
    if at(rows, fallen).get("escapes") != "1" or final.get("escapes") != "1":
        problems.append("%s escapes counted at tick %d and %s at the end, not 1" % (
            at(rows, fallen).get("escapes"), fallen, final.get("escapes")))

    cop = states.get(a.cop)
    if not cop:
        return problems + ["%s never appears in the trace" % a.cop]
    for t, s in cop:
        chasing = s.get("behaviour") == a.chase
        if t < raised and chasing:
            problems.append("at tick %d, before the level is raised, %s runs %s" % (t, a.cop, a.chase))
            break
    for t in range(raised + a.slack, fallen):
        if at(cop, t).get("behaviour") != a.chase:
            problems.append("at tick %d, the level above 0, %s runs %s, not %s" % (
                t, a.cop, at(cop, t).get("behaviour"), a.chase))
            break
    if at(cop, fallen + a.slack).get("behaviour") == a.chase:
        problems.append("%s still runs %s %d frames after the level fell to 0" % (a.cop, a.chase, a.slack))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("trace")
    parser.add_argument("--wanderers", nargs="+", required=True)
    parser.add_argument("--wander", type=int, required=True)
    parser.add_argument("--min-move", type=float, default=50.0)
    parser.add_argument("--attacker", required=True)
    parser.add_argument("--allies", nargs="+", required=True)
    parser.add_argument("--damage", type=int, required=True)
    parser.add_argument("--alarmed", required=True)
    parser.add_argument("--cop", required=True)
    parser.add_argument("--chase", required=True)
    parser.add_argument("--wanted", type=int, required=True)
    parser.add_argument("--escape-ms", type=float, required=True)
    parser.add_argument("--frame-ms", type=float, required=True)
    parser.add_argument("--slack", type=int, required=True)
    a = parser.parse_args()
    states = read_states(a.trace)
    if states is None:
        print("the trace has no header tick,subject,field,value")
        return 1
    problems = check_wanderers(states, a) + check_alert(states, a) + check_wanted(states, a)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
