#!/usr/bin/env python3
"""Checks a boat run's world trace (tick,subject,field,value rows, only changes written).

    boat_run.py CSV --boat NAME --enter T --exit T --surface Z --water-factor W --frame-ms F

The propeller climbs to 0.03 rad/ms in 2 s from the driver's entry and the boat stands until it
turns; under throttle the speed rises; from the entry the boat is in the water on the water group
and its contacts ride within 15 + W of the surface Z; after the exit the propeller runs down to 0
in 2 s. Prints one line per failed check and exits 1 when any failed, else prints "ok".
"""
import argparse
import sys

from vehicle_trace import first, states

CONTACTS = ("w0", "w1", "w2", "w3")
FULL = 0.03


def num(state, field):
    try:
        return float(state.get(field, "nan"))
    except ValueError:
        return float("nan")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("csv")
    parser.add_argument("--boat", required=True)
    parser.add_argument("--enter", type=int, required=True)
    parser.add_argument("--exit", type=int, required=True)
    parser.add_argument("--surface", type=float, required=True)
    parser.add_argument("--water-factor", type=float, required=True)
    parser.add_argument("--frame-ms", type=float, required=True)
    args = parser.parse_args()
    trace = states(args.csv, args.boat)
    failures = []

    def fail(text):
        failures.append(text)

    if not trace:
        fail("no rows for " + args.boat)
    ticks_2s = 2000.0 / args.frame_ms
    riding = [(t, s) for t, s in trace if args.enter <= t < args.exit]

    # The propeller: 0 before the entry, climbing without a step back, full 2 s after it.
    before = [s for t, s in trace if t < args.enter]
    if before and num(before[-1], "prop") != 0.0:
        fail("the propeller turns before the driver enters")
    last = 0.0
    for tick, state in riding:
        p = num(state, "prop")
        if p < last - 1e-6:
            fail("the propeller slows at tick %d while driven" % tick)
            break
        last = p
    full = first(trace, args.enter, lambda s: abs(num(s, "prop") - FULL) < 1e-6)
    if full is None or abs((full - args.enter) - ticks_2s) > 2:
        fail("the propeller is full at tick %s, not 2 s after %d" % (full, args.enter))
    for tick, state in trace:
        if num(state, "prop") == 0.0 and int(num(state, "kmh")) != 0 and tick < args.exit:
            fail("the boat moves at tick %d before its propeller turns" % tick)
            break

    # Under throttle the speed rises.
    speeds = [int(num(s, "kmh")) for t, s in riding]
    if not speeds or max(speeds) < 20 or speeds[-1] <= speeds[len(speeds) // 2] - 1:
        fail("the speed does not rise under throttle: %s" % speeds[::20])

    # Afloat on the water group, the contacts on the waves.
    limit = 15.0 + args.water_factor
    for tick, state in trace:
        if tick < args.enter:
            continue
        if state.get("inwater") != "1" or state.get("nav") != "water":
            fail("tick %d: inwater %s, nav %s" % (tick, state.get("inwater"), state.get("nav")))
            break
        far = [c for c in CONTACTS if abs(num(state, c) - args.surface) > limit]
        if far:
            fail("tick %d: contacts %s beyond %.0f of the surface" % (tick, far, limit))
            break

    # After the exit the propeller runs down to 0 in 2 s and stays there.
    last = FULL
    for tick, state in trace:
        if tick < args.exit:
            continue
        p = num(state, "prop")
        if p > last + 1e-6:
            fail("the propeller speeds up at tick %d after the exit" % tick)
            break
        last = p
    stopped = first(trace, args.exit, lambda s: num(s, "prop") == 0.0)
    if stopped is None or abs((stopped - args.exit) - ticks_2s) > 2:
        fail("the propeller stops at tick %s, not 2 s after %d" % (stopped, args.exit))

    for line in failures:
        print(line)
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
