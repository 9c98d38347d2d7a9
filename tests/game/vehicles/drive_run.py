#!/usr/bin/env python3
"""Checks the headless drive's world trace: the enter button, the walk to the door and the get-in,
the car's controls, the drive, the brake and the way out."""
import argparse
import csv
import sys


def read(path):
    rows = []
    with open(path, newline='') as f:
        for row in csv.DictReader(f):
            rows.append((int(row['tick']), row['subject'], row['field'], row['value']))
    return rows


def first(rows, subject, field, value, after=0):
    for tick, s, f, v in rows:
        if tick >= after and s == subject and f == field and v == value:
            return tick
    return None


def value_at(rows, subject, field, tick):
    last = None
    for t, s, f, v in rows:
        if t > tick:
            break
        if s == subject and f == field:
            last = v
    return last


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('trace')
    parser.add_argument('--car', required=True)
    parser.add_argument('--player', required=True)
    parser.add_argument('--enter', type=int, required=True)
    parser.add_argument('--drive', type=int, nargs=2, required=True)
    parser.add_argument('--brake', type=int, nargs=2, required=True)
    parser.add_argument('--leave', type=int, required=True)
    args = parser.parse_args()
    rows = read(args.trace)
    faults = []

    def need(ok, what):
        if not ok:
            faults.append(what)

    need(first(rows, 'hud', 'enter', '1') is not None, 'the enter button is never shown')
    walking = first(rows, 'player', 'ai', '0x2', args.enter)
    need(walking is not None, 'the tap on the enter button sets no AI flag 0x2')
    seated = first(rows, 'player', 'handler', '1', args.enter)
    need(seated is not None, 'the car controls never come up')
    if seated is not None:
        need(value_at(rows, 'player', 'vehicle', seated) == args.car, 'the player is not in ' + args.car)
        need(value_at(rows, 'player', 'seat', seated) == '1', 'the player does not sit at the wheel')
        need(first(rows, 'camera', 'mode', '1', seated) is not None, 'the camera never follows the car')
    kmh = value_at(rows, args.car, 'kmh', args.drive[1])
    need(kmh is not None and int(kmh) > 18, 'the car does not pick up speed (%s km/h)' % kmh)
    braked = value_at(rows, args.car, 'kmh', args.brake[1])
    need(braked is not None and int(braked) < 18, 'the brake does not bring the car below 18 km/h')
    leaving = first(rows, 'player', 'ai', '0x4', args.leave)
    need(leaving is not None, 'the leave button sets no AI flag 0x4')
    out = first(rows, 'player', 'handler', '0', args.leave)
    need(out is not None, 'the on-foot controls never come back')
    if out is not None:
        end = rows[-1][0]
        px = float(value_at(rows, args.player, 'x', end) or 0)
        py = float(value_at(rows, args.player, 'y', end) or 0)
        cx = float(value_at(rows, args.car, 'x', end) or 0)
        cy = float(value_at(rows, args.car, 'y', end) or 0)
        need((px - cx) ** 2 + (py - cy) ** 2 <= 400.0 ** 2, 'the player stands more than 400 from the car')
        need(py > cy, 'the player is not on the car\'s north side')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
