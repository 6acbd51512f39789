"""The layout of the four shipped universes: conferences in file order, where their programs
stand, and the standing (prestige) each conference starts from."""

# "Fictional D1": abbreviation, name, mean prestige, and one state per program (the campus
# state of each row, in row order). The first ESC row is the fixed Bay Colony College.
FICTIONAL_D1 = [
    ("ESC", "Eastern Seaboard Conference", 70,
     "MA CT NY NY NJ PA MD VA NC SC GA FL FL MA RI NJ NY DE"),
    ("DSC", "Deep South Conference", 68, "AL AL GA GA MS MS LA LA TN TN SC SC AL GA FL AR"),
    ("CONT", "Continental Conference", 66, "IL MO CO TX OH NE KS OK MN IA IN KY TN CO TX MO"),
    ("MID", "Midlands Conference", 68, "OH OH IN IN IL IL MI MI KY KY WI WI IA IA MO MO OH IN"),
    ("KEY", "Keystone Conference", 50, "PA PA PA PA PA PA PA PA PA NJ DE"),
    ("WPC", "Western Pacific Conference", 46, "HI HI AK CA CA OR WA CA HI"),
    ("HDC", "High Desert Conference", 48, "NV NV UT UT NM AZ ID WY CO AZ"),
    ("MSN", "Mission Conference", 52, "CA CA CA TX TX AZ NM CA TX AZ"),
    ("ACEN", "Atlantic Central Conference", 60, "NY NY NJ NJ PA PA MD MD DE VA VA DC NY NJ"),
    ("GMC", "Gulf Metro Conference", 55, "TX TX TX LA LA AL FL FL MS TX LA FL AL"),
    ("PVC", "Prairie Valley Conference", 45, "KS KS NE NE IA IA OK OK MO MO KS"),
    ("XRD", "Crossroads Conference", 44, "IN IN OH OH IL IL KY KY MO IN"),
    ("MAG", "Magnolia Conference", 50, "MS MS MS LA LA AL AL AR AR TN TN MS AL LA"),
    ("MLC", "Mid-Lakes Conference", 47, "MI MI MI OH OH IN IN IL IL WI WI MI"),
    ("TAA", "Tidewater Athletic Association", 52, "VA VA VA VA MD MD MD NC NC NC DE VA NC"),
    ("LSL", "Lakeshore League", 45, "IL WI WI MI MI MN MN NY OH PA IN MN"),
    ("GCC", "Golden Coast Conference", 58, "CA CA CA CA CA CA CA CA CA CA CA CA"),
    ("BRC", "Blue Ridge Conference", 44, "VA VA NC NC WV WV TN TN GA SC KY"),
    ("OCL", "Old Colony League", 38, "MA MA MA RI RI CT CT MA"),
    ("NPL", "Northern Plains League", 30, "ND ND SD SD MN MT NE SD"),
    ("LLANO", "Llano Conference", 36, "TX TX TX TX TX TX TX NM OK"),
    ("SPC", "Southern Pines Conference", 32, "GA GA SC SC NC AL FL GA"),
    ("TIMB", "Timberline Conference", 40, "OR OR WA WA ID ID MT MT WY AK WA"),
    ("HVC", "Hudson Valley Conference", 42, "NY NY NY NY NY NY NY NY NY NJ CT VT NJ"),
    ("RVC", "River Valley Conference", 34, "OH OH KY KY WV WV IN PA OH"),
    ("BAYOU", "Bayou Conference", 36, "LA LA LA LA LA LA LA LA MS MS TX TX"),
    ("PIED", "Piedmont Conference", 38, "NC NC NC SC SC GA GA VA NC"),
    ("GRAN", "Granite Conference", 30, "NH NH NH VT VT ME ME ME MA"),
    ("FED", "Federal League", 40, "DC DC DC MD MD MD VA VA VA MD"),
    ("HARB", "Harbor Conference", 34, "ME MA RI CT NY NJ MD WA CA"),
    ("CHES", "Chesapeake Conference", 28, "MD MD MD VA VA DE DE MD"),
    ("DELTA", "Delta Conference", 32, "MS MS AR AR AR TN TN LA MO MS AR TN"),
]

