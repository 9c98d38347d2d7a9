#!/usr/bin/env python3
"""Reads the world trace of the fire run (the CSV of --world-trace) and checks the weapons, printing
one line per problem and exiting with 1 when there is any; on success it prints the explosion as
"explosion TICK X Y Z" and, with --camera-at, the camera at that tick as "camera X Y Z TX TY TZ FOV".

    fire_run.py TRACE --frame-ms MS --target NAME --lock L --fire A B --throw T --fuse MS
                [--camera-at TICK] [--no-shots]

The player holds weapon 3 before tick A and 12 before tick T; from L + 1 to B, or until NAME's
health falls below 1, the lock is on NAME. Every shot row from A to B is a pistol shot (field 3), the
rounds falling by one from 12 with each, no two rows closer than 250 ms; those fired while the lock is
on NAME hit it and pass over its feet. The grenade (a subject of
type 19) appears after T, rises, falls, lands, bounces and explodes FUSE ms after T within a frame;
the trace holds one explosion row, at that tick. The camera's shake is non-zero after it, within 50
on each axis 500 ms later and 0 1000 ms later. The wanted level stays 0.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from trace_rows import at_tick, first_tick, read  # noqa: E402


def floats(text):
    return [float(v) for v in text.split()]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("trace")
    p.add_argument("--frame-ms", type=float, required=True)
    p.add_argument("--target", required=True)
    p.add_argument("--lock", type=int, required=True)
    p.add_argument("--fire", nargs=2, type=int, required=True)
    p.add_argument("--throw", type=int, required=True)
    p.add_argument("--fuse", type=float, required=True)
    p.add_argument("--camera-at", type=int)
    p.add_argument("--no-shots", action="store_true", help="leave the pistol's shots unchecked")
    a = p.parse_args()
    rows, states = read(a.trace)
    if rows is None:
        print("not a world trace")
        return 1
    ticks = sorted(states)
    problems = []
    ms = a.frame_ms

    # The pickups: the pistol, then the grenades.
    pistol = first_tick(rows, "player", "weapon", "3")
    if pistol is None or pistol >= a.fire[0]:
        problems.append("the player holds no pistol before the fire at %d (from %s)" % (a.fire[0], pistol))
    grenade = first_tick(rows, "player", "weapon", "12", a.fire[1])
    if grenade is None or grenade >= a.throw:
        problems.append("the player holds no grenade before the throw at %d (from %s)" % (a.throw, grenade))

    # The lock holds through the fire, or until the target's health falls below 1 (the marker then
    # leaves it, and later shots may miss).
    down = None
    for t, s, f, v in rows:
        if s == a.target and f == "health" and t >= a.fire[0] and float(v) < 1.0:
            down = t
            break
    held_until = a.fire[1] if down is None else min(a.fire[1], down - 1)
    for tick in range(a.lock + 1, held_until + 1):
        lock = at_tick(states, ticks, tick).get("player", {}).get("lock")
        if lock != a.target:
            problems.append("tick %d: the lock is on %s, not %s" % (tick, lock, a.target))
            break

    # The pistol's shots: each hits the target over its feet, a round each, at most 4 a second.
    shots = [] if a.no_shots else [(t, f, v) for t, s, f, v in rows if s == "shot" and a.fire[0] <= t <= a.fire[1]]
    if len(shots) < 2 and not a.no_shots:
        problems.append("%d shots while the fire was held" % len(shots))
    previous = None
    for k, (tick, field, value) in enumerate(shots):
        words = value.split()
        if field != "3" or len(words) != 7:
            problems.append("tick %d: shot %s %s is no pistol shot" % (tick, field, value))
            continue
        x0, y0, z0, x1, y1, z1 = (float(w) for w in words[:6])
        on_target = at_tick(states, ticks, tick - 1).get("player", {}).get("lock") == a.target
        if on_target and words[6] != a.target:
            problems.append("tick %d: the shot hits %s, not %s" % (tick, words[6], a.target))
        feet = at_tick(states, ticks, tick).get(a.target, {})
        if on_target and ("x" not in feet or "y" not in feet):
            problems.append("tick %d: no position of %s in the trace" % (tick, a.target))
        elif on_target:
            fx, fy = float(feet["x"]), float(feet["y"])
            # The target's root bone stands over its feet: the shot's line passes over them.
            dx, dy = x1 - x0, y1 - y0
            length = math.hypot(dx, dy)
            off = abs((fx - x0) * dy - (fy - y0) * dx) / length if length > 0 else math.hypot(fx - x0, fy - y0)
            if off > 5.0:
                problems.append("tick %d: the shot passes %.2f beside %s's root" % (tick, off, a.target))
            if math.hypot(x1 - fx, y1 - fy) > 80.0:
                problems.append("tick %d: the shot ends at %.2f %.2f, not on %s" % (tick, x1, y1, a.target))
        rounds = at_tick(states, ticks, tick).get("player", {}).get("rounds")
        if rounds != str(12 - (k + 1)):
            problems.append("tick %d: %s rounds after shot %d, not %d" % (tick, rounds, k + 1, 12 - (k + 1)))
        if previous is not None and (tick - previous) * ms < 250.0 - 0.01:
            problems.append("ticks %d and %d: two shots %.1f ms apart" % (previous, tick, (tick - previous) * ms))
        previous = tick

    # The grenade's flight.
    subjects = {s for t, s, f, v in rows if f == "type" and v == "19" and t >= a.throw}
    explosions = [(t, v) for t, s, f, v in rows if s == "explosion"]
    explosion = None
    if len(subjects) != 1:
        problems.append("%d grenade subjects after the throw" % len(subjects))
    else:
        g = subjects.pop()
        zs = [(t, float(v)) for t, s, f, v in rows if s == g and f == "z"]
        appeared = min(t for t, s, f, v in rows if s == g)
        if appeared <= a.throw or (appeared - a.throw) * ms >= a.fuse:
            problems.append("the grenade appears at %d, not between the press at %d and its fuse's end" % (appeared, a.throw))
        top = max(range(len(zs)), key=lambda i: zs[i][1]) if zs else 0
        if not zs or top == 0 or zs[top][1] <= zs[0][1]:
            problems.append("the grenade's z never rises: %s" % zs[:5])
        else:
            after = zs[top:]
            low = min(range(len(after)), key=lambda i: after[i][1])
            if after[low][1] > 20.0:
                problems.append("the grenade never lands: lowest z %.2f" % after[low][1])
            elif not any(z > after[low][1] + 0.5 for t, z in after[low + 1:]):
                problems.append("the grenade does not bounce after landing at tick %d" % after[low][0])
        blown = first_tick(rows, g, "exploded", "1")
        due = a.throw + a.fuse / ms
        # Within a frame, give or take the rounding of the frame's length.
        if blown is None or abs(blown - due) > 1.05:
            problems.append("the grenade explodes at %s, not at %.1f" % (blown, due))
        if len(explosions) != 1:
            problems.append("%d explosion rows" % len(explosions))
        elif blown is not None and abs(explosions[0][0] - blown) > 1:
            problems.append("the explosion row at %d, the grenade exploded at %d" % (explosions[0][0], blown))
        else:
            explosion = explosions[0]

    # The camera's shake after it.
    if explosion is not None:
        e = explosion[0]
        shakes = [(t, floats(v)) for t, s, f, v in rows if s == "camera" and f == "shake"]
        if not any(e <= t <= e + 5 and any(abs(c) > 0.0 for c in v) for t, v in shakes):
            problems.append("no shake within 5 frames of the explosion at %d" % e)
        if ticks[-1] < e + 1000.0 / ms:
            problems.append("the trace ends before the shake's end")
        for tick in ticks:
            if tick < e + 500.0 / ms:
                continue
            shake = floats(at_tick(states, ticks, tick).get("camera", {}).get("shake", "0 0 0"))
            if any(abs(c) > 50.0 for c in shake):
                problems.append("tick %d: shake %s beyond 50 after 500 ms" % (tick, shake))
                break
            if tick >= e + 1000.0 / ms and any(c != 0.0 for c in shake):
                problems.append("tick %d: shake %s after 1000 ms" % (tick, shake))
                break

    # A named gang member reports no crime.
    for tick, s, f, v in rows:
        if s == "wanted" and f == "level" and v != "0":
            problems.append("tick %d: wanted level %s" % (tick, v))
            break

    for line in problems:
        print(line)
    if problems:
        return 1
    if explosion is not None:
        print("explosion %d %s" % (explosion[0], " ".join(explosion[1].split()[1:])))
    if a.camera_at is not None:
        c = at_tick(states, ticks, a.camera_at).get("camera", {})
        try:
            print("camera " + " ".join(c[k] for k in ("x", "y", "z", "tx", "ty", "tz", "fov")))
        except KeyError as e:
            print("no camera %s at tick %d" % (e, a.camera_at))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
