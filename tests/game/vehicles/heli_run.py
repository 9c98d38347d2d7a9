#!/usr/bin/env python3
"""Checks a helicopter run's world trace (tick,subject,field,value rows, only changes written).

    heli_run.py CSV --heli NAME --enter T --throttle T0 T1 --stick S0 S1 --exit E --max-kmh K
                    --frame-ms F

Prints one line per failed check and exits 1 when any failed, else prints "ok".
"""
import argparse
import math
import sys

from vehicle_trace import at, check_run, first, value

FULL_RATE = 0.03
FULL_LEAN = 0.61086524
LEAN_TIME = 0.75
CLIMB_LIMIT = 1000.0
HOVER_DECAY = 100.0


def lean(state):
    return math.hypot(value(state, "pitch"), value(state, "roll"))


def check(trace, args, fail):
    ticks_per_s = 1000.0 / args.frame_ms
    spin_ticks = 2.0 * ticks_per_s

    # The rotor spins up from the entry and runs at its full rate 2 s later.
    up = first(trace, args.enter, lambda s: s.get("rotor") == "1")
    running = first(trace, args.enter, lambda s: s.get("rotor") == "2")
    if up is None or running is None:
        fail("the rotor does not spin up (1) and run (2) after the entry")
    else:
        if abs((running - up) - spin_ticks) > 2:
            fail("the rotor runs %d ticks after it starts, not 2 s (%d)" % (running - up, spin_ticks))
        if abs(value(at(trace, running), "rotorRate") - FULL_RATE) > 1e-4:
            fail("rotorRate %s when running, not %g" % (at(trace, running).get("rotorRate"), FULL_RATE))

    # Climbing raises the altitude and the climb levels at 1000.
    t0, t1 = args.throttle
    if value(at(trace, t1), "alt") <= value(at(trace, t0), "alt") + 100.0:
        fail("alt does not rise while climbing: %s -> %s" % (at(trace, t0).get("alt"), at(trace, t1).get("alt")))
    # The tick of a command already shows the frame after it: the climb's last frame is t1 - 1.
    climb = [value(s, "vz") for t, s in trace if t0 <= t < t1]
    if not climb or max(climb) > CLIMB_LIMIT + 0.01:
        fail("vz passes %g while climbing: %s" % (CLIMB_LIMIT, max(climb or [0])))
    if abs(value(at(trace, t1 - 1), "vz") - CLIMB_LIMIT) > 2.0:
        fail("vz does not level at %g: %s at the end of the climb" % (CLIMB_LIMIT, at(trace, t1 - 1).get("vz")))

    # Hovering, the vertical speed falls by 100 a second.
    s0, s1 = args.stick
    a, b = t1 + 10, s0 - 1
    decay = (value(at(trace, a), "vz") - value(at(trace, b), "vz")) / ((b - a) / ticks_per_s)
    if abs(decay - HOVER_DECAY) > 5.0:
        fail("hovering, vz falls by %.1f a second, not %g" % (decay, HOVER_DECAY))

    # The full stick leans the body towards 35 degrees with the 0.75-s lag, under the speed cap.
    lag = s0 + int(round(LEAN_TIME * ticks_per_s))
    want = FULL_LEAN * (1.0 - math.exp(-1.0))
    if abs(lean(at(trace, lag)) - want) > 0.03:
        fail("the lean is %.4f 0.75 s into the stick, not about %.4f" % (lean(at(trace, lag)), want))
    end = lean(at(trace, s1 - 1))
    if not FULL_LEAN * (1.0 - math.exp(-3.0 / LEAN_TIME)) - 0.02 <= end <= FULL_LEAN + 0.001:
        fail("the lean is %.4f after 3 s of full stick, not towards %.4f" % (end, FULL_LEAN))
    held = [(t, s) for t, s in trace if s0 <= t < s1]
    for (_, p), (t, s) in zip(held, held[1:]):
        if lean(s) + 1e-4 < lean(p):
            fail("the lean falls at tick %d under the full stick" % t)
            break
    kmh = [value(s, "kmh") for _, s in held]
    if not kmh or kmh[-1] <= kmh[0]:
        fail("kmh does not rise under the stick")
    if kmh and max(kmh) > args.max_kmh:
        fail("kmh %g passes the cap %g" % (max(kmh), args.max_kmh))

    # Empty, it settles on the ground and the rotor stops 2 s after the exit.
    stopped = first(trace, args.exit, lambda s: s.get("rotor") == "0")
    if stopped is None or abs((stopped - args.exit) - spin_ticks) > 2:
        fail("the rotor stops at tick %s, not 2 s after the exit at %d" % (stopped, args.exit))
    last = trace[-1][1]
    if last.get("grounded") != "15" or last.get("kmh") != "0":
        fail("the empty helicopter does not settle: grounded %s, alt %s, kmh %s at the end" %
             (last.get("grounded"), last.get("alt"), last.get("kmh")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("csv")
    parser.add_argument("--heli", required=True)
    parser.add_argument("--enter", type=int, required=True)
    parser.add_argument("--throttle", type=int, nargs=2, required=True)
    parser.add_argument("--stick", type=int, nargs=2, required=True)
    parser.add_argument("--exit", type=int, required=True)
    parser.add_argument("--max-kmh", type=float, required=True)
    parser.add_argument("--frame-ms", type=float, default=16.667)
    args = parser.parse_args()
    return check_run(args.csv, args.heli, lambda trace, fail: check(trace, args, fail))


if __name__ == "__main__":
    sys.exit(main())
