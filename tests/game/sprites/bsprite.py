#!/usr/bin/env python3
"""Reads a ".bsprite" sprite sheet with Python's struct module, as the file's tables lay it out,
independently of the game's reader.

    bsprite.py FILE FRAME

Prints the format word, the five table offsets (modules, frames, frame-modules, animations,
animation frames), the record counts, then the frame's bounding box and one line per
frame-module: the id, the offsets, the flags and, for a module, its kind and rectangle.
"""
import struct
import sys

MODULE, FRAME, FRAME_MODULE, ANIMATION, ANIMATION_FRAME = 10, 28, 8, 12, 9


def main():
    data = open(sys.argv[1], "rb").read()
    frame = int(sys.argv[2])
    if len(data) < 56:
        print("short header")
        return 1
    fmt = struct.unpack_from("<i", data, 0)[0]
    offsets = [struct.unpack_from("<i", data, at)[0] for at in (32, 40, 44, 48, 52)]
    sizes = (MODULE, FRAME, FRAME_MODULE, ANIMATION, ANIMATION_FRAME)
    # A table ends where the next starts; of tables sharing an offset all but the last are empty.
    ends = [min([o for j, o in enumerate(offsets) if o > offset or (o == offset and j > i)] + [len(data)])
            for i, offset in enumerate(offsets)]
    counts = [(end - offset) // size for offset, end, size in zip(offsets, ends, sizes)]
    print("format %04X" % fmt)
    print("offsets " + " ".join(str(o) for o in offsets))
    print("counts " + " ".join(str(c) for c in counts))
    count, = struct.unpack_from("<h", data, offsets[1] + frame * FRAME)
    box = struct.unpack_from("<4i", data, offsets[1] + frame * FRAME + 4)
    first, = struct.unpack_from("<h", data, offsets[1] + frame * FRAME + 20)
    print("frame %d: %d modules from %d, box %d %d %d %d" % ((frame, count, first) + box))
    for i in range(first, first + count):
        ident, x, y, _, flags = struct.unpack_from("<HhhBB", data, offsets[2] + i * FRAME_MODULE)
        line = "  id %d at %d %d flags %d" % (ident, x, y, flags)
        if not flags & 0x08:
            kind, _, mx, my, mw, mh = struct.unpack_from("<BBhhhh", data, offsets[0] + ident * MODULE)
            line += ": kind %d rect %d %d %d %d" % (kind, mx, my, mw, mh)
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
