#!/usr/bin/env python3
"""Checks the screens over play in a run on the sample pack: the pause map opened from the minimap
and the failure screen after the player's death, from the run's world trace, its saved frames and
its sound.

    screens_check.py PART CSV WAV FRAMES --tap TICK --leave TICK --damage TICK

PART is one of:
  states   the map in the frames after the minimap's tap and gone after the back button's, the
           `game` `state` rows of the failure screen on top for a second after the damage, the
           player respawned at the hospital;
  map      the `flow` rows of the map's phases and the fades in the saved frames;
  pauseloop the pause loop in the sound from the map's push to its pop, and not after;
  failure  the `flow` and `hudtext` rows of the failure screen, its frames, the story's reaction,
           the hospital fee and the exclusive sound's balance.

FRAMES is the folder of the saved frames, fTICK.png, upright 480 x 320 as the game saves them;
design point (x, y) of the 480 x 320 view is image pixel (x, y). Prints one line per failed
check and exits 1 when any failed, else prints "ok".
"""
import argparse
import math
import os
import struct
import sys
import wave
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import trace_rows  # noqa: E402

FRAME_MS = 1000.0 / 60.0
OPEN_FADE = 150
CLOSE_FADE = 350
FAILURE_MS = 1000
FADE_SLACK = 3
BAND = (150, 20, 20)
BAND_SLACK = 3
BLACK_SLACK = 2
PROBES = [(60, 10), (240, 10), (420, 10)]
HOSPITAL = (65400.0, 17200.0)
PLAYER = "Velko_00"
MONEY_BEFORE = "1500"
MONEY_AFTER = "1000"
DEATH_TITLE = "12395"
FIRST_DEATH_TEXT = "20511"
MAP_PROBE = (240, 10)
MAP_GROUND = (60, 140, 60)
BACK_PROBE = (12, 286)
PANEL_BUTTON = (50, 70, 110)
MENU_SLACK = 8
PAUSE_HZ = 220.0
TONE_FACTOR = 10.0
WINDOW_MS = 100
AFTER_POP_MS = 200
FEE_TIMER = 2000
FEE_AT = 1699

faults = []


def fault(line):
    faults.append(line)


# ---- the saved frames ----


def unfilter(kind, line, previous, size):
    """One row of a PNG's pixels, from its filtered bytes and the unfiltered row above. The up
    filter, which half the rows of a saved frame use, is done on the row as one number, not byte
    by byte."""
    stride = len(line)
    if kind == 0:
        return bytes(line)
    if kind == 2:
        # Bytewise sums without carries between bytes, over the row as one number.
        low, high = int.from_bytes(b"\x7f" * stride, "little"), int.from_bytes(b"\x80" * stride, "little")
        a, b = int.from_bytes(line, "little"), int.from_bytes(previous, "little")
        return (((a & low) + (b & low)) ^ ((a ^ b) & high)).to_bytes(stride, "little")
    cur = bytearray(line)
    if kind == 1:
        for i in range(size, stride):
            cur[i] = (cur[i] + cur[i - size]) & 255
    elif kind == 3:
        for i in range(stride):
            left = cur[i - size] if i >= size else 0
            cur[i] = (cur[i] + ((left + previous[i]) >> 1)) & 255
    elif kind == 4:
        # Paeth: the first pixel has no left or corner, so it predicts from the row above.
        for i in range(size):
            cur[i] = (cur[i] + previous[i]) & 255
        for i in range(size, stride):
            a, b, c = cur[i - size], previous[i], previous[i - size]
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - c - c)
            cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    return bytes(cur)


def read_png(path):
    """(width, height, rows of (r, g, b) or (r, g, b, a), bytes a pixel) of an 8-bit,
    non-interlaced RGB or RGBA file, or None."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos + 8 <= len(data):
        length, tag = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace != 0:
                return None
        elif tag == b"IDAT":
            idat += body
        elif tag == b"IEND":
            break
        pos += 12 + length
    size = 3 if kind == 2 else 4
    return width, height, PngRows(zlib.decompress(idat), width * size, size), size


class PngRows:
    """A PNG's rows, unfiltered as far down as they are asked for (most probes are near the top)."""

    def __init__(self, raw, stride, size):
        self.raw, self.stride, self.size = raw, stride, size
        self.rows = []

    def __getitem__(self, y):
        while len(self.rows) <= y:
            at = len(self.rows) * (self.stride + 1)
            line = self.raw[at : at + self.stride + 1]
            if len(line) != self.stride + 1:
                raise IndexError(y)
            above = self.rows[-1] if self.rows else bytes(self.stride)
            self.rows.append(unfilter(line[0], line[1:], above, self.size))
        return self.rows[y]


