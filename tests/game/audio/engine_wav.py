#!/usr/bin/env python3
"""Checks a headless drive's sound: the WAV file the run wrote and its world trace.

    engine_wav.py WAV CSV --car NAME --enter TICK --throttle T0 T1 --layers LAYERS --start HZ
                  [--off-layers LAYERS] [--frame-ms F] [--max-rpm M]

LAYERS: the on-load layers, "hz:recorded:start:end,..." (the tone of each sample at its recorded
rpm and its rpm range); --start the start sound's tone. The trace's `rpm` (the engine speed handed
to the engine sound each frame) goes through the engine sound's filter (cutoff 0.1); in every
100 ms window of the throttle, every layer at half its set's volume or more at that window's rpm sounds
at its tone x rpm / recorded rpm above a floor, and every layer well outside its range stays below
it (but for a few windows where another sound of the town lands on its pitch); and after the release (T1) the off-load layers (--off-layers) take over within a fade. Windows whose rpm moves by more than a few per cent, and windows within a set's fade of an
off-load spell (the trace's `load`), are not judged. Prints one line per failed check and exits 1 when any failed, else prints "ok".
"""
import argparse
import math
import os
import struct
import sys
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import trace_rows  # noqa: E402

WINDOW_S = 0.1
MARGIN_RPM = 150
# A layer is judged heard where it stands at half its set's volume or more.
HALF = 0.5
FLOOR = 0.025
# A window whose rpm moves more than this share smears its tones; it is not judged.
STEADY = 0.04
# The share of out-of-range layer windows that may meet another sound of the town.
AMBIENT_SHARE = 0.15
# Updates a set's fade takes, and one more.
SETTLE_TICKS = 6


def mono(path):
    with wave.open(path, "rb") as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        data = w.readframes(w.getnframes())
    if width != 2:
        return rate, []
    count = len(data) // 2
    samples = struct.unpack("<%dh" % count, data[: count * 2])
    return rate, [sum(samples[i : i + channels]) / (channels * 32768.0) for i in range(0, count, channels)]


def goertzel(samples, rate, hz):
    """The tone's amplitude (0..1 of full scale) in the samples, under a Hann window so that a
    strong tone nearby does not leak into the measure."""
    n = len(samples)
    if n < 2 or hz <= 0 or hz >= rate / 2:
        return 0.0
    k = 2.0 * math.cos(2.0 * math.pi * hz / rate)
    s1 = s2 = 0.0
    for i, x in enumerate(samples):
        s0 = x * (0.5 - 0.5 * math.cos(2.0 * math.pi * i / (n - 1))) + k * s1 - s2
        s2, s1 = s1, s0
    power = s1 * s1 + s2 * s2 - k * s1 * s2
    # The window halves a tone's amplitude.
    return 4.0 * math.sqrt(max(power, 0.0)) / n


def strongest(samples, rate, hz):
    """The tone's amplitude allowing for the pitch moving within the window (a few per cent)."""
    return max(goertzel(samples, rate, hz * (1.0 + d / 100.0)) for d in (-4, -2, 0, 2, 4))


def share(layers, i, rpm, max_rpm):
    """Layer i's share of its set's volume at the rpm, by the engine sound's cross-fade rule."""
    _, _, start, end = layers[i]
    previous_end = layers[i - 1][3] if i > 0 else 0.0
    next_start = layers[i + 1][2] if i + 1 < len(layers) else max_rpm
    if rpm < start or rpm > end:
        return 0.0
    if rpm < previous_end:
        return (rpm - start) / (previous_end - start)
    if rpm <= next_start:
        return 1.0
    return 1.0 - (rpm - next_start) / (end - next_start)


def loads(states, ticks, car, first, last):
    """The load handed to the engine sound at each tick: 1 on-load, 0 off-load."""
    out = {}
    for tick in range(first, last + 1):
        out[tick] = trace_rows.at_tick(states, ticks, tick).get(car, {}).get("load", "0") == "1"
    return out


def filtered_rpm(states, ticks, car, first, last, max_rpm):
    """The engine speed the engine sound plays at each tick: clamped, then the one-pole filter."""
    k = 2.0 - math.cos(math.pi * 0.1)
    c = math.sqrt(k * k - 1.0) - k
    y = 0.0
    out = {}
    for tick in range(first, last + 1):
        state = trace_rows.at_tick(states, ticks, tick).get(car, {})
        try:
            rpm = float(state.get("rpm", "0"))
        except ValueError:
            rpm = 0.0
        rpm = min(max(rpm, 0.0), max_rpm)
        y = (1.0 + c) * rpm - c * y
        out[tick] = y
    return out


