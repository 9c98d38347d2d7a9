"""The world trace's rows as the run checkers read them: every row, and the state after each tick."""
import csv


def read(path):
    """(rows, states): every row, and {tick: {subject: {field: value}}} after each tick seen."""
    with open(path, newline="") as f:
        reader = csv.DictReader(f)
        if reader.fieldnames != ["tick", "subject", "field", "value"]:
            return None, None
        rows = [(int(r["tick"]), r["subject"], r["field"], r["value"]) for r in reader]
    state, states, last = {}, {}, None
    for tick, subject, field, value in rows:
        if last is not None and tick != last:
            states[last] = {s: dict(v) for s, v in state.items()}
        state.setdefault(subject, {})[field] = value
        last = tick
    if last is not None:
        states[last] = {s: dict(v) for s, v in state.items()}
    return rows, states


def at_tick(states, ticks, tick):
    """The state holding at the tick: the latest row set at or before it."""
    best = None
    for t in ticks:
        if t > tick:
            break
        best = t
    return states[best] if best is not None else {}


def first_tick(rows, subject, field, value, after=-1):
    for tick, s, f, v in rows:
        if tick > after and s == subject and f == field and v == value:
            return tick
    return None
