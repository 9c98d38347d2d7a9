#!/usr/bin/env python3
"""Writes engine_presets.json: what each engine preset hands to the engine-sound model.

The tables below are typed by hand, a layer as "sound: pitch, fade-in-fade-out", and kept apart
from the game's own table so that the test compares two transcriptions. Run it again after changing a table:
    python3 tests/game/vehicles/engine_presets.py > tests/game/vehicles/engine_presets.json
"""
import json
import sys

# preset: maxRpm, initial (start) rpm, idle rpm, rpm span, load flag, start sound or None,
# band sound or None as (sound, pitch rpm or None for pitch 1.0, volume, begin, full, end)
RANGES = {
    0: (4000, 1000, 1000, 3000, 0, 1652, None),
    1: (5000, 1000, 1000, 4000, 0, 1705, None),
    2: (5000, 1000, 1000, 4000, 0, 1717, None),
    3: (5000, 1000, 1000, 4000, 0, 1733, None),
    4: (15000, 15000, 1000, 14000, 0, 1630, None),
    5: (13500, 3000, 3000, 10500, 1, 1616, None),
    6: (2000, 400, 400, 1600, 0, None, None),
    7: (2000, 400, 400, 1600, 0, None, None),
    8: (3000, 500, 500, 3000, 0, 1634, None),
    10: (5000, 1000, 1000, 4000, 0, 1692, (1685, None, 50, 2985, 4514, 5000)),
    11: (5000, 1000, 1000, 4000, 0, 1662, (1664, 2800, 25, 1000, 2000, 3800)),
    12: (10000, 1000, 1000, 9000, 0, 1678, (1667, None, 50, 2000, 7000, 10000)),
}

# (preset, set): layers; "both" fills the two sets alike.
LAYERS = {
    (0, "on"): "1648: 2000, 0-2803; 1651: 3000, 2183-4135; 1649: 4500, 3486-5700; 1650: 6500, 4960-6985; 1647: 8018, 6428-7817; 1642: 8725, 7657-4000",
    (0, "off"): "1641: 1000, 0-1908; 1646: 3000, 1309-3456; 1644: 4500, 2966-4269; 1645: 6500, 3847-5859; 1643: 8000, 5119-7755; 1642: 8725, 7321-4000",
    (1, "on"): "1701: 1070, 0-2226; 1704: 2000, 1566-3352; 1702: 3000, 2777-4813; 1703: 4500, 4080-5000",
    (1, "off"): "1693: 900, 0-1633; 1699: 2400, 1144-2954; 1696: 3000, 2385-4116; 1697: 4500, 3407-5000",
    (2, "on"): "1713: 2000, 0-2662; 1716: 3000, 2060-3787; 1714: 3944, 3132-4981; 1715: 5000, 4311-6703; 1712: 6500, 5775-7343; 1707: 6580, 7153-5000",
    (2, "off"): "1706: 800, 0-1600; 1711: 1455, 852-2600; 1709: 3000, 2000-4400; 1710: 5000, 3400-6172; 1708: 6500, 5363-7276; 1707: 6580, 7026-5000",
    (3, "on"): "1727: 1500, 0-2264; 1732: 2314, 1686-3263; 1729: 3360, 2684-4321; 1730: 5168, 3701-5248; 1731: 5868, 4845-6233; 1726: 6208, 5770-7200; 1728: 6210, 7000-5000",
    (3, "off"): "1718: 780, 0-1759; 1720: 3000, 1266-3119; 1725: 3876, 2471-4031; 1721: 4644, 3627-4991; 1722: 5376, 4575-6073; 1724: 6024, 5541-7095; 1728: 6210, 6795-5000",
    (4, "on"): "1626: 3000, 0-3843; 1629: 4000, 2954-5303; 1627: 5500, 4477-7789; 1628: 8500, 6569-10394; 1625: 11500, 9073-13073; 1618: 11500, 12908-15000",
    (4, "off"): "1617: 1250, 0-2098; 1620: 3000, 1541-3936; 1624: 4000, 3221-5532; 1621: 5500, 4743-7732; 1622: 8500, 6674-9802; 1619: 11500, 8395-12844; 1618: 11500, 12541-15000",
    (5, "both"): "1614: 3000, 0-12000; 1615: 8000, 3300-13500",
    (6, "on"): "1635: 700, 0-1000; 1636: 1500, 400-1980; 1637: 1650, 1600-2000",
    (6, "off"): "1635: 700, 400-1000; 1636: 1500, 400-1980; 1637: 1650, 1600-2000",
    (7, "both"): "1635: 700, 0-1000; 1640: 1200, 400-2000",
    (8, "both"): "1632: 700, 0-1200; 1633: 1200, 800-2200; 1631: 1500, 1500-3000",
    (10, "on"): "1679: 2000, 0-2380; 1691: 3000, 1869-3725; 1689: 4500, 3287-5326; 1690: 6500, 4626-6914; 1687: 8000, 6165-7939; 1680: 7522, 7810-5000",
    # The last layer has no pitch of its own there: it takes the on-load pitch of sound 1680.
    (10, "off"): "1679: 1000, 0-1694; 1682: 2335, 1260-2979; 1686: 3000, 2612-3768; 1683: 4500, 3382-5138; 1684: 6500, 4516-6738; 1681: 7522, 6049-7774; 1680: 7522, 7560-5000",
    (11, "on"): "1661: 1725, 0-2150; 1659: 2480, 1500-3400; 1660: 4121, 2650-5000; 1658: 7000, 4250-5000",
    (11, "off"): "1653: 1000, 0-1500; 1657: 1736, 1000-2400; 1655: 2500, 1850-3300; 1656: 3213, 2800-4500; 1654: 7000, 4000-5000",
    (12, "on"): "1677: 1675, 0-2800; 1675: 3000, 2000-4800; 1676: 5000, 3500-7000; 1673: 7835, 5900-8750; 1674: 8960, 8700-10000",
    (12, "off"): "1665: 1000, 0-1600; 1672: 1480, 1100-2600; 1670: 2985, 2100-4300; 1671: 5000, 3600-6100; 1666: 7200, 5200-8750; 1669: 8960, 8700-10000",
}