class Frames:
    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def get(self, tick):
        if tick not in self.cache:
            self.cache[tick] = read_png(os.path.join(self.folder, "f%d.png" % tick))
            if self.cache[tick] is None:
                fault("tick %d: no saved frame" % tick)
        return self.cache[tick]

    def pixel(self, tick, x, y):
        """The design point's colour in the frame of the tick, or None."""
        picture = self.get(tick)
        if picture is None:
            return None
        width, height, rows, size = picture
        px, py = x, y
        if width != 480 or height != 320 or not (0 <= px < width and 0 <= py < height):
            return None
        row = rows[py]
        return tuple(row[px * size + c] for c in range(3))


def near(got, want, slack):
    return got is not None and all(abs(g - w) <= slack for g, w in zip(got, want))


# ---- the trace ----


class Trace:
    def __init__(self, path):
        self.rows, self.states = trace_rows.read(path)
        if self.rows is None:
            fault("%s: not a world trace" % path)
            self.rows, self.states = [], {}
        self.ticks = sorted(self.states)

    def at(self, tick, subject, field):
        return trace_rows.at_tick(self.states, self.ticks, tick).get(subject, {}).get(field)

    def first(self, subject, field, value, after=-1):
        return trace_rows.first_tick(self.rows, subject, field, value, after)

    def changes(self, subject, field, after=-1, before=None):
        return [
            (t, v)
            for t, s, f, v in self.rows
            if s == subject and f == field and t > after and (before is None or t < before)
        ]


def top_spell(trace, subject, field, name, after):
    """(first tick with name on top, first tick after it with something else), None for either
    that is not found."""
    start = trace.first(subject, field, name, after)
    if start is None:
        return None, None
    for t, v in trace.changes(subject, field, start):
        if v != name:
            return start, t
    return start, None


# ---- the sound ----


def mono(path):
    try:
        with wave.open(path, "rb") as w:
            rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
            data = w.readframes(w.getnframes())
    except (OSError, wave.Error, EOFError):
        fault("%s: no WAV" % path)
        return 44100, []
    if width != 2:
        fault("%s: not 16-bit" % path)
        return rate, []
    count = len(data) // 2
    samples = struct.unpack("<%dh" % count, data[: count * 2])
    return rate, [sum(samples[i : i + channels]) / (channels * 32768.0) for i in range(0, count, channels)]


def goertzel(samples, rate, hz):
    n = len(samples)
    if n < 2:
        return 0.0
    k = 2.0 * math.cos(2.0 * math.pi * hz / rate)
    s1 = s2 = 0.0
    for i, x in enumerate(samples):
        s0 = x * (0.5 - 0.5 * math.cos(2.0 * math.pi * i / (n - 1))) + k * s1 - s2
        s2, s1 = s1, s0
    return max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2) / (n * n)


def window_power(samples, rate, start_ms, hz):
    a = int(start_ms * rate / 1000.0)
    b = int((start_ms + WINDOW_MS) * rate / 1000.0)
    return goertzel(samples[a:b], rate, hz) if b <= len(samples) else None


def tick_ms(tick):
    return (tick - 1) * FRAME_MS


# ---- the parts ----


def is_map(frames, tick):
    """The pause map's ground at the top of the view and the panel's back button."""
    return near(frames.pixel(tick, *MAP_PROBE), MAP_GROUND, MENU_SLACK) and near(
        frames.pixel(tick, *BACK_PROBE), PANEL_BUTTON, MENU_SLACK
    )


def check_states(trace, frames, args):
    # The world stands still under the map, so its `game` rows do not see the map: the frames do.
    opened, left = args.tap + 30, args.leave + 40
    if not is_map(frames, opened):
        fault("tick %d: the minimap's tap shows no pause map" % opened)
    if is_map(frames, left) or frames.pixel(left, *MAP_PROBE) != frames.pixel(args.tap - 1, *MAP_PROBE):
        fault("tick %d: the back button does not bring the town back" % left)
    if trace.at(left, "game", "state") != "GS3DStuff":
        fault("tick %d: %s on top after the map, not play" % (left, trace.at(left, "game", "state")))
    shown, gone = top_spell(trace, "game", "state", "GSFailure", args.damage - 1)
    if shown is None or gone is None:
        fault("the damage never brings the failure screen up and down again")
        return
    lasted = (gone - shown) * FRAME_MS
    if abs(lasted - FAILURE_MS) > FRAME_MS + 0.5:
        fault("the failure screen stays %.0f ms, not %d" % (lasted, FAILURE_MS))
    x, y = trace.at(gone, PLAYER, "x"), trace.at(gone, PLAYER, "y")
    if x is None or y is None or abs(float(x) - HOSPITAL[0]) > 1 or abs(float(y) - HOSPITAL[1]) > 1:
        fault("tick %d: the player stands at (%s, %s), not at the hospital" % (gone, x, y))


