#!/usr/bin/env python3
"""Writes the texts of the four shipped universes.

Usage: author_universes.py [PLACES_CSV [OUT_DIR]]
       (defaults: engine/data/places.csv and engine/data/universes of this repository)

Cities, states and coordinates come from the embedded place table; school names, nicknames,
colours and prestige are invented here from the word stock in words.py and a fixed seed, so
running the script again on the same table rewrites the same bytes. Each universe is a folder
<id>/ with programs.csv, conferences.csv and universe.json, CR LF line ends throughout.
"""

import os
import sys

sys.dont_write_bytecode = True  # leave no cache beside the committed script

import colors
import leagues
import places as pl
import words

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

DEFAULT_NAMING = [
    ("playoff", "National Tournament"),
    ("first_four", "Opening Round"),
    ("sweet_sixteen", "Regional Semifinals"),
    ("elite_eight", "Regional Finals"),
    ("final_four", "National Semifinals"),
    ("finals", "National Championship"),
    ("player_of_year", "Player of the Year"),
    ("defensive_player_of_year", "Defensive Player of the Year"),
    ("freshman_of_year", "Freshman of the Year"),
    ("sixth_man", "Sixth Man of the Year"),
    ("coach_of_year", "Coach of the Year"),
    ("all_american", "All-National"),
    ("all_conference", "All-Conference"),
    ("all_defense", "All-Defense"),
    ("position_award", "Position Award"),
]

HEADER = "conference,school,nickname,city,state,lat,lon,prestige,primary,secondary"