def main():
    p = argparse.ArgumentParser()
    p.add_argument("wav")
    p.add_argument("csv")
    p.add_argument("--car", required=True)
    p.add_argument("--enter", type=int, required=True)
    p.add_argument("--throttle", type=int, nargs=2, required=True)
    p.add_argument("--layers", required=True)
    p.add_argument("--off-layers", default="")
    p.add_argument("--start", type=float, required=True)
    p.add_argument("--frame-ms", type=float, default=1000.0 / 60.0)
    p.add_argument("--max-rpm", type=float, default=5000.0)
    args = p.parse_args()
    layers = [tuple(float(v) for v in item.split(":")) for item in args.layers.split(",")]
    failures = []

    rate, samples = mono(args.wav)
    if not samples:
        print("no 16-bit samples in " + args.wav)
        return 1
    rows, states = trace_rows.read(args.csv)
    if rows is None:
        print("no trace in " + args.csv)
        return 1
    ticks = sorted(states)
    # The capture starts at the run's first tick: tick t ends (t - 1) frames into the file.
    def span(t0, t1):
        a = int(max(0.0, (t0 - 1) * args.frame_ms / 1000.0) * rate)
        b = int(max(0.0, (t1 - 1) * args.frame_ms / 1000.0) * rate)
        return samples[a:b]

    window_ticks = max(1, int(round(WINDOW_S * 1000.0 / args.frame_ms)))
    start_level = strongest(span(args.enter, args.enter + window_ticks * 2), rate, args.start)
    if start_level < FLOOR:
        failures.append("the start tone (%g Hz) is not heard after entering: %.4f" % (args.start, start_level))

    t0, t1 = args.throttle
    rpm = filtered_rpm(states, ticks, args.car, 1, t1, args.max_rpm)
    on_load = loads(states, ticks, args.car, 1, t1)
    heard = checked = 0
    loudest_absent, quietest_present = 0.0, 1.0
    absent_checks, loud_absent = 0, []
    for w0 in range(t0 + window_ticks, t1 - window_ticks, window_ticks):
        w1 = w0 + window_ticks
        low, high = min(rpm[t] for t in range(w0, w1)), max(rpm[t] for t in range(w0, w1))
        middle = rpm[(w0 + w1) // 2]
        if low <= 0 or high / low > 1.0 + STEADY:
            continue
        # The on-load set is heard once its fade in is over (a gear change hands an off-load spell).
        if not all(on_load[t] for t in range(max(1, w0 - SETTLE_TICKS), w1)):
            continue
        chunk = span(w0, w1)
        for i, (hz, recorded, start, end) in enumerate(layers):
            tone = hz * middle / recorded if recorded > 0 else hz
            level = strongest(chunk, rate, tone)
            if min(share(layers, i, low, args.max_rpm), share(layers, i, high, args.max_rpm)) >= HALF:
                checked += 1
                if level < FLOOR:
                    failures.append("tick %d (%.0f rpm): the %g Hz layer (%g-%g) is not heard at %.0f Hz: %.4f"
                                    % (w0, middle, hz, start, end, tone, level))
                else:
                    heard += 1
                quietest_present = min(quietest_present, level)
            elif high < start - 4 * MARGIN_RPM or low > end + 4 * MARGIN_RPM:
                absent_checks += 1
                if level >= FLOOR:
                    loud_absent.append("tick %d (%.0f rpm): the %g Hz layer (%g-%g) sounds outside its range: %.4f"
                                       % (w0, middle, hz, start, end, level))
                else:
                    loudest_absent = max(loudest_absent, level)
    if checked == 0:
        failures.append("no window of the throttle lies well inside a layer's range")
    # The town's ambient loop plays soft tones of its own; one that lands on a silent layer's pitch
    # is heard there, so a few such windows are allowed.
    if absent_checks == 0 or len(loud_absent) > AMBIENT_SHARE * absent_checks:
        failures.extend(loud_absent or ["no window has a layer well outside its range"])

    # After the release the off-load set takes over within its fade.
    if args.off_layers:
        off = [tuple(float(v) for v in item.split(":")) for item in args.off_layers.split(",")]
        rpm_after = filtered_rpm(states, ticks, args.car, 1, t1 + SETTLE_TICKS + window_ticks, args.max_rpm)
        w0 = t1 + SETTLE_TICKS
        chunk = span(w0, w0 + window_ticks)
        middle = rpm_after[w0 + window_ticks // 2]
        heard_off = [hz for i, (hz, recorded, _, _) in enumerate(off)
                     if share(off, i, middle, args.max_rpm) >= HALF
                     and strongest(chunk, rate, hz * middle / recorded if recorded > 0 else hz) >= FLOOR]
        if not heard_off:
            failures.append("tick %d (%.0f rpm): no off-load layer is heard after the release" % (w0, middle))

    for line in failures:
        print(line)
    if not failures:
        print("ok: %d layer windows heard, the quietest at %.4f; %d of %d out-of-range windows below the floor, "
              "the loudest at %.4f" % (heard, quietest_present, absent_checks - len(loud_absent), absent_checks, loudest_absent))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
