#!/usr/bin/env python3
"""Reads a world trace (the CSV of --world-trace) with Python's csv module and checks what the
environment zones, the HUD's gradient and a tram did, printing one line per problem and exiting
with 1 when there is any.

    zones_trace.py TRACE [--zone NAME DAY NIGHT ...] [--first NAME] [--enter NAME Y]
                         [--gradient FROM TO MIDDLE FRAMES SLACK] [--tram NAME X0 LEAST MOST X1]

--zone: a zone and its day and night sound ids; every tick with a current zone must trace the id
of that zone's sound for the period "zones.night" gives.
--first: the first current zone.
--enter: the zone becomes current at the tick the camera's y first reaches Y, and no other zone
is current in between.
--gradient: from the tick --enter's zone becomes current, the top colour (an ARGB word in hex)
goes from FROM to TO in FRAMES ticks, give or take SLACK; the middle one is always MIDDLE.
--tram: NAME stands at x X0 for LEAST to MOST ticks from its first row there, later reaches X1
and then comes back.
"""
import argparse
import csv
import sys


def read_trace(path):
    with open(path, newline="") as f:
        reader = csv.DictReader(f)
        if reader.fieldnames != ["tick", "subject", "field", "value"]:
            return None, ["the header is %r" % (reader.fieldnames,)]
        return [(int(r["tick"]), r["subject"], r["field"], r["value"]) for r in reader], []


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


def field_rows(rows, subject, field):
    return [(tick, value) for tick, s, f, value in rows if s == subject and f == field]


def check_sounds(rows, zones):
    problems = []
    for tick, state in states_by_tick(rows):
        z = state.get("zones", {})
        current = z.get("current")
        if current is None:
            continue
        if current not in zones:
            problems.append("tick %d: current zone %s is not one of %s" % (tick, current, sorted(zones)))
            break
        wanted = zones[current][1 if z.get("night") == "1" else 0]
        if z.get("sound") != str(wanted):
            problems.append("tick %d: zone %s at night=%s traces sound %s, not %d" %
                            (tick, current, z.get("night"), z.get("sound"), wanted))
            break
    return problems


def check_first(rows, name):
    current = field_rows(rows, "zones", "current")
    if not current:
        return ["no current zone is traced"]
    if current[0][1] != name:
        return ["the first current zone is %s at tick %d, not %s" % (current[0][1], current[0][0], name)]
    return []


def entry_tick(rows, name):
    for tick, value in field_rows(rows, "zones", "current"):
        if value == name:
            return tick
    return None


def check_enter(rows, name, y):
    reached = next((tick for tick, value in field_rows(rows, "camera", "y") if float(value) >= y), None)
    if reached is None:
        return ["the camera's y never reaches %g" % y]
    entered = entry_tick(rows, name)
    if entered != reached:
        return ["%s becomes current at tick %s, the camera's y reaches %g at tick %d" % (name, entered, y, reached)]
    others = [(t, v) for t, v in field_rows(rows, "zones", "current") if t < entered and v != field_rows(rows, "zones", "current")[0][1]]
    if others:
        return ["before tick %d another zone was current: %s" % (entered, others[0])]
    return []


def check_gradient(rows, start, colour_from, colour_to, middle, frames, slack):
    problems = []
    gradient = field_rows(rows, "hud", "gradient")
    if not gradient:
        return ["no gradient is traced"]
    for tick, value in gradient:
        words = value.split()
        if len(words) != 3:
            return ["tick %d: the gradient %r is not three words" % (tick, value)]
        if words[1] != middle:
            problems.append("tick %d: the middle colour is %s, not %s" % (tick, words[1], middle))
            break
    before = [v.split()[0] for t, v in gradient if t <= start]
    if not before or before[-1] != colour_from:
        problems.append("at tick %d the top colour is %s, not %s" % (start, before[-1] if before else None, colour_from))
    done = next((t for t, v in gradient if t > start and v.split()[0] == colour_to), None)
    if done is None:
        problems.append("the top colour never becomes %s" % colour_to)
    elif abs((done - start) - frames) > slack:
        problems.append("the top colour took %d ticks from %s to %s, not %d" % (done - start, colour_from, colour_to, frames))
    return problems


def check_tram(rows, name, x0, least, most, x1):
    xs = [(tick, float(value)) for tick, value in field_rows(rows, name, "x")]
    if not xs:
        return ["%s has no x in the trace" % name]
    problems = []
    at = next((i for i, (_, x) in enumerate(xs) if abs(x - x0) < 0.01), None)
    if at is None:
        problems.append("%s never stands at x %g" % (name, x0))
    elif at + 1 >= len(xs):
        problems.append("%s never leaves x %g" % (name, x0))
    else:
        stood = xs[at + 1][0] - xs[at][0]
        if not least <= stood <= most:
            problems.append("%s stands at x %g for %d ticks, not %d to %d" % (name, x0, stood, least, most))
    far = next((i for i, (_, x) in enumerate(xs) if abs(x - x1) < 0.01), None)
    if far is None:
        problems.append("%s never reaches x %g (it gets to %g)" % (name, x1, max(x for _, x in xs)))
    elif not any(x < x1 - 100 for _, x in xs[far + 1:]):
        problems.append("%s does not come back from x %g" % (name, x1))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("trace")
    parser.add_argument("--zone", nargs=3, action="append", default=[], metavar=("NAME", "DAY", "NIGHT"))
    parser.add_argument("--first")
    parser.add_argument("--enter", nargs=2, metavar=("NAME", "Y"))
    parser.add_argument("--gradient", nargs=5, metavar=("FROM", "TO", "MIDDLE", "FRAMES", "SLACK"))
    parser.add_argument("--tram", nargs=5, metavar=("NAME", "X0", "LEAST", "MOST", "X1"))
    args = parser.parse_args()
    rows, problems = read_trace(args.trace)
    if rows is not None:
        if args.zone:
            problems += check_sounds(rows, {n: (int(d), int(k)) for n, d, k in args.zone})
        if args.first:
            problems += check_first(rows, args.first)
        if args.enter:
            problems += check_enter(rows, args.enter[0], float(args.enter[1]))
        if args.gradient:
            start = entry_tick(rows, args.enter[0]) if args.enter else None
            if start is None:
                problems.append("--gradient needs the tick of --enter's zone")
            else:
                g = args.gradient
                problems += check_gradient(rows, start, g[0], g[1], g[2], int(g[3]), int(g[4]))
        if args.tram:
            t = args.tram
            problems += check_tram(rows, t[0], float(t[1]), int(t[2]), int(t[3]), float(t[4]))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