class Rng:
    """splitmix64: small, and the same on every Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def u64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def unit(self):
        return (self.u64() >> 11) / float(1 << 53)

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.unit()

    def below(self, n):
        return self.u64() % n

    def choice(self, items):
        return items[self.below(len(items))]

    def weighted(self, pairs):
        total = sum(w for _, w in pairs)
        x = self.unit() * total
        for item, w in pairs:
            if x < w:
                return item
            x -= w
        return pairs[-1][0]

    def bell(self, mean, spread):
        """Roughly normal: the mean plus the sum of three uniform draws."""
        return mean + spread * (self.unit() + self.unit() + self.unit() - 1.5) * 2.0 / 1.5


class Nicknames:
    """Hands out nicknames: none twice in a conference, none more than `most` times in all."""

    def __init__(self, rng, most):
        self.rng, self.most, self.used = rng, most, {}

    def take(self, conference_names, state):
        choices = words.nicknames_for(state)
        while True:
            n = self.rng.choice(choices)
            if n in conference_names or self.used.get(n, 0) >= self.most:
                continue
            self.used[n] = self.used.get(n, 0) + 1
            conference_names.add(n)
            return n


def coord(v):
    return "%.3f" % v


def row(conf, school, nickname, place, prestige, primary, secondary):
    cells = [conf, school, nickname, place.city, place.state, coord(place.lat), coord(place.lon),
             str(prestige), primary, secondary]
    for c in cells:
        if any(ch in c for ch in ',"\r\n') or c != c.strip() or not c:
            raise SystemExit(f"cell {c!r} cannot stand unquoted")
    return ",".join(cells)


def naming_json(name, overrides):
    lines = ["{", '  "name": "%s",' % name, '  "naming": {']
    keys = [(k, overrides.get(k, v)) for k, v in DEFAULT_NAMING]
    for i, (k, v) in enumerate(keys):
        lines.append('    "%s": "%s"%s' % (k, v, "," if i + 1 < len(keys) else ""))
    lines += ["  }", "}"]
    return lines


def spread_prestige(values, low, high, keep=()):
    """Clamps to [low, high] and makes the range reach both ends (rows in `keep` stay)."""
    out = [min(high, max(low, round(v))) for v in values]
    free = [i for i in range(len(out)) if i not in keep]
    out[max(free, key=lambda i: (out[i], -i))] = high
    out[min(free, key=lambda i: (out[i], i))] = low
    return out


def write_universe(out_dir, folder, name, overrides, conferences, rows):
    path = os.path.join(out_dir, folder)
    os.makedirs(path, exist_ok=True)
    texts = {
        "programs.csv": [HEADER] + rows,
        "conferences.csv": ["abbrev,name"] + ["%s,%s" % c for c in conferences],
        "universe.json": naming_json(name, overrides),
    }
    for file, lines in texts.items():
        with open(os.path.join(path, file), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))


# ------------------------------------------------------------------------------ Fictional D1


# Census names that read as districts rather than as a campus town.
NOT_CAMPUS_TOWNS = ("Township", "Greater ", "Estates", "-", "Kiryas Joel")


def campus_candidates(places, state):
    return [p for p in places if p.state == state and 6000 <= p.population <= 700000
            and not any(word in p.city for word in NOT_CAMPUS_TOWNS)]


def pick_campus(rng, places, state, campuses):
    """A town of the state away from every campus so far; nearer ones when the state is full."""
    pool = campus_candidates(places, state) or [p for p in places if p.state == state]
    for gap in (25.0, 12.0, 5.0):
        free = [p for p in pool if all(pl.distance_km(p.lat, p.lon, c.lat, c.lon) >= gap for c in campuses)]
        if free:
            return rng.weighted([(p, p.population ** 0.5) for p in free])
    # A small state full of campuses: a second school in one of its towns.
    return rng.weighted([(p, p.population ** 0.5) for p in pool])


def school_name(rng, state, taken):
    features = [f for f in words.STATE_FEATURES[state] if f not in taken["features"]]
    if not features:
        raise SystemExit(f"no school name left for {state}")
    feature = rng.choice(features)
    while True:
        form = rng.weighted(words.SCHOOL_FORMS)
        if "State" in form and "State" in feature:
            continue
        name = form.format(feature)
        if name.lower() not in taken["schools"]:
            taken["features"].add(feature)
            taken["schools"].add(name.lower())
            return name


def fictional_d1(rng, places):
    first = leagues.FIRST_ROW.split(",")
    bay_colony = pl.Place(first[3], first[4], float(first[5]), float(first[6]), 0)
    taken = {"features": {"Bay Colony"}, "schools": {first[1].lower()}}
    nicknames = Nicknames(rng, 2)
    nicknames.used[first[2]] = 1
    campuses = [bay_colony]
    programs = []  # (conf, school, nickname, place, prestige-draw, primary, secondary)
    for abbrev, _name, mean, states in leagues.FICTIONAL_D1:
        conf_nicknames, conf_primaries = set(), []
        for i, state in enumerate(states.split()):
            if abbrev == "ESC" and i == 0:
                conf_nicknames.add(first[2])
                conf_primaries.append(first[8])
                programs.append(None)
                continue
            place = pick_campus(rng, places, state, campuses)
            campuses.append(place)
            school = school_name(rng, state, taken)
            primary, secondary = colors.team_colors(rng, conf_primaries)
            conf_primaries.append(primary)
            programs.append([abbrev, school, nicknames.take(conf_nicknames, state), place,
                             rng.bell(mean, 16), primary, secondary])
    prestige = spread_prestige([50 if p is None else p[4] for p in programs], 10, 97, keep={0})
    rows = []
    for p, value in zip(programs, prestige):
        if p is None:
            rows.append(leagues.FIRST_ROW)
        else:
            rows.append(row(p[0], p[1], p[2], p[3], value, p[5], p[6]))
    covered = {r.split(",")[4] for r in rows}
    missing = set(pl.STATE_NAMES) - covered
    if missing:
        raise SystemExit(f"Fictional D1 misses {sorted(missing)}")
    conferences = [(a, n) for a, n, _, _ in leagues.FICTIONAL_D1]
    return conferences, rows


# ------------------------------------------------------------------------------ 300 Cities


def cost(place, anchor):
    # Squared, so that no city lands far from its region; weighted by size, so that the
    # region's own big cities are the last to be moved out of it.
    return pl.distance_km(place.lat, place.lon, anchor[0], anchor[1]) ** 2 * place.population ** 0.5


def min_cost_assignment(costs):
    """Rows to distinct columns at the least total cost (the Hungarian method with
    potentials; square matrix). Gives the column of each row."""
    n = len(costs)
    inf = float("inf")
    u, v = [0.0] * (n + 1), [0.0] * (n + 1)
    owner, way = [0] * (n + 1), [0] * (n + 1)
    for i in range(1, n + 1):
        owner[0], j0 = i, 0
        best, used = [inf] * (n + 1), [False] * (n + 1)
        while True:
            used[j0] = True
            i0, delta, j1 = owner[j0], inf, 0
            row_costs = costs[i0 - 1]
            for j in range(1, n + 1):
                if not used[j]:
                    cur = row_costs[j - 1] - u[i0] - v[j]
                    if cur < best[j]:
                        best[j], way[j] = cur, j0
                    if best[j] < delta:
                        delta, j1 = best[j], j
            for j in range(n + 1):
                if used[j]:
                    u[owner[j]] += delta
                    v[j] -= delta
                else:
                    best[j] -= delta
            j0 = j1
            if owner[j0] == 0:
                break
        while j0:
            j1 = way[j0]
            owner[j0] = owner[j1]
            j0 = j1
    column = [0] * n
    for j in range(1, n + 1):
        column[owner[j] - 1] = j - 1
    return column


def assign_to_conferences(cities, anchors, size, pinned):
    """Each conference takes `size` cities, the whole at the least cost. `pinned` maps a
    city's index to the conference it must join."""
    slots = [a for a in range(len(anchors)) for _ in range(size)]
    big = 1e18
    costs = [[(0.0 if pinned[ci] == a else big) if ci in pinned else cost(c, anchors[a]) for a in slots]
             for ci, c in enumerate(cities)]
    return [slots[col] for col in min_cost_assignment(costs)]


