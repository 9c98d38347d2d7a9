#!/usr/bin/env python3
"""Reads a binary collada container (.bdae) with struct alone and prints the lines bdaedump prints:
the header, the block table, the root's tables and the tree of geometries and visual scenes, with
every pointer as the file offset it stores (its value less the base). It reads the file as
written, without relocating anything, so it is an independent check of the loader.

    bdae_reader.py FILE
"""
import struct
import sys

ROOT_TABLES = [
    ("animations", 36), ("clips", 52), ("cameras", 60), ("lights", 68), ("images", 76),
    ("effects", 84), ("materials", 92), ("geometries", 100), ("controllers", 108),
    ("emitters", 116), ("forces", 124), ("coronas", 132), ("visual-scenes", 140),
    ("scene-instances", 172),
]


class Container:
    def __init__(self, data):
        self.data = data
        self.base = self.s32(20)

    def u32(self, at):
        return struct.unpack_from("<I", self.data, at)[0]

    def s32(self, at):
        return struct.unpack_from("<i", self.data, at)[0]

    def offset(self, value):
        """The file offset a stored pointer names; 0 stays null."""
        return 0 if value == 0 else (value - self.base) & 0xFFFFFFFF

    def hex(self, value):
        return "0x%x" % self.offset(value)

    def text(self, value):
        if value == 0:
            return "null"
        at = self.offset(value)
        length = self.u32(at - 4)
        return '"' + self.data[at:at + length].decode("latin-1") + '"'


def dump(data):
    c = Container(data)
    out = []

    def line(depth, text):
        out.append("  " * depth + text)

    file_size = c.u32(12)
    block_section = c.u32(44)
    block_count = c.u32(48)
    trailer = c.u32(56)
    external = ""
    if c.base == 0:
        name_at = c.u32(36)
        length = c.u32(name_at)
        if length >= 2:
            external = data[name_at + 4:name_at + 4 + length].split(b"\0")[0].decode("latin-1")
    line(0, "magic " + data[0:4].decode("latin-1"))
    line(0, "header-size %d" % c.u32(8))
    line(0, "file-size %d" % file_size)
    line(0, "relocations %d" % c.u32(16))
    line(0, "base %d" % c.base)
    line(0, "root " + c.hex(c.u32(32)))
    line(0, 'external-name "%s"' % external)
    line(0, "block-section %d" % block_section)
    line(0, "blocks %d" % (block_count if block_section else 0))
    line(0, "own-block-allocations %d" % (1 if c.u32(52) else 0))
    line(0, "trailer %d" % trailer)
    data_end = file_size - block_section - trailer
    if block_section:
        for i in range(block_count):
            line(1, "block %d size %d offset %d" % (i, c.u32(data_end + 8 * i), c.u32(data_end + 8 * i + 4)))

    root = c.offset(c.u32(32))
    line(0, "version " + c.text(c.u32(root)))
    line(0, "up-axis %d" % c.s32(root + 12))
    for name, at in ROOT_TABLES:
        line(0, "table %s %d %s" % (name, c.s32(root + at), c.hex(c.u32(root + at + 4))))

    geometries = c.offset(c.u32(root + 104))
    for i in range(max(0, c.s32(root + 100))):
        g = geometries + 16 * i
        mesh_value = c.u32(g + 12)
        line(1, "geometry %d 0x%x id %s kind %d mesh %s" % (i, g, c.text(c.u32(g)), c.s32(g + 8), c.hex(mesh_value)))
        if mesh_value == 0:
            continue
        m = c.offset(mesh_value)
        parts_value = c.u32(m + 16)
        part_count = c.s32(m + 12)
        line(2, "mesh 0x%x shared %d sources %d parts %d %s" % (m, c.u32(m), c.s32(m + 4), part_count, c.hex(parts_value)))
        parts = c.offset(parts_value)
        for k in range(max(0, part_count)):
            p = parts + 48 * k
            line(3, "part %d 0x%x kind %d indices %d vertices %d..%d index-data %s" % (
                k, p, c.s32(p), c.u32(p + 4), c.u32(p + 8), c.u32(p + 12), c.hex(c.u32(p + 16))))

    def node(depth, n):
        children_count, children = c.s32(n + 56), c.u32(n + 60)
        instance_count, instances = c.s32(n + 64), c.u32(n + 68)
        line(depth, "node 0x%x uid %s name %s children %d %s instances %d %s" % (
            n, c.text(c.u32(n)), c.text(c.u32(n + 4)), children_count, c.hex(children), instance_count, c.hex(instances)))
        for i in range(max(0, instance_count)):
            entry = c.offset(instances) + 8 * i
            line(depth + 1, "instance 0x%x kind %d %s" % (entry, c.s32(entry), c.hex(c.u32(entry + 4))))
        for i in range(max(0, children_count)):
            node(depth + 1, c.offset(children) + 80 * i)

    scenes = c.offset(c.u32(root + 144))
    for i in range(max(0, c.s32(root + 140))):
        s = scenes + 16 * i
        nodes_count, nodes = c.s32(s + 8), c.u32(s + 12)
        line(1, "visual-scene %d 0x%x id %s nodes %d %s" % (i, s, c.text(c.u32(s)), nodes_count, c.hex(nodes)))
        for k in range(max(0, nodes_count)):
            node(2, c.offset(nodes) + 80 * k)

    instances = c.offset(c.u32(root + 176))
    for i in range(max(0, c.s32(root + 172))):
        entry = instances + 8 * i
        line(1, "scene-instance %d kind %d %s" % (i, c.s32(entry), c.hex(c.u32(entry + 4))))
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        sys.stdout.write(dump(f.read()))