MAX_LAYERS = 8
GEAR = 1  # a fresh vehicle's gear


def parse_layers(text):
    layers = []
    for item in text.split(";"):
        sound, rest = item.split(":")
        pitch, fades = rest.split(",")
        start, end = fades.split("-")
        layers.append((int(sound), int(pitch), int(start), int(end)))
    return layers


def layer_set(layers):
    pad = [0] * (MAX_LAYERS - len(layers))
    return {
        "layerCount": len(layers),
        "soundIds": [l[0] for l in layers] + pad,
        "volume": 100.0,
        "recordedRpm": [l[1] for l in layers] + pad,
        "startRpm": [l[2] for l in layers] + pad,
        "endRpm": [l[3] for l in layers] + pad,
    }


def layers_of(preset, which):
    both = LAYERS.get((preset, "both"))
    return parse_layers(both if both is not None else LAYERS[(preset, which)])


def preset_fields(preset):
    max_rpm, initial, idle, span, load, start_sound, band = RANGES[preset]
    fields = {
        "vehicle.maxRpm": max_rpm,
        "vehicle.startRpm": initial,
        "vehicle.idleRpm": idle,
        "vehicle.rpmSpan": span,
        "vehicle.loadFlag": load,
        "maxRpm": max_rpm,
        "initialRpm": initial,
        "initialThrottle": 0,
        "initialGear": GEAR,
        "excludedGears": [-1, 1],
    }
    for name, which in (("onLoad", "on"), ("offLoad", "off")):
        for key, value in layer_set(layers_of(preset, which)).items():
            fields[name + "." + key] = value
    if band is None:
        fields.update({"band.enabled": 0, "band.silentWithThrottle": 0, "band.pitchFollowsRpm": 0,
                       "band.soundId": 0, "band.volume": 0.0, "band.pitchRpm": 0, "band.fullRpm": 0,
                       "band.startRpm": 0, "band.endRpm": 0})
    else:
        sound, pitch, volume, begin, full, end = band
        fields.update({"band.enabled": 1, "band.silentWithThrottle": 1,
                       "band.pitchFollowsRpm": 0 if pitch is None else 1, "band.soundId": sound,
                       "band.volume": float(volume), "band.pitchRpm": 0 if pitch is None else pitch,
                       "band.fullRpm": full, "band.startRpm": begin, "band.endRpm": end})
    if start_sound is None:
        fields.update({"trigger.enabled": 0, "trigger.soundId": 0, "trigger.volume": 0.0})
    else:
        fields.update({"trigger.enabled": 1, "trigger.soundId": start_sound, "trigger.volume": 100.0})
    fields.update({"gearSound.enabled": 0, "gearSound.soundId": 0, "gearSound.volume": 0.0,
                   "speedSounds.enabled": 0, "speedSounds.soundA": 0, "speedSounds.soundB": 0,
                   "filterEnabled": 1, "filterCutoff": 0.1})
    return fields


def main():
    # One key a line, lists on one line: the test reads it line by line.
    out = sys.stdout
    out.write("{\n")
    presets = sorted(RANGES)
    for n, preset in enumerate(presets):
        out.write(' "%d": {\n' % preset)
        fields = preset_fields(preset)
        keys = list(fields)
        for k, key in enumerate(keys):
            comma = "," if k + 1 < len(keys) else ""
            out.write('  %s: %s%s\n' % (json.dumps(key), json.dumps(fields[key], separators=(", ", ": ")), comma))
        out.write(" }%s\n" % ("," if n + 1 < len(presets) else ""))
    out.write("}\n")


if __name__ == "__main__":
    main()