def school_names_by_city(cities):
    """The city's name; where several cities share it, each also names its state."""
    count = {}
    for c in cities:
        count[c.city] = count.get(c.city, 0) + 1
    return {c: c.city if count[c.city] == 1 else "%s %s" % (c.city, pl.STATE_NAMES.get(c.state, c.state))
            for c in cities}


def three_hundred_cities(rng, places):
    cities = pl.large_cities(places, 300)
    anchors = [a for _, _, a in leagues.CITIES]
    abbrevs = [a for a, _, _ in leagues.CITIES]
    pinned = {i: abbrevs.index(leagues.CITY_PINS[(c.city, c.state)])
              for i, c in enumerate(cities) if (c.city, c.state) in leagues.CITY_PINS}
    of = assign_to_conferences(cities, anchors, 12, pinned)
    names = school_names_by_city(cities)
    rank = {c: i for i, c in enumerate(cities)}
    draws = {c: 92 - 64 * (rank[c] / 299.0) ** 0.8 + rng.bell(0, 14) for c in cities}
    order = sorted(cities, key=lambda c: (of[rank[c]], rank[c]))
    prestige = dict(zip(order, spread_prestige([draws[c] for c in order], 8, 92)))
    nicknames = Nicknames(rng, 2)
    rows = []
    for ai, (abbrev, _name, _anchor) in enumerate(leagues.CITIES):
        conf_nicknames, conf_primaries = set(), []
        for c in (c for c in order if of[rank[c]] == ai):
            primary, secondary = colors.team_colors(rng, conf_primaries)
            conf_primaries.append(primary)
            rows.append(row(abbrev, names[c], nicknames.take(conf_nicknames, c.state), c, prestige[c],
                            primary, secondary))
    conferences = [(a, n) for a, n, _ in leagues.CITIES]
    return conferences, rows


# ------------------------------------------------------------------------------ The Fifty and The Hundred


