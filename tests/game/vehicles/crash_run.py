#!/usr/bin/env python3
"""Checks the crash run's world trace (crash.txt): the hit on the wall, the burn, the explosion,
the wreck and the repair.

    crash_run.py CSV --car NAME --approach T --damage D --restore R --frame-ms F
                 [--burn-ms MS] [--clip-ms MS]
                 [--engine ENTER T0 B0 T1 R1] [--brake B0 B1] [--lights LIT]

--engine checks what the engine sound was handed (rpm, load, sgear): the first input after the
player sits in (ENTER), the throttle held from T0 and from T1, the brake from B0 and the release
at R1. --brake checks the brake lamps between B0 and B1 while the car moves; --lights that the
headlights burn from tick LIT on.

Prints one line per failed check and exits 1 when any failed, else prints "ok".
"""
import argparse
import sys

from vehicle_trace import at, check_run, first, value


def check_hit(trace, args, fail):
    hit = first(trace, args.approach, lambda s: s.get("collided") == "1")
    if hit is None:
        fail("the car never collides after tick %d" % args.approach)
        return
    before = at(trace, hit - 1)
    kmh = value(before, "kmh")
    if kmh <= 30:
        fail("the car meets the wall at %g km/h, not above 30" % kmh)
    drop = value(before, "health") - value(at(trace, hit), "health")
    want = int(kmh / 100.0 * 80.0)
    # The trace's kmh is whole: the impact's own speed may lie up to 1 km/h above it.
    if not want <= drop <= int((kmh + 1.0) / 100.0 * 80.0):
        fail("tick %d: health drops by %g at %g km/h, not by %d" % (hit, drop, kmh, want))


def check_end(trace, args, fail):
    ticks_per_ms = 1.0 / args.frame_ms
    dead = first(trace, args.damage, lambda s: value(s, "health") <= 0)
    if dead != args.damage:
        fail("the damage of tick %d does not kill the car (dead at %s)" % (args.damage, dead))
        return
    burns = first(trace, dead, lambda s: s.get("burning") == "1" or s.get("fire") == "1")
    exploded = first(trace, dead, lambda s: s.get("exploded") == "1")
    if burns is None or exploded is None or burns > exploded:
        fail("the dead car does not burn (%s) before it explodes (%s)" % (burns, exploded))
    if exploded is None:
        return
    due = dead + args.burn_ms * ticks_per_ms
    if abs(exploded - due) > 2:
        fail("the car explodes at tick %d, not %d ms after its death (tick %d)" % (exploded, args.burn_ms, due))
    wrecked = first(trace, exploded, lambda s: s.get("wrecked") == "1")
    if wrecked is None:
        fail("the exploded car never becomes a wreck")
        return
    clip_end = exploded + args.clip_ms * ticks_per_ms
    if abs(wrecked - clip_end) > 3 or at(trace, wrecked).get("exploded") != "0":
        fail("the wreck comes at tick %d, not when the %d ms clip ends (tick %d)" % (wrecked, args.clip_ms, clip_end))
    if args.restore <= wrecked:
        fail("the repair of tick %d comes before the wreck" % args.restore)
        return
    repaired = at(trace, args.restore)
    for field, want in (("health", 100), ("morph1", 0), ("morph2", 0), ("wrecked", 0), ("exploded", 0)):
        if value(repaired, field, -1) != want:
            fail("after the repair %s is %s, not %d" % (field, repaired.get(field), want))


def check_engine(trace, args, fail):
    enter, t0, b0, t1, r1 = args.engine
    sent = [(t, s) for t, s in trace if t > enter and "rpm" in s]
    if not sent:
        fail("no engine input after the player sits in")
        return
    t, s = sent[0]
    if value(s, "rpm") != 1000 or value(s, "load") != 0:
        fail("tick %d: the first input is %s rpm, load %s, not 1000 rpm off-load" % (t, s.get("rpm"), s.get("load")))
    hold = 10
    for start, end in ((t0, b0), (t1, r1)):
        held = [(t, s) for t, s in trace if start <= t <= end]
        for (ta, a), (tb, b) in zip(held, held[1:]):
            ga, gb = value(a, "sgear"), value(b, "sgear")
            if gb == ga and value(b, "rpm") < value(a, "rpm"):
                fail("tick %d: rpm falls within gear %g while accelerating" % (tb, gb))
            if gb > ga and value(b, "rpm") >= value(a, "rpm"):
                fail("tick %d: rpm does not fall at the shift to gear %g" % (tb, gb))
        for t, s in held:
            if t >= start + hold and value(s, "load") < 1:
                fail("tick %d: load %s while accelerating" % (t, s.get("load")))
                break
    released = [(t, s) for t, s in trace if r1 + hold <= t < args.damage]
    for t, s in released:
        if value(s, "load") != 0:
            fail("tick %d: load %s %d ticks after the release" % (t, s.get("load"), t - r1))
            break


def check_brake(trace, args, fail):
    b0, b1 = args.brake
    moving = [(t, s) for t, s in trace if b0 + 1 <= t < b1 and value(s, "kmh") > 0]
    if not moving:
        fail("the car does not move while braking")
    for t, s in moving:
        if s.get("brake") != "1":
            fail("tick %d: the brake lamps are off while braking at %s km/h" % (t, s.get("kmh")))
            break


def check_lights(trace, args, fail):
    lit = first(trace, args.lights, lambda s: s.get("head") == "1")
    if lit is None:
        fail("the headlights never burn after tick %d" % args.lights)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("csv")
    parser.add_argument("--car", required=True)
    parser.add_argument("--approach", type=int, required=True)
    parser.add_argument("--damage", type=int, required=True)
    parser.add_argument("--restore", type=int, required=True)
    parser.add_argument("--frame-ms", type=float, default=16.667)
    parser.add_argument("--burn-ms", type=float, default=6000.0)
    parser.add_argument("--clip-ms", type=float, default=1000.0)
    parser.add_argument("--engine", type=int, nargs=5)
    parser.add_argument("--brake", type=int, nargs=2)
    parser.add_argument("--lights", type=int)
    args = parser.parse_args()

    def check(trace, fail):
        check_hit(trace, args, fail)
        check_end(trace, args, fail)
        if args.engine:
            check_engine(trace, args, fail)
        if args.brake:
            check_brake(trace, args, fail)
        if args.lights is not None:
            check_lights(trace, args, fail)
    return check_run(args.csv, args.car, check)


if __name__ == "__main__":
    sys.exit(main())
