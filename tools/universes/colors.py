"""Team colours: a strong primary and a secondary that stands out against it."""

import colorsys


def hsl_hex(h, s, l):
    r, g, b = colorsys.hls_to_rgb((h % 360.0) / 360.0, l, s)
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def rgb(hex_color):
    return tuple(int(hex_color[i:i + 2], 16) for i in (1, 3, 5))


def luminance(hex_color):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (channel(c) for c in rgb(hex_color))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(rgb(a), rgb(b))) ** 0.5


def secondary_for(rng, hue):
    kind = rng.weighted([("white", 30), ("light", 15), ("gold", 20), ("dark", 10), ("tint", 25)])
    if kind == "white":
        return "#FFFFFF"
    if kind == "light":
        return hsl_hex(rng.uniform(30, 60), rng.uniform(0.15, 0.45), rng.uniform(0.86, 0.94))
    if kind == "gold":
        return hsl_hex(rng.uniform(38, 50), rng.uniform(0.6, 0.9), rng.uniform(0.5, 0.62))
    if kind == "dark":
        return hsl_hex(rng.uniform(0, 360), rng.uniform(0.05, 0.2), rng.uniform(0.07, 0.14))
    return hsl_hex(hue + rng.uniform(120, 240), rng.uniform(0.5, 0.9), rng.uniform(0.7, 0.86))


# The colour families teams wear: hue, saturation range, lightness range, weight.
FAMILIES = [
    (355, (0.65, 0.85), (0.38, 0.48), 10),  # red
    (348, (0.55, 0.75), (0.22, 0.32), 9),   # maroon and crimson
    (22, (0.75, 0.9), (0.42, 0.5), 7),      # orange
    (42, (0.7, 0.85), (0.4, 0.48), 4),      # old gold
    (140, (0.45, 0.7), (0.2, 0.32), 9),     # forest green
    (165, (0.5, 0.75), (0.24, 0.36), 5),    # teal
    (215, (0.6, 0.85), (0.35, 0.46), 10),   # royal blue
    (222, (0.5, 0.7), (0.14, 0.24), 11),    # navy
    (200, (0.55, 0.8), (0.36, 0.46), 5),    # sky and ocean blue
    (272, (0.45, 0.65), (0.25, 0.38), 7),   # purple
    (25, (0.3, 0.5), (0.2, 0.3), 3),        # brown
    (210, (0.05, 0.15), (0.18, 0.28), 3),   # charcoal
]


def team_colors(rng, neighbours):
    """A primary unlike the neighbours' primaries, and a secondary readable on it."""
    while True:
        hue, sat, light, _ = rng.weighted([(f, f[3]) for f in FAMILIES])
        hue = hue + rng.uniform(-8, 8)
        primary = hsl_hex(hue, rng.uniform(*sat), rng.uniform(*light))
        if any(distance(primary, n) < 40 for n in neighbours):
            continue
        secondary = secondary_for(rng, hue)
        if contrast(primary, secondary) >= 3.0:
            return primary, secondary