def alpha_of(phase, left):
    if phase == "0":
        alpha = 255 - left * 255 // OPEN_FADE
    elif phase == "2":
        alpha = left * 255 // CLOSE_FADE
    else:
        return 0
    return max(0, min(255, alpha))


def map_spell(trace, args):
    """(push, pop) of the map after the tap from the `flow` rows, or None with a fault."""
    tap_end = args.tap + 5
    pushed = trace.first("flow", "top", "GSMap", args.tap - 1)
    if pushed is None:
        fault("no flow row puts GSMap on top")
        return None
    if pushed > tap_end + 1:
        fault("flow: GSMap on top at %d, not from the tap's release at %d" % (pushed, tap_end))
    for t, v in trace.changes("flow", "top", pushed):
        if v != "GSMap":
            return pushed, t
    fault("flow: GSMap never pops")
    return None


def check_map(trace, frames, args):
    spell = map_spell(trace, args)
    if spell is None:
        return
    pushed, popped = spell
    # The phases in order, 0 to 1 once the time left runs out, the scene off in phase 1.
    seen, menu_from = [], None
    for t in range(pushed, popped):
        phase, left = trace.at(t, "flow", "phase"), trace.at(t, "flow", "left")
        if phase is None or left is None:
            fault("tick %d: flow has no phase or time left" % t)
            return
        if not seen or seen[-1] != phase:
            seen.append(phase)
            if phase == "1":
                # The update that runs the fade out starts the menu's phase.
                menu_from = t
                if int(left) > 0:
                    fault("tick %d: phase 1 starts with %s ms of the fade left" % (t, left))
        if phase == "1" and trace.at(t, "flow", "scene") != "0":
            fault("tick %d: the 3D scene is drawn in phase 1" % t)
        if phase == "0" and int(left) <= 0:
            fault("tick %d: phase 0 with %s ms left" % (t, left))
    if seen != ["0", "1", "2"]:
        fault("flow: the map's phases run %s" % " ".join(seen))
    # The fades: each saved frame of phase 0 or 2 is the last frame of play darkened by its alpha.
    reference = pushed - 1
    ref = [frames.pixel(reference, x, y) for x, y in PROBES]
    if any(c is None for c in ref):
        fault("tick %d: the last frame of play cannot be read" % reference)
        return
    brightest = max(range(len(PROBES)), key=lambda i: sum(ref[i]))
    x, y = PROBES[brightest]
    judged = 0
    for t in range(pushed, popped):
        phase = trace.at(t, "flow", "phase")
        # The frame of the push draws nothing new: the game skips a frame whose update changed the
        # top state, so the picture saved there is still the one before it.
        if phase not in ("0", "2") or t not in args.saved or t == pushed:
            continue
        alpha = alpha_of(phase, int(trace.at(t, "flow", "left")))
        want = tuple(c * (255 - alpha) // 255 for c in ref[brightest])
        got = frames.pixel(t, x, y)
        judged += 1
        if not near(got, want, FADE_SLACK):
            fault("tick %d: phase %s alpha %d shows %s at (%d, %d), not %s" % (t, phase, alpha, got, x, y, want))
    if judged < 4:
        fault("only %d saved frames fall in the fades" % judged)
    if menu_from is None:
        fault("flow: the menu never opens")


def check_pause_loop(trace, args):
    """The pause loop from the push to the pop, and gone 200 ms after."""
    spell = map_spell(trace, args)
    if spell is None:
        return
    pushed, popped = spell
    rate, samples = mono(args.wav)
    if not samples:
        return
    # The quiet floor: the 220 Hz power of play in the second from 200 ms after the pop.
    quiet = []
    for t in range(popped, popped + 60, 6):
        p = window_power(samples, rate, tick_ms(t) + AFTER_POP_MS, PAUSE_HZ)
        if p is not None:
            quiet.append(p)
    if not quiet:
        fault("the sound ends before the map's pop")
        return
    floor = max(1e-12, sorted(quiet)[len(quiet) // 2])
    for t in range(pushed + 2, popped - 6, 6):
        p = window_power(samples, rate, tick_ms(t), PAUSE_HZ)
        if p is None or p < TONE_FACTOR * floor:
            fault("tick %d: the 220 Hz loop is not heard over the map (%.3g against a floor of %.3g)" % (t, p or 0, floor))
            break
    # A loop still playing after the pop would raise the floor itself to its own level, and
    # then nothing over the map stands ten times above it; a single loud window shows here.
    if max(quiet) >= TONE_FACTOR * floor:
        fault("the 220 Hz loop is heard again after the pop")


def check_failure(trace, frames, args):
    shown = trace.first("flow", "top", "GSFailure", args.damage - 1)
    if shown is None:
        fault("no flow row puts GSFailure on top")
        return
    gone = None
    for t, v in trace.changes("flow", "top", shown):
        if v != "GSFailure":
            gone = t
            break
    if gone is None:
        fault("flow: GSFailure never pops")
        return
    lasted = (gone - shown) * FRAME_MS
    if abs(lasted - FAILURE_MS) > FRAME_MS + 0.5:
        fault("flow: the failure screen stays %.0f ms, not %d" % (lasted, FAILURE_MS))
    # Twenty ticks in: the death's band over the frozen town.
    band = frames.pixel(shown + 20, 240, 160)
    if not near(band, BAND, BAND_SLACK):
        fault("tick %d: (240, 160) shows %s, not the death band %s" % (shown + 20, band, BAND))
    town, frozen = frames.pixel(shown - 1, 240, 60), frames.pixel(shown + 20, 240, 60)
    if not near(frozen, town or (-99, -99, -99), FADE_SLACK):
        fault("tick %d: (240, 60) shows %s, not the frozen town %s" % (shown + 20, frozen, town))
    # The title in slot 4 before the pop, slots 4 to 6 empty after it.
    titled = [t for t, v in trace.changes("hudtext", "4", shown - 1, gone + 1) if v == DEATH_TITLE]
    if not titled:
        fault("hudtext: slot 4 never shows %s before the pop" % DEATH_TITLE)
    for slot in ("4", "5", "6"):
        if trace.at(gone + 1, "hudtext", slot) != "-1":
            fault("hudtext: slot %s shows %s after the pop" % (slot, trace.at(gone + 1, "hudtext", slot)))
    # Script 111 shows its text and ends within its first update, before the world's trace can
    # see it running: the text it shows tells that it ran.
    reacted = trace.first("story 111", "state", "2", shown - 1) is not None or any(
        v == FIRST_DEATH_TEXT for t, s, f, v in trace.rows if t >= gone and s == "hudtext"
    )
    if not reacted:
        fault("story 111 never runs: its text %s never shows" % FIRST_DEATH_TEXT)
    # The world's rows of the pop's tick were written before the pop: the respawn shows a tick on.
    x, y = trace.at(gone + 1, PLAYER, "x"), trace.at(gone + 1, PLAYER, "y")
    if x is None or y is None or abs(float(x) - HOSPITAL[0]) > 1 or abs(float(y) - HOSPITAL[1]) > 1:
        fault("tick %d: the player stands at (%s, %s), not at the hospital" % (gone + 1, x, y))
    # The blackout after the pop, the town again later.
    dark = frames.pixel(gone + 2, 240, 160)
    if not near(dark, (0, 0, 0), BLACK_SLACK):
        fault("tick %d: (240, 160) shows %s, not black" % (gone + 2, dark))
    lit = [frames.pixel(gone + 600, px, py) for px, py in PROBES + [(240, 60), (240, 160)]]
    if sum(1 for c in lit if c is not None and sum(c) > 60) < 3:
        fault("tick %d: the town does not show again: %s" % (gone + 600, lit))
    # The hospital fee once, as the timer started at the pop passes 1699.
    money = trace.changes("player", "money", shown - 1)
    if [v for _, v in money] != [MONEY_AFTER] or trace.at(shown - 1, "player", "money") != MONEY_BEFORE:
        fault("player money %s before, then %s" % (trace.at(shown - 1, "player", "money"), money))
    else:
        charged = (money[0][0] - gone) * FRAME_MS
        if abs(charged - (FEE_TIMER - FEE_AT)) > 2 * FRAME_MS:
            fault("the fee is charged %.0f ms after the pop, not as the timer passes %d" % (charged, FEE_AT))
    exclusive = trace.changes("flow", "exclusive", shown - 1)
    if not exclusive or exclusive[-1][1] != "0" or all(v == "0" for _, v in exclusive):
        fault("flow: exclusive runs %s, not up and back to 0" % exclusive)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("part", choices=["states", "map", "pauseloop", "failure"])
    p.add_argument("csv")
    p.add_argument("wav")
    p.add_argument("frames")
    p.add_argument("--tap", type=int, required=True)
    p.add_argument("--leave", type=int, required=True)
    p.add_argument("--damage", type=int, required=True)
    args = p.parse_args()
    args.saved = set()
    for name in os.listdir(args.frames):
        if name.startswith("f") and name.endswith(".png") and name[1:-4].isdigit():
            args.saved.add(int(name[1:-4]))
    trace = Trace(args.csv)
    frames = Frames(args.frames)
    if args.part == "states":
        check_states(trace, frames, args)
    elif args.part == "map":
        check_map(trace, frames, args)
    elif args.part == "pauseloop":
        check_pause_loop(trace, args)
    else:
        check_failure(trace, frames, args)
    for line in faults:
        print(line)
    if faults:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