def state_cities(places):
    """Per state: its largest city, and the largest one at least 60 km from that."""
    usable = [p for p in pl.usable_places(places) if p.state in pl.STATE_NAMES]
    out = {}
    for state in pl.STATE_NAMES:
        mine = [p for p in usable if p.state == state]
        first = mine[0]
        second = next((p for p in mine if pl.distance_km(p.lat, p.lon, first.lat, first.lon) >= 60), mine[1])
        out[state] = (first, second)
    return out


def state_ranks(places):
    people = {}
    for p in places:
        if p.state in pl.STATE_NAMES:
            people[p.state] = people.get(p.state, 0) + p.population
    ordered = sorted(people, key=lambda s: (-people[s], s))
    return {s: i for i, s in enumerate(ordered)}


def the_fifty(rng, places):
    towns, ranks = state_cities(places), state_ranks(places)
    entries = []
    for abbrev, _name, states in leagues.FIFTY:
        for s in states.split():
            entries.append((abbrev, s, 90 - 60 * ranks[s] / 49.0 + rng.bell(0, 16)))
    prestige = spread_prestige([e[2] for e in entries], 8, 92)
    nicknames, rows = Nicknames(rng, 1), []
    conf_primaries, current = [], None
    for (abbrev, s, _), value in zip(entries, prestige):
        if abbrev != current:
            conf_primaries, conf_nicknames, current = [], set(), abbrev
        primary, secondary = colors.team_colors(rng, conf_primaries)
        conf_primaries.append(primary)
        rows.append(row(abbrev, pl.STATE_NAMES[s], nicknames.take(conf_nicknames, s), towns[s][0], value,
                        primary, secondary))
    return [(a, n) for a, n, _ in leagues.FIFTY], rows


def the_hundred(rng, places):
    towns, ranks = state_cities(places), state_ranks(places)
    entries = []
    for abbrev, _name, states in leagues.HUNDRED:
        for s in states.split():
            base = 86 - 56 * ranks[s] / 49.0
            entries.append((abbrev, pl.STATE_NAMES[s], towns[s][0], base + rng.bell(0, 16)))
            entries.append((abbrev, pl.STATE_NAMES[s] + " State", towns[s][1], base - 8 + rng.bell(0, 16)))
    prestige = spread_prestige([e[3] for e in entries], 6, 92)
    nicknames, rows = Nicknames(rng, 1), []
    current = None
    for (abbrev, school, town, _), value in zip(entries, prestige):
        if abbrev != current:
            conf_primaries, conf_nicknames, current = [], set(), abbrev
        primary, secondary = colors.team_colors(rng, conf_primaries)
        conf_primaries.append(primary)
        rows.append(row(abbrev, school, nicknames.take(conf_nicknames, town.state), town, value, primary, secondary))
    return [(a, n) for a, n, _ in leagues.HUNDRED], rows


def main(argv):
    places_csv = argv[1] if len(argv) > 1 else os.path.join(REPO, "engine", "data", "places.csv")
    out_dir = argv[2] if len(argv) > 2 else os.path.join(REPO, "engine", "data", "universes")
    places = pl.load_places(places_csv)
    usable = pl.usable_places(places)
    made = [
        ("builtin", "Fictional D1", {}, fictional_d1(Rng(0xD1), usable)),
        ("builtin-cities", "300 Cities", {"all_american": "All-Metro"}, three_hundred_cities(Rng(300), places)),
        ("builtin-fifty", "The Fifty", {"final_four": "Fifty Final Four", "all_american": "All-Fifty"},
         the_fifty(Rng(50), places)),
        ("builtin-hundred", "The Hundred", {"final_four": "Hundred Final Four", "all_american": "All-Century"},
         the_hundred(Rng(100), places)),
    ]
    for folder, name, overrides, (conferences, rows) in made:
        write_universe(out_dir, folder, name, overrides, conferences, rows)
        print(f"{folder}: {len(conferences)} conferences, {len(rows)} programs")


if __name__ == "__main__":
    main(sys.argv)
