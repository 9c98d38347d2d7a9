#!/usr/bin/env python3
"""Prints a save file ("Kestrane2.sav") as JSON: every field in file order, and a summary of the
values by tag. Written from the field table alone, with struct: it shares no code with the game.

usage: read_save.py FILE
A damaged file prints what was read whole, then the fault on stderr, and exits with 1."""

import json
import struct
import sys

# tag -> payload layout (struct format after the 8-byte header) and the names of its values
KINDS = {
    "int": ("<i", ["value"]),
    "indexed": ("<ii", ["index", "value"]),
    "vec3": ("<fff", ["x", "y", "z"]),
    "ammo": ("<iii", ["type", "reserved", "count"]),
    "weapon": ("<iiiiB", ["slot", "clip", "rounds", "reserved", "locked"]),
}
TAGS = {
    "-1": "int", "CASH": "int", "ARMR": "indexed", "PPOS": "vec3", "TCON": "int", "TWAN": "int",
    "STAT": "indexed", "CDIE": "int", "CBUS": "int", "CFAL": "int", "PCON": "int", "WLIM": "int",
    "TWEP": "int", "TSAV": "int", "TCAM": "int", "TSNI": "int", "TMOT": "int", "THEL": "int",
    "MMSK": "indexed", "RUSC": "indexed", "MINT": "indexed", "AMMO": "ammo", "WEPN": "weapon",
    "ACHI": "int", "CCOL": "int", "BCOL": "int", "ENDX": "int", "RNSC": "int", "USHP": "text",
}


def tag_name(value):
    if value == -1:
        return "-1"
    raw = struct.pack(">i", value)
    if all(0x41 <= b <= 0x5A for b in raw):
        return raw.decode("ascii")
    return str(value)


def read(data):
    fields = []
    at = 0
    number = 0
    while True:
        number += 1
        if at == len(data):
            return fields, "ends without its end field"
        if at + 8 > len(data):
            return fields, "field %d at byte %d is cut short, the file ends at %d" % (number, at, len(data))
        tag_value, _length = struct.unpack_from("<ii", data, at)
        tag = tag_name(tag_value)
        kind = TAGS.get(tag)
        if kind is None:
            return fields, "field %d at byte %d has the unknown tag %s" % (number, at, tag)
        field = {"tag": tag, "at": at}
        body = at + 8
        if kind == "text":
            if body + 4 > len(data):
                return fields, "field %d (%s) at byte %d is cut short, the file ends at %d" % (number, tag, at, len(data))
            (size,) = struct.unpack_from("<i", data, body)
            if size < 0 or body + 4 + size > len(data):
                return fields, "field %d (%s) at byte %d is cut short, the file ends at %d" % (number, tag, at, len(data))
            field["text"] = data[body + 4:body + 4 + size].decode("utf-8", "replace")
            at = body + 4 + size
        else:
            form, names = KINDS[kind]
            size = struct.calcsize(form)
            if body + size > len(data):
                return fields, "field %d (%s) at byte %d is cut short, the file ends at %d" % (number, tag, at, len(data))
            for name, value in zip(names, struct.unpack_from(form, data, body)):
                field[name] = value
            at = body + size
        fields.append(field)
        if tag == "ENDX":
            return fields, None


def summary(fields):
    out = {}
    for f in fields:
        tag = f["tag"]
        if tag == "-1":
            out["version"] = "0x%08X" % (f["value"] & 0xFFFFFFFF)
        elif tag in ("STAT", "MINT"):
            out.setdefault(tag, []).append([f["index"], f["value"]])
        elif tag == "MMSK":
            out.setdefault(tag, {})[str(f["index"])] = "0x%X" % (f["value"] & 0xFFFFFFFF)
        elif tag == "RUSC":
            out.setdefault(tag, []).append([f["index"], f["value"]])
        elif tag in ("ACHI", "CCOL", "BCOL"):
            out.setdefault(tag, []).append(f["value"])
        elif tag == "ARMR":
            out[tag] = f["value"]
        elif "value" in f:
            out[tag] = f["value"]
    return out


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(sys.argv[1], "rb") as handle:
        data = handle.read()
    fields, fault = read(data)
    print("{\"file\": %s, \"bytes\": %d, \"summary\": %s, \"fields\": [" % (
        json.dumps(sys.argv[1]), len(data), json.dumps(summary(fields))))
    print(",\n".join(json.dumps(f) for f in fields))
    print("]%s}" % ("" if fault is None else ", \"error\": " + json.dumps(fault)))
    if fault is not None:
        sys.stderr.write("%s: %s\n" % (sys.argv[1], fault))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
