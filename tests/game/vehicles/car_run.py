#!/usr/bin/env python3
"""Checks a car run's world trace (tick,subject,field,value rows, only changes written).

    car_run.py drive CSV --car NAME --throttle T0 T1 --steer S0 S1 --brake B --max-kmh K
    car_run.py bench CSV --car NAME --throttle T0 --knock-ms MS --frame-ms F
    car_run.py ramp CSV --car NAME --ramp X0 X1 TOP --wheel-ahead D

Prints one line per failed check and exits 1 when any failed, else prints "ok".
"""
import argparse
import math
import sys

from vehicle_trace import angle_diff, at, check_run, states, value

WHEELS = ("w0", "w1", "w2", "w3")


def check_drive(trace, args, fail):
    t0, t1 = args.throttle
    s0, s1 = args.steer
    held = [(t, s) for t, s in trace if t0 <= t <= t1]
    kmh = [value(s, "kmh") for _, s in held]
    if not kmh or kmh[-1] <= kmh[0]:
        fail("kmh does not rise while the throttle is held")
    for (ta, a), (tb, b) in zip(held, held[1:]):
        if value(b, "kmh") < value(a, "kmh") and not (s0 <= tb <= s1 + 30):
            fail("kmh falls at tick %d with the throttle held" % tb)
    # Gears step up exactly where kmh first reaches 35, 55, 80 and 91 % of the top speed.
    for share in (0.35, 0.55, 0.80, 0.91):
        first = next((t for t, s in trace if t >= t0 and value(s, "kmh") >= share * args.max_kmh), None)
        if first is None:
            fail("kmh never reaches %d %% of %d" % (share * 100, args.max_kmh))
            continue
        before = value(at(trace, first - 1), "gear")
        now = value(at(trace, first), "gear")
        if now != before + 1:
            fail("gear %g -> %g at tick %d where kmh first reaches %d %%" % (before, now, first, share * 100))
    gains = [value(b, "kmh") - value(a, "kmh") for (_, a), (_, b) in zip(trace, trace[1:])]
    step = max([g for g in gains if g > 0] or [0.0])
    top = max(value(s, "kmh") for _, s in trace)
    if top > args.max_kmh + step:
        fail("kmh %g passes the cruise speed %d by more than a step's gain %g" % (top, args.max_kmh, step))
    # While steering the heading moves one way only; after the release it settles.
    steering = [value(s, "heading") for t, s in trace if s0 <= t <= s1]
    moves = [angle_diff(b, a) for a, b in zip(steering, steering[1:])]
    if moves and not (all(m >= 0 for m in moves) or all(m <= 0 for m in moves)):
        fail("the heading turns both ways while steering")
    if not any(abs(m) > 0 for m in moves):
        fail("the heading does not move while steering")
    settle = [value(at(trace, t), "heading") for t in range(s1 + 30, s1 + 61)]
    if settle and max(abs(angle_diff(h, settle[0])) for h in settle) >= 0.5:
        fail("the heading does not settle after the release")
    # Braking lowers kmh at every tick to 0, then the halt holds 200 ms.
    stop = next((t for t, s in trace if t > args.brake and value(s, "kmh") == 0), None)
    if stop is None:
        fail("the car never stands")
    else:
        last = value(at(trace, args.brake), "kmh")
        for tick in range(args.brake + 2, stop + 1):
            now = value(at(trace, tick), "kmh")
            if now >= last and now != 0:
                fail("kmh does not fall at tick %d while braking" % tick)
                break
            last = now
        hold = math.ceil(200.0 / args.frame_ms)
        for tick in range(stop, stop + hold + 1):
            if value(at(trace, tick), "kmh") != 0:
                fail("the halt does not hold 200 ms (moving at tick %d)" % tick)
                break
    for t, s in trace:
        if t < t0:
            continue
        if s.get("nav") not in ("road", "junction"):
            fail("tick %d: the car is on %s, off the carriageway" % (t, s.get("nav")))
            break
        if any(abs(value(s, w)) > 1.0 for w in WHEELS):
            fail("tick %d: a wheel is off the ground: %s" % (t, " ".join(s.get(w, "?") for w in WHEELS)))
            break


def check_bench(trace, args, fail):
    hits = [t for (ta, a), (t, b) in zip(trace, trace[1:]) if a.get("knock") == "0" and b.get("knock") == "1"]
    if not hits:
        fail("knock never becomes 1")
        return
    hit = hits[0]
    back = next((t for t, s in trace if t > hit and s.get("knock") == "0"), None)
    ticks = math.ceil(args.knock_ms / args.frame_ms)
    if back is None or back != hit + ticks:
        fail("knock returns to 0 at tick %s, not on the first tick after its %d ms (%d)" % (back, args.knock_ms,
                                                                                           hit + ticks))
    before = value(at(trace, hit - 1), "kmh")
    later = value(at(trace, hit + 2), "kmh")
    if abs(later - before) > 1.0:
        fail("the hit slows the car: kmh %g before, %g two ticks later" % (before, later))


def check_ramp(trace, args, fail):
    """The wheels' contact points are where the driving step put them, at the chassis's place
    before the tick's physics step: the previous row's x, the wheels set off along the tilted
    chassis."""
    x0, x1, top = args.ramp
    seen = 0
    for (_, before), (t, s) in zip(trace, trace[1:]):
        if t < args.throttle[0]:
            continue
        x = value(before, "x")
        # Heading 90 faces +x, 180 faces +y: the front's x lies sin(heading) ahead.
        ahead = math.sin(value(before, "heading") * math.pi / 180.0)
        rise = (value(s, "w0") - value(s, "w2")) / 2.0
        flat = math.sqrt(max(args.wheel_ahead ** 2 - rise ** 2, 0.0))
        for j, w in enumerate(WHEELS):
            wx = x + (flat if j < 2 else -flat) * ahead
            if x0 < wx < x1:
                seen += 1
                want = top * (wx - x0) / (x1 - x0)
                if abs(value(s, w) - want) > 1.0:
                    fail("tick %d: %s at x %.1f is %s, the ramp there %.2f" % (t, w, wx, s.get(w), want))
                    return
    if seen == 0:
        fail("no wheel ever runs over the ramp")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=("drive", "bench", "ramp"))
    parser.add_argument("csv")
    parser.add_argument("--car", required=True)
    parser.add_argument("--throttle", type=int, nargs="+", default=[0, 0])
    parser.add_argument("--steer", type=int, nargs=2, default=[0, 0])
    parser.add_argument("--brake", type=int, default=0)
    parser.add_argument("--max-kmh", type=float, default=120.0)
    parser.add_argument("--knock-ms", type=float, default=2000.0)
    parser.add_argument("--frame-ms", type=float, default=16.667)
    parser.add_argument("--ramp", type=float, nargs=3, default=[68000.0, 69200.0, 200.0])
    parser.add_argument("--wheel-ahead", type=float, default=140.0)
    args = parser.parse_args()
    checks = {"drive": check_drive, "bench": check_bench, "ramp": check_ramp}
    return check_run(args.csv, args.car, lambda trace, fail: checks[args.mode](trace, args, fail))


if __name__ == "__main__":
    sys.exit(main())
