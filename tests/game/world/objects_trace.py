#!/usr/bin/env python3
"""Reads a world trace (the CSV of --world-trace) with Python's csv module and checks what the town's
objects did, printing one line per problem and exiting with 1 when there is any.

    objects_trace.py TRACE --list NAME=LIST ... --wakes NAME X Y Z RADIUS

--list: the object's first row of field "list" has that value (the list its record chooses).
--wakes: a proximity object at (X, Y, Z): in list 1 without a visible model while the camera is
beyond RADIUS, and in list 0 with its model from the first update with the camera within it.
"""
import argparse
import csv
import math
import sys


def read_trace(path):
    with open(path, newline="") as f:
        reader = csv.DictReader(f)
        if reader.fieldnames != ["tick", "subject", "field", "value"]:
            return None, ["the header is %r" % (reader.fieldnames,)]
        rows = [(int(r["tick"]), r["subject"], r["field"], r["value"]) for r in reader]
    problems = []
    for earlier, later in zip(rows, rows[1:]):
        if later[0] < earlier[0]:
            problems.append("tick %d after tick %d" % (later[0], earlier[0]))
            break
    return rows, problems


def states_by_tick(rows):
    """(tick, {subject: {field: value}}) after each tick's rows, in tick order."""
    state = {}
    at = None
    for tick, subject, field, value in rows:
        if at is not None and tick != at:
            yield at, state
        at = tick
        state.setdefault(subject, {})[field] = value
    if at is not None:
        yield at, state


def check_lists(rows, expected):
    problems = []
    first = {}
    for _, subject, field, value in rows:
        if field == "list" and subject not in first:
            first[subject] = value
    for name, wanted in expected.items():
        if name not in first:
            problems.append("%s never appears in the trace" % name)
        elif first[name] != wanted:
            problems.append("%s starts in list %s, not %s" % (name, first[name], wanted))
    return problems


def check_wakes(rows, name, at, radius):
    problems = []
    woke = False
    seen_beyond = False
    for tick, state in states_by_tick(rows):
        camera = state.get("camera")
        subject = state.get(name)
        if camera is None or subject is None or "list" not in subject:
            continue
        eye = [float(camera[k]) for k in ("x", "y", "z")]
        distance = math.dist(eye, at)
        shown = (subject.get("list"), subject.get("model"))
        if distance <= radius:
            woke = True
            if shown != ("0", "1"):
                problems.append("tick %d: %s at %.2f is in list %s with model %s, not in list 0 with its model"
                                % (tick, name, distance, shown[0], shown[1]))
        elif not woke:
            seen_beyond = True
            if shown != ("1", "0"):
                problems.append("tick %d: %s at %.2f is in list %s with model %s, not in list 1 without one"
                                % (tick, name, distance, shown[0], shown[1]))
    if not seen_beyond:
        problems.append("the camera was never beyond %g of %s" % (radius, name))
    if not woke:
        problems.append("the camera never came within %g of %s" % (radius, name))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("trace")
    parser.add_argument("--list", action="append", default=[])
    parser.add_argument("--wakes", nargs=5)
    args = parser.parse_args()
    rows, problems = read_trace(args.trace)
    if rows is not None:
        problems += check_lists(rows, dict(item.split("=", 1) for item in args.list))
        if args.wakes:
            name = args.wakes[0]
            at = [float(v) for v in args.wakes[1:4]]
            problems += check_wakes(rows, name, at, float(args.wakes[4]))
    for line in problems[:40]:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
