"""One vehicle's world trace as the vehicle run checkers read it (tick,subject,field,value rows,
only changes written), and the report they print."""
import csv


def states(path, subject):
    """The subject's full state at every tick it has a row, values carried forward."""
    rows = {}
    with open(path, newline="") as f:
        reader = csv.reader(f)
        next(reader, None)
        for row in reader:
            if len(row) != 4 or row[1] != subject:
                continue
            rows.setdefault(int(row[0]), []).append((row[2], row[3]))
    out = []
    state = {}
    for tick in sorted(rows):
        for field, value in rows[tick]:
            state[field] = value
        out.append((tick, dict(state)))
    return out


def value(state, field, default=0.0):
    try:
        return float(state.get(field, default))
    except ValueError:
        return default


def at(trace, tick):
    """The state in force at the tick (the last row at or before it)."""
    found = None
    for t, s in trace:
        if t > tick:
            break
        found = s
    return found or {}


def between(trace, t0, t1):
    return [(t, s) for t, s in trace if t0 <= t < t1]


def first(trace, since, test):
    """The first tick at or after since whose state passes the test, else None."""
    return next((t for t, s in trace if t >= since and test(s)), None)


def angle_diff(a, b):
    return (a - b + 180.0) % 360.0 - 180.0


def check_run(path, subject, check):
    """Runs check(trace, fail) on the subject's states, prints one line per failure or "ok", and
    returns the exit status: 1 when any check failed."""
    trace = states(path, subject)
    failures = []
    if not trace:
        failures.append("no rows of %s" % subject)
    else:
        check(trace, failures.append)
    for line in failures:
        print(line)
    if not failures:
        print("ok")
    return 1 if failures else 0
