"""The embedded place table, read as data, and the choice of cities from it.

The table (engine/data/places.csv) lists census places: besides towns and cities it holds
neighbourhoods of the largest cities and unincorporated areas around them. Those are no
"large city" a program could be named after, so they are left out by rule (a place close to
a larger place of its state, the boroughs' neighbourhoods around New York City) and by the
list below, which was made by reading the candidates the rules let through.
"""

import math
from dataclasses import dataclass


@dataclass(frozen=True)
class Place:
    city: str
    state: str
    lat: float
    lon: float
    population: int


# The 50 states and their names; the District of Columbia is a place of the table but no state.
STATE_NAMES = {
    "AL": "Alabama", "AK": "Alaska", "AZ": "Arizona", "AR": "Arkansas", "CA": "California",
    "CO": "Colorado", "CT": "Connecticut", "DE": "Delaware", "FL": "Florida", "GA": "Georgia",
    "HI": "Hawaii", "ID": "Idaho", "IL": "Illinois", "IN": "Indiana", "IA": "Iowa",
    "KS": "Kansas", "KY": "Kentucky", "LA": "Louisiana", "ME": "Maine", "MD": "Maryland",
    "MA": "Massachusetts", "MI": "Michigan", "MN": "Minnesota", "MS": "Mississippi",
    "MO": "Missouri", "MT": "Montana", "NE": "Nebraska", "NV": "Nevada", "NH": "New Hampshire",
    "NJ": "New Jersey", "NM": "New Mexico", "NY": "New York", "NC": "North Carolina",
    "ND": "North Dakota", "OH": "Ohio", "OK": "Oklahoma", "OR": "Oregon", "PA": "Pennsylvania",
    "RI": "Rhode Island", "SC": "South Carolina", "SD": "South Dakota", "TN": "Tennessee",
    "TX": "Texas", "UT": "Utah", "VT": "Vermont", "VA": "Virginia", "WA": "Washington",
    "WV": "West Virginia", "WI": "Wisconsin", "WY": "Wyoming",
}

# Places of the table that are parts of a larger city, unincorporated areas named after one,
# or rows whose population belongs to a larger area.
NOT_CITIES = {
    ("Meads", "KY"), ("Ironville", "KY"), ("Lexington-Fayette", "KY"),
    ("Paradise", "NV"), ("Sunrise Manor", "NV"), ("Spring Valley", "NV"), ("Enterprise", "NV"),
    ("Alief", "TX"), ("Whitney", "NV"), ("Winchester", "NV"), ("Summerlin South", "NV"),
    ("Maryvale", "AZ"), ("Deer Valley", "AZ"), ("Alhambra", "AZ"), ("Tempe Junction", "AZ"),
    ("Ahwatukee Foothills", "AZ"), ("Sun City", "AZ"),
    ("East Chattanooga", "TN"), ("Metairie Terrace", "LA"), ("North Peoria", "IL"),
    ("East Independence", "MO"), ("North Stamford", "CT"), ("East Hampton", "VA"),
    ("Portsmouth Heights", "VA"), ("Valencia", "CA"), ("East Los Angeles", "CA"),
    ("Amherst", "NY"), ("Brandon", "FL"), ("Clinton Township", "MI"), ("Columbia", "MD"),
    ("Metairie", "LA"), ("Spring", "TX"), ("The Woodlands", "TX"), ("Arden-Arcade", "CA"),
    ("Town 'n' Country", "FL"), ("Riverview", "FL"), ("Kendall", "FL"), ("Hempstead", "NY"),
    ("Brookhaven", "NY"), ("Islip", "NY"), ("Oyster Bay", "NY"), ("Babylon", "NY"),
    ("Huntington", "NY"), ("Ramapo", "NY"), ("Greece", "NY"), ("Cheektowaga", "NY"),
    ("Tonawanda", "NY"), ("Levittown", "NY"), ("Highlands Ranch", "CO"), ("Lehigh Acres", "FL"),
    ("Spring Hill", "FL"), ("Deltona", "FL"), ("Poinciana", "FL"), ("Catalina Foothills", "AZ"),
    ("Casas Adobes", "AZ"), ("Drexel Heights", "AZ"), ("East Honolulu", "HI"),
    ("Urban Honolulu", "HI"), ("Pearl City", "HI"), ("Kailua", "HI"),
}

NEW_YORK_CITY = ("New York City", "NY")
# Places of New York state this close to New York City are parts of it in the table.
NYC_RADIUS_KM = 20.0
# A place this close to a larger place of its state is taken as part of it.
SAME_CITY_KM = 4.0


def distance_km(a_lat, a_lon, b_lat, b_lon):
    p1, p2 = math.radians(a_lat), math.radians(b_lat)
    dp, dl = p2 - p1, math.radians(b_lon - a_lon)
    h = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * 6371.0 * math.asin(min(1.0, math.sqrt(h)))


def load_places(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")
    lines = text.split("\r\n")
    if lines[0] != "city,state,lat,lon,weight,geoid,population" or lines[-1] != "":
        raise SystemExit("places.csv: unexpected layout")
    out = []
    for line in lines[1:-1]:
        city, state, lat, lon, _weight, _geoid, population = line.split(",")
        out.append(Place(city, state, float(lat), float(lon), int(population)))
    return out


def plain_name(city):
    """Names that stand in a CSV cell unquoted and read well as a school's name."""
    return all(ch.isalpha() or ch in " .-'" for ch in city)


def usable_places(places):
    """The places that are towns or cities in their own right, largest first."""
    nyc = next(p for p in places if (p.city, p.state) == NEW_YORK_CITY)
    ordered = sorted(places, key=lambda p: (-p.population, p.state, p.city))
    kept = []
    by_state = {}
    for p in ordered:
        if (p.city, p.state) in NOT_CITIES or not plain_name(p.city):
            continue
        if p.state == "NY" and p is not nyc and distance_km(p.lat, p.lon, nyc.lat, nyc.lon) < NYC_RADIUS_KM:
            continue
        near = by_state.setdefault(p.state, [])
        if any(distance_km(p.lat, p.lon, q.lat, q.lon) < SAME_CITY_KM for q in near if q.population >= 50000):
            continue
        near.append(p)
        kept.append(p)
    return kept


def large_cities(places, count):
    return usable_places(places)[:count]
