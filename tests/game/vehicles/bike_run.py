#!/usr/bin/env python3
"""Checks a bike run's world trace (tick,subject,field,value rows, only changes written).

    bike_run.py CSV --bike NAME --heading H --throttle T --wheelie A0 A1 --steer S0 S1 --burnout B0 B1

Prints one line per failed check and exits 1 when any failed, else prints "ok".
"""
import argparse
import math
import sys

from vehicle_trace import angle_diff, between, check_run, value

BACK_ONLY = 2
BOTH = 3


def check(trace, args, fail):
    # The bike comes into play facing its record's heading.
    first = value(trace[0][1], "heading")
    if abs(angle_diff(first, args.heading)) > 0.5:
        fail("the bike comes into play at heading %g, not %g" % (first, args.heading))

    # Throttle: speed and gear rise.
    t0 = args.throttle
    drive = between(trace, t0, args.wheelie[0])
    if not drive or value(drive[-1][1], "kmh") <= value(drive[0][1], "kmh"):
        fail("kmh does not rise under throttle")
    run = between(trace, t0, args.steer[0])
    if not run or max(value(s, "gear") for _, s in run) < 2:
        fail("the gear never rises under throttle")

    # Wheelie: grows while only the back wheel is down, 0 once both are.
    window = between(trace, args.wheelie[0], args.wheelie[1] + 60)
    grown = 0.0
    previous = None
    for t, s in window:
        grounded = int(value(s, "grounded"))
        w = value(s, "wheelie")
        if grounded == BOTH and w != 0.0:
            fail("tick %d: both wheels down but wheelie %g" % (t, w))
        if grounded == BACK_ONLY and previous is not None and previous[0] == BACK_ONLY and w < previous[1]:
            fail("tick %d: wheelie %g shrinks on the back wheel" % (t, w))
        if grounded == BACK_ONLY:
            grown = max(grown, w)
        previous = (grounded, w)
    if grown <= 0.0:
        fail("no wheelie under the auxiliary input")

    # Lean: towards the steering's side, within its limit everywhere.
    for t, s in trace:
        if abs(value(s, "lean")) > 1.15 + 1e-6:
            fail("tick %d: lean %s beyond 1.15" % (t, s.get("lean")))
    steering = between(trace, args.steer[0], args.steer[1])
    if not steering or value(steering[-1][1], "lean") <= value(steering[0][1], "lean") + 0.1:
        fail("the lean does not move towards the steering's side")

    # Burnout: pivot while it runs, the front wheel held, the heading turning; gone on release.
    b0, b1 = args.burnout
    burn = [(t, s) for t, s in between(trace, b0 + 1, b1) if s.get("burnout") == "1"]
    if not burn:
        fail("no burnout with the auxiliary input back at a standstill")
        return
    for t, s in burn:
        if s.get("pivot") != "1":
            fail("tick %d: burnout without its pivot" % t)
    fx, fy = value(burn[0][1], "fx"), value(burn[0][1], "fy")
    for t, s in burn:
        if math.hypot(value(s, "fx") - fx, value(s, "fy") - fy) > 1.0:
            fail("tick %d: the front wheel moved off the pivot" % t)
            break
    turned = abs(angle_diff(value(burn[-1][1], "heading"), value(burn[0][1], "heading")))
    if turned < 10.0:
        fail("the heading turns only %.1f degrees in the burnout" % turned)
    after = between(trace, b1, b1 + 2)
    if not after or after[-1][1].get("pivot") != "0":
        fail("the pivot outlives the released burnout")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("csv")
    parser.add_argument("--bike", required=True)
    parser.add_argument("--heading", type=float, required=True)
    parser.add_argument("--throttle", type=int, required=True)
    parser.add_argument("--wheelie", type=int, nargs=2, required=True)
    parser.add_argument("--steer", type=int, nargs=2, required=True)
    parser.add_argument("--burnout", type=int, nargs=2, required=True)
    args = parser.parse_args()
    return check_run(args.csv, args.bike, lambda trace, fail: check(trace, args, fail))


if __name__ == "__main__":
    sys.exit(main())
