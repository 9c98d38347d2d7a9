#!/usr/bin/env python3
"""Reads a sample data pack with Python's own modules (struct, wave) and prints what it holds, one
fact a line, so the pack tests can compare it with the numbers the pack was written from.

    pack_reader.py DATA
"""
import os
import struct
import sys
import wave


class Reader:
    def __init__(self, data, order="<"):
        self.data = data
        self.at = 0
        self.order = order

    def int32(self):
        (value,) = struct.unpack_from(self.order + "i", self.data, self.at)
        self.at += 4
        return value

    def boolean(self):
        value = self.data[self.at]
        self.at += 1
        return value

    def string(self):
        length = self.int32()
        text = self.data[self.at:self.at + length]
        if len(text) != length:
            raise ValueError("text runs past the end")
        self.at += length
        return text.decode("latin-1")

    def ints(self):
        return [self.int32() for _ in range(self.int32())]

    def done(self):
        return self.at == len(self.data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def movie_ms(data):
    """The length of an MP4 file from its moov/mvhd box, walking the boxes."""
    at = 0
    while at + 8 <= len(data):
        size, kind = struct.unpack_from(">I4s", data, at)
        if kind == b"moov":
            inner = at + 8
            while inner + 8 <= at + size:
                isize, ikind = struct.unpack_from(">I4s", data, inner)
                if ikind == b"mvhd":
                    version = data[inner + 8]
                    if version == 1:
                        scale, duration = struct.unpack_from(">IQ", data, inner + 12 + 16)
                    else:
                        scale, duration = struct.unpack_from(">II", data, inner + 12 + 8)
                    return duration * 1000 // scale
                inner += isize
        at += size
    raise ValueError("no mvhd box")


def joined(values):
    return ",".join(str(v) for v in values)


def main():
    data_folder = sys.argv[1]
    pack = os.path.join(data_folder, "_packMac")
    print("movie %d" % movie_ms(read(os.path.join(data_folder, "ologo.m4v"))))

    selector = Reader(read(os.path.join(pack, "PhonePerformanceSelector.array")))
    for i in range(selector.int32()):
        keys = [selector.string() for _ in range(selector.int32())]
        print("selector %d %s" % (i, joined(keys)))
    print("selector end %s" % selector.done())

    profiles = Reader(read(os.path.join(pack, "PhonePerformanceProfiles.gmap")))
    for i in range(profiles.int32()):
        size = profiles.int32()
        start = profiles.at
        switches = "".join(str(profiles.boolean()) for _ in range(10))
        far_high, far_low, unused, catch_up, cars, characters, type17 = (profiles.int32() for _ in range(7))
        variants = "%d%d" % (profiles.boolean(), profiles.boolean())
        print("profile %d size %d read %d switches %s far %d %d unused %d catchup %d spawn %d %d %d variants %s"
              % (i, size, profiles.at - start, switches, far_high, far_low, unused, catch_up, cars, characters,
                 type17, variants))
    print("profiles end %s" % profiles.done())

    stations = Reader(read(os.path.join(pack, "RadioStation.gmap")))
    for i in range(stations.int32()):
        list_a = stations.ints()
        list_b = stations.ints()
        print("station %d A %s B %s unused %d" % (i, joined(list_a), joined(list_b), stations.int32()))
    print("stations end %s" % stations.done())
    ads = Reader(read(os.path.join(pack, "RadioAds.array")))
    print("ads %s" % joined(ads.ints()))
    print("ads end %s" % ads.done())

    table = Reader(read(os.path.join(pack, "Res.array")), ">")
    count = table.int32()
    silent = 0
    paths = 0
    for i in range(count):
        name = table.string()
        if table.string():
            paths += 1
        if name == "silence.wav":
            silent += 1
        else:
            print("sound %d %s" % (i, name))
    print("sounds %d silent %d paths %d end %s" % (count, silent, paths, table.done()))

    for name in sorted(os.listdir(pack)):
        if not name.endswith(".wav"):
            continue
        data = read(os.path.join(pack, name))
        (tag,) = struct.unpack_from("<H", data, 20)
        if tag == 1:
            with wave.open(os.path.join(pack, name), "rb") as w:
                print("wave %s pcm %d channels %d rate %d frames %d" % (name, 8 * w.getsampwidth(), w.getnchannels(),
                                                                        w.getframerate(), w.getnframes()))
        else:
            channels, rate = struct.unpack_from("<HI", data, 22)
            print("wave %s tag %d channels %d rate %d" % (name, tag, channels, rate))


if __name__ == "__main__":
    main()
