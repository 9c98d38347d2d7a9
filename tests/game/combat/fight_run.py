#!/usr/bin/env python3
"""Reads the world trace of the fight run (the CSV of --world-trace) and checks one part of the
fight, printing one line per problem and exiting with 1 when there is any. On success it prints the
player's lock as "lock TICK" and, with --camera-at, the camera there as "camera X Y Z TX TY TZ FOV",
the target's root as "root X Y Z" and whether the lock is still on it as "locked 0|1".

    fight_run.py TRACE --frame-ms MS --part pistol|fists|terrace --player NAME --target NAME
                 --fists-target NAME --fire A B --melee P0 P1 P2 --terrace T [--camera-at TICK]

pistol: the player holds the pistol (3) before A; his attack request locks him on to the target
(the player's lock and his character's target) by the end of the fire; every shot from A to B is a
pistol shot that hits the target and passes over its root; the target's health falls 100, 75, 50,
25, 0, its dead field goes 1 then 2, and the lock leaves it the tick its health falls below 1 or the next.
fists: the player holds the fists (1) before P0; his combo field takes 0, 1 and 2 in that order after
P0 and the fists target's health falls 100, 90, 80, 60.
terrace: after T the player's vertical state goes 2 and then 4 (landing), and at the landing his
health falls by trunc((fall - 300) * 300 / 2700) with his fall field at that tick.
Every part: the wanted level stays 0.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from trace_rows import at_tick, first_tick, read  # noqa: E402


def changes(rows, subject, field, after=-1, before=None):
    """The values the field took, in order, from the first row after the tick."""
    out = []
    for tick, s, f, v in rows:
        if s == subject and f == field and tick > after and (before is None or tick <= before):
            if not out or out[-1][1] != v:
                out.append((tick, v))
    return out


def check_pistol(a, rows, states, ticks, problems):
    pistol = first_tick(rows, "player", "weapon", "3")
    if pistol is None or pistol >= a.fire[0]:
        problems.append("the player holds no pistol before the fire at %d (from %s)" % (a.fire[0], pistol))
    # The attack request stands from the player's spawn, so the lock may come as soon as he holds
    # the pistol facing the target, before the fire is pressed.
    lock = first_tick(rows, "player", "lock", a.target, pistol if pistol is not None else -1)
    if lock is None or lock > a.fire[1]:
        problems.append("the player never locks on to %s by the end of the fire" % a.target)
    aimed = first_tick(rows, a.player, "target", a.target, pistol if pistol is not None else -1)
    if aimed is None or aimed > a.fire[1]:
        problems.append("%s never takes %s as his target" % (a.player, a.target))

    health = changes(rows, a.target, "health")
    values = [v for t, v in health]
    if values != ["100", "75", "50", "25", "0"]:
        problems.append("%s's health goes %s, not 100 75 50 25 0" % (a.target, " ".join(values)))
    dead = [v for t, v in changes(rows, a.target, "dead")]
    if dead != ["0", "1", "2"] and dead != ["1", "2"]:
        problems.append("%s's dead field goes %s, not 1 then 2" % (a.target, " ".join(dead)))

    # The shots: pistol rounds that hit the target over its root.
    shots = [(t, f, v) for t, s, f, v in rows if s == "shot" and a.fire[0] <= t <= a.fire[1]]
    if len(shots) < 4:
        problems.append("%d shots while the fire was held" % len(shots))
    for tick, field, value in shots:
        words = value.split()
        if field != "3" or len(words) != 7:
            problems.append("tick %d: shot %s %s is no pistol shot" % (tick, field, value))
            continue
        x0, y0, z0, x1, y1, z1 = (float(w) for w in words[:6])
        if words[6] != a.target:
            # After its death the pistol takes nothing: a miss then is no fault.
            if words[6] != "-" or values[-1:] != ["0"] or tick <= health[-1][0]:
                problems.append("tick %d: the shot hits %s, not %s" % (tick, words[6], a.target))
            continue
        root = at_tick(states, ticks, tick).get(a.target, {})
        try:
            fx, fy = float(root["x"]), float(root["y"])
            dx, dy = x1 - x0, y1 - y0
            length = math.hypot(dx, dy)
            off = abs((fx - x0) * dy - (fy - y0) * dx) / length if length > 0 else math.hypot(fx - x0, fy - y0)
            if off > 5.0:
                problems.append("tick %d: the shot passes %.2f beside %s's root" % (tick, off, a.target))
        except KeyError as e:
            problems.append("tick %d: no %s of %s in the trace" % (tick, e, a.target))

    # The marker leaves the target in the update its health falls below 1 (or the next), so the
    # frame after holds none.
    if health and health[-1][1] == "0":
        zero = health[-1][0]
        left = None
        for t, v in changes(rows, "player", "lock", zero - 1):
            if v != a.target:
                left = t
                break
        if left is None or not (zero <= left <= zero + 1):
            problems.append("the lock leaves %s at %s, its health 0 at %d" % (a.target, left, zero))
    return lock


def check_fists(a, rows, problems):
    fists = first_tick(rows, "player", "weapon", "1", a.fire[1])
    if fists is None or fists >= a.melee[0]:
        problems.append("the player holds no fists before the first press at %d (from %s)" % (a.melee[0], fists))
    combo = [v for t, v in changes(rows, a.player, "combo", a.melee[0] - 1, a.terrace)]
    steps = [v for v in combo if v in ("0", "1", "2")]
    # Steps may repeat between strikes; their order is what counts.
    ordered = [v for i, v in enumerate(steps) if i == 0 or steps[i - 1] != v]
    if ordered[:3] != ["0", "1", "2"]:
        problems.append("the combo goes %s, not 0 1 2" % " ".join(combo))
    health = [v for t, v in changes(rows, a.fists_target, "health", before=a.terrace)]
    if health != ["100", "90", "80", "60"]:
        problems.append("%s's health goes %s, not 100 90 80 60" % (a.fists_target, " ".join(health)))


def check_terrace(a, rows, states, ticks, problems):
    vstate = changes(rows, a.player, "vstate", a.terrace)
    values = [v for t, v in vstate]
    falling = values.index("2") if "2" in values else -1
    landed = values.index("4", falling) if falling >= 0 and "4" in values[falling:] else -1
    if falling < 0 or landed < 0:
        problems.append("the player's vertical state goes %s after %d, not 2 then 4" % (" ".join(values), a.terrace))
        return
    land = vstate[landed][0]
    fall = at_tick(states, ticks, land).get(a.player, {}).get("fall")
    try:
        drop = float(fall)
    except (TypeError, ValueError):
        problems.append("no fall at the landing tick %d (%s)" % (land, fall))
        return
    before = at_tick(states, ticks, land - 1).get(a.player, {}).get("health")
    after = at_tick(states, ticks, land).get(a.player, {}).get("health")
    expected = int(max(drop - 300.0, 0.0) * 300.0 / 2700.0)
    try:
        lost = int(before) - int(after)
    except (TypeError, ValueError):
        problems.append("no health about the landing at %d (%s, %s)" % (land, before, after))
        return
    if lost != expected:
        problems.append("the landing at %d after a fall of %s costs %d, not %d" % (land, fall, lost, expected))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("trace")
    p.add_argument("--frame-ms", type=float, required=True)
    p.add_argument("--part", choices=("pistol", "fists", "terrace"), required=True)
    p.add_argument("--player", required=True)
    p.add_argument("--target", required=True)
    p.add_argument("--fists-target", required=True)
    p.add_argument("--fire", nargs=2, type=int, required=True)
    p.add_argument("--melee", nargs=3, type=int, required=True)
    p.add_argument("--terrace", type=int, required=True)
    p.add_argument("--camera-at", type=int)
    a = p.parse_args()
    rows, states = read(a.trace)
    if rows is None:
        print("not a world trace")
        return 1
    ticks = sorted(states)
    problems = []
    lock = None
    if a.part == "pistol":
        lock = check_pistol(a, rows, states, ticks, problems)
    elif a.part == "fists":
        check_fists(a, rows, problems)
    else:
        check_terrace(a, rows, states, ticks, problems)
    for tick, s, f, v in rows:
        if s == "wanted" and f == "level" and v != "0":
            problems.append("tick %d: wanted level %s" % (tick, v))
            break

    for line in problems:
        print(line)
    if problems:
        return 1
    if lock is not None:
        print("lock %d" % lock)
    if a.camera_at is not None:
        state = at_tick(states, ticks, a.camera_at)
        c, t = state.get("camera", {}), state.get(a.target, {})
        try:
            print("camera " + " ".join(c[k] for k in ("x", "y", "z", "tx", "ty", "tz", "fov")))
            print("root " + " ".join(t[k] for k in ("x", "y", "z")))
        except KeyError as e:
            print("no %s at tick %d" % (e, a.camera_at))
            return 1
        print("locked %d" % (1 if state.get("player", {}).get("lock") == a.target else 0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