FIRST_ROW = "ESC,Bay Colony College,Mariners,Chestnut Hill,MA,42.335,-71.168,50,#E04E39,#FFFFFF"

# "300 Cities": abbreviation, name, and the point (latitude, longitude) its region is drawn
# around; each conference takes the 12 cities that fit it best.
CITIES = [
    ("EMPIRE", "Empire Conference", (40.9, -74.3)),
    ("SUNSET", "Sunset Conference", (32.9, -117.0)),
    ("LAKES", "Great Lakes Conference", (41.9, -87.9)),
    ("GULF", "Gulf Coast Conference", (29.6, -95.0)),
    ("DESERT", "Desert Conference", (33.4, -112.0)),
    ("HILL", "Hill Country Conference", (29.9, -98.0)),
    ("MOJAVE", "Mojave Conference", (35.3, -116.6)),
    ("TRINITY", "Trinity Conference", (32.8, -97.0)),
    ("SUN", "Sunshine Conference", (28.2, -81.9)),
    ("VALLEY", "Central Valley Conference", (37.0, -120.3)),
    ("PIEDMONT", "Piedmont Conference", (35.3, -80.3)),
    ("ERIE", "Erie Conference", (41.5, -80.9)),
    ("GATE", "Golden Gate Conference", (37.6, -122.1)),
    ("CASCADE", "Cascade Conference", (46.5, -122.5)),
    ("RANGE", "Front Range Conference", (39.6, -105.0)),
    ("PLAINS", "Plains Conference", (38.5, -97.0)),
    ("CUMBERLND", "Cumberland Conference", (36.2, -86.3)),
    ("TIDE", "Tidewater Conference", (37.9, -76.8)),
    ("YANKEE", "Yankee Conference", (42.2, -72.0)),
    ("DELTA", "Delta Conference", (32.5, -90.3)),
    ("NSTAR", "North Star Conference", (44.9, -92.5)),
    ("CORAL", "Coral Conference", (26.2, -80.2)),
    ("HARBOR", "Harbor Conference", (33.8, -118.2)),
    ("INLAND", "Inland Conference", (34.0, -117.4)),
    ("BASIN", "Great Basin Conference", (41.5, -113.5)),
]

# Cities whose region the distances alone get wrong.
CITY_PINS = {
    ("Pittsburgh", "PA"): "ERIE",
    ("Erie", "PA"): "ERIE",
    ("Akron", "OH"): "ERIE",
}

# "The Fifty": the four regions, each with its states in row order.
FIFTY = [
    ("LIB", "Liberty Conference", "CT ME MA NH RI VT NJ NY PA"),
    ("HEART", "Heartland Conference", "IL IN MI OH WI IA KS MN MO NE ND SD"),
    ("MAG", "Magnolia Conference", "DE FL GA MD NC SC VA WV AL KY MS TN AR LA OK TX"),
    ("FRONT", "Frontier Conference", "AZ CO ID MT NV NM UT WY AK CA HI OR WA"),
]

# "The Hundred": five states each, both programs of a state in the same conference.
HUNDRED = [
    ("SUN", "Sun Country Conference", "AZ NM NV UT CO"),
    ("RED", "Red River Conference", "TX OK AR KS MO"),
    ("GULF", "Gulf Coast Conference", "FL GA AL MS LA"),
    ("EMPIRE", "Empire Conference", "NY CT NJ PA DE"),
    ("LAKES", "Great Lakes Conference", "OH IN IL KY TN"),
    ("TIDE", "Tidewater Conference", "MD VA WV NC SC"),
    ("PACRIM", "Pacific Rim Conference", "CA OR WA AK HI"),
    ("YANKEE", "Yankee Conference", "ME NH VT MA RI"),
    ("NSTAR", "North Star Conference", "MN WI ND IA MI"),
    ("PLAINS", "High Plains Conference", "MT WY ID SD NE"),
]
