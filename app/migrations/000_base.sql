-- The base schema: the league, its people, schedule, results, money and honours (34 tables).

-- The single row of the save; the CHECK keeps it single.
CREATE TABLE game (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  name TEXT NOT NULL,
  seed INTEGER NOT NULL,
  created_at TEXT NOT NULL,
  year INTEGER NOT NULL,
  phase TEXT NOT NULL,
  user_program_id INTEGER REFERENCES programs(id),
  transfers_enabled INTEGER NOT NULL DEFAULT 0,
  recruiting_week INTEGER NOT NULL DEFAULT 0,
  signing_wave INTEGER NOT NULL DEFAULT 0,
  universe TEXT,
  rules TEXT,
  naming TEXT
) STRICT;

CREATE TABLE conferences (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  abbrev TEXT NOT NULL
) STRICT;

CREATE TABLE programs (
  id INTEGER PRIMARY KEY,
  conference_id INTEGER NOT NULL REFERENCES conferences(id),
  school TEXT NOT NULL,
  nickname TEXT NOT NULL,
  city TEXT NOT NULL,
  state TEXT NOT NULL,
  lat REAL NOT NULL,
  lon REAL NOT NULL,
  prestige INTEGER NOT NULL,
  roster_limit INTEGER NOT NULL,
  primary_color TEXT,
  secondary_color TEXT,
  reserves INTEGER NOT NULL DEFAULT 0,
  persona TEXT NOT NULL DEFAULT 'frugal',
  university_grant INTEGER
) STRICT;

-- Head and assistant coaches, employed (program_id set) or on the market.
CREATE TABLE coaches (
  id INTEGER PRIMARY KEY,
  program_id INTEGER REFERENCES programs(id),
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  role TEXT NOT NULL CHECK (role IN ('head', 'assistant')),
  recruiting INTEGER NOT NULL,
  scouting INTEGER NOT NULL DEFAULT 50,
  development INTEGER NOT NULL DEFAULT 50,
  salary INTEGER NOT NULL DEFAULT 0,
  hired_year INTEGER,
  hire_prestige INTEGER,
  retired INTEGER NOT NULL DEFAULT 0,
  points INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX coaches_program ON coaches(program_id);

-- Recruits and rostered players share one table; ratings are tenths, 200 to 800.
CREATE TABLE players (
  id INTEGER PRIMARY KEY,
  program_id INTEGER REFERENCES programs(id),
  status TEXT NOT NULL CHECK (status IN ('recruit', 'rostered', 'departed', 'unsigned')),
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  position TEXT NOT NULL CHECK (position IN ('PG', 'SG', 'SF', 'PF', 'C')),
  hand TEXT NOT NULL CHECK (hand IN ('L', 'R')),
  height INTEGER NOT NULL,
  hs_class INTEGER NOT NULL,
  hometown TEXT NOT NULL,
  home_state TEXT NOT NULL,
  home_lat REAL NOT NULL,
  home_lon REAL NOT NULL,
  potential TEXT NOT NULL DEFAULT 'C',
  finishing INTEGER NOT NULL CHECK (finishing BETWEEN 200 AND 800),
  mid_range INTEGER NOT NULL CHECK (mid_range BETWEEN 200 AND 800),
  three INTEGER NOT NULL CHECK (three BETWEEN 200 AND 800),
  free_throw INTEGER NOT NULL CHECK (free_throw BETWEEN 200 AND 800),
  handle INTEGER NOT NULL CHECK (handle BETWEEN 200 AND 800),
  passing INTEGER NOT NULL CHECK (passing BETWEEN 200 AND 800),
  off_rebound INTEGER NOT NULL CHECK (off_rebound BETWEEN 200 AND 800),
  def_rebound INTEGER NOT NULL CHECK (def_rebound BETWEEN 200 AND 800),
  perimeter_d INTEGER NOT NULL CHECK (perimeter_d BETWEEN 200 AND 800),
  interior_d INTEGER NOT NULL CHECK (interior_d BETWEEN 200 AND 800),
  athleticism INTEGER NOT NULL CHECK (athleticism BETWEEN 200 AND 800),
  stamina INTEGER NOT NULL CHECK (stamina BETWEEN 200 AND 800),
  stars INTEGER,
  national_rank INTEGER,
  position_rank INTEGER
) STRICT;
CREATE INDEX players_program ON players(program_id, status);
CREATE INDEX players_class ON players(hs_class, status);

-- One pitch per program, recruit and week; also the pitch history.
CREATE TABLE recruit_pitches (
  id INTEGER PRIMARY KEY,
  year INTEGER NOT NULL,
  week INTEGER NOT NULL CHECK (week BETWEEN 1 AND 4),
  recruit_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id),
  coach_id INTEGER NOT NULL REFERENCES coaches(id),
  gain INTEGER NOT NULL,
  busted INTEGER NOT NULL,
  UNIQUE (year, week, recruit_id, program_id)
) STRICT;
CREATE INDEX recruit_pitches_recruit ON recruit_pitches(recruit_id, program_id);

CREATE TABLE commitments (
  recruit_id INTEGER PRIMARY KEY REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id),
  year INTEGER NOT NULL,
  wave INTEGER NOT NULL
) STRICT;

CREATE TABLE scouting_reports (
  recruit_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id),
  coach_id INTEGER NOT NULL REFERENCES coaches(id),
  year INTEGER NOT NULL,
  week INTEGER NOT NULL CHECK (week BETWEEN 1 AND 4),
  PRIMARY KEY (recruit_id, program_id)
) STRICT, WITHOUT ROWID;

-- The one table that is not STRICT.
CREATE TABLE recruit_favorites (
  recruit_id INTEGER PRIMARY KEY REFERENCES players(id)
);

CREATE TABLE brackets (
  id INTEGER PRIMARY KEY,
  year INTEGER NOT NULL,
  stage TEXT NOT NULL CHECK (stage IN ('conference', 'first_four', 'region', 'final_four')),
  number INTEGER NOT NULL,
  format TEXT NOT NULL CHECK (format IN ('knockout')),
  first_day INTEGER NOT NULL,
  champion_id INTEGER REFERENCES programs(id)
) STRICT;
CREATE INDEX brackets_year ON brackets(year, stage);

CREATE TABLE bracket_teams (
  bracket_id INTEGER NOT NULL REFERENCES brackets(id),
  seed INTEGER NOT NULL,
  program_id INTEGER NOT NULL REFERENCES programs(id),
  PRIMARY KEY (bracket_id, seed)
) STRICT, WITHOUT ROWID;

-- Schedule and results in one table: scores stay NULL until the game is played.
CREATE TABLE games (
  id INTEGER PRIMARY KEY,
  year INTEGER NOT NULL,
  day INTEGER NOT NULL,
  stage TEXT NOT NULL CHECK (stage IN ('regular', 'conference', 'first_four', 'region', 'final_four')),
  bracket_id INTEGER REFERENCES brackets(id),
  slot INTEGER NOT NULL DEFAULT 0,
  conference INTEGER NOT NULL DEFAULT 0,
  neutral INTEGER NOT NULL DEFAULT 0,
  home_id INTEGER NOT NULL REFERENCES programs(id),
  away_id INTEGER NOT NULL REFERENCES programs(id),
  home_pts INTEGER,
  away_pts INTEGER,
  home_poss INTEGER,
  away_poss INTEGER,
  linescore TEXT,
  plays TEXT,
  managed INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX games_day ON games(year, day);
CREATE INDEX games_home ON games(home_id, year);
CREATE INDEX games_away ON games(away_id, year);
CREATE INDEX games_bracket ON games(bracket_id);

CREATE TABLE box_lines (
  game_id INTEGER NOT NULL REFERENCES games(id),
  player_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id),
  slot INTEGER NOT NULL,
  position TEXT NOT NULL,
  started INTEGER NOT NULL,
  sec INTEGER NOT NULL,
  fgm INTEGER NOT NULL,
  fga INTEGER NOT NULL,
  tpm INTEGER NOT NULL,
  tpa INTEGER NOT NULL,
  ftm INTEGER NOT NULL,
  fta INTEGER NOT NULL,
  orb INTEGER NOT NULL,
  drb INTEGER NOT NULL,
  ast INTEGER NOT NULL,
  stl INTEGER NOT NULL,
  blk INTEGER NOT NULL,
  tov INTEGER NOT NULL,
  pf INTEGER NOT NULL,
  pts INTEGER NOT NULL,
  pm INTEGER NOT NULL,
  dfga INTEGER NOT NULL,
  dfgm INTEGER NOT NULL,
  dsaved INTEGER NOT NULL,
  PRIMARY KEY (game_id, player_id)
) STRICT, WITHOUT ROWID;
CREATE INDEX box_lines_player ON box_lines(player_id);
CREATE INDEX box_lines_program ON box_lines(program_id);

CREATE TABLE seasons (
  program_id INTEGER NOT NULL REFERENCES programs(id),
  year INTEGER NOT NULL,
  w INTEGER NOT NULL,
  l INTEGER NOT NULL,
  conf_w INTEGER NOT NULL,
  conf_l INTEGER NOT NULL,
  conf_rank INTEGER NOT NULL,
  rpi_rank INTEGER,
  finish TEXT NOT NULL,
  prestige_before INTEGER NOT NULL,
  prestige_after INTEGER NOT NULL,
  conference_id INTEGER REFERENCES conferences(id),
  PRIMARY KEY (program_id, year)
) STRICT, WITHOUT ROWID;
CREATE INDEX seasons_year ON seasons(year);

CREATE TABLE development (
  player_id INTEGER NOT NULL REFERENCES players(id),
  year INTEGER NOT NULL,
  ovr_before INTEGER NOT NULL,
  ovr_after INTEGER NOT NULL,
  ratings_before TEXT NOT NULL DEFAULT '{}',
  ratings_after TEXT NOT NULL DEFAULT '{}',
  PRIMARY KEY (player_id, year)
) STRICT, WITHOUT ROWID;

CREATE TABLE rotations (
  program_id INTEGER NOT NULL REFERENCES programs(id),
  slot INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  minutes INTEGER NOT NULL CHECK (minutes BETWEEN 0 AND 40),
  PRIMARY KEY (program_id, slot)
) STRICT, WITHOUT ROWID;

-- Replaced by plans later in the ladder.
CREATE TABLE strategies (
  program_id INTEGER PRIMARY KEY REFERENCES programs(id),
  tempo TEXT NOT NULL CHECK (tempo IN ('slow', 'normal', 'fast')),
  focus TEXT NOT NULL CHECK (focus IN ('inside', 'balanced', 'perimeter')),
  defense TEXT NOT NULL CHECK (defense IN ('man', 'zone', 'press'))
) STRICT;

CREATE TABLE training (
  player_id INTEGER NOT NULL REFERENCES players(id),
  year INTEGER NOT NULL,
  rating TEXT NOT NULL,
  gain INTEGER NOT NULL,
  PRIMARY KEY (player_id, year, rating)
) STRICT, WITHOUT ROWID;

CREATE TABLE facilities (
  program_id INTEGER NOT NULL REFERENCES programs(id),
  kind TEXT NOT NULL,
  level INTEGER NOT NULL,
  opened_year INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (program_id, kind)
) STRICT, WITHOUT ROWID;

CREATE TABLE projects (
  id INTEGER PRIMARY KEY,
  program_id INTEGER NOT NULL REFERENCES programs(id),
  kind TEXT NOT NULL,
  to_level INTEGER NOT NULL,
  cost INTEGER NOT NULL,
  started_year INTEGER NOT NULL,
  ready_year INTEGER NOT NULL,
  done INTEGER NOT NULL DEFAULT 0,
  renovation INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX projects_program ON projects(program_id);

-- A booster who has left keeps his row with program_id NULL.
CREATE TABLE boosters (
  id INTEGER PRIMARY KEY,
  program_id INTEGER REFERENCES programs(id),
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  background TEXT NOT NULL,
  capacity INTEGER NOT NULL,
  enthusiasm INTEGER NOT NULL,
  wish TEXT NOT NULL,
  joined_year INTEGER NOT NULL,
  last_gift INTEGER NOT NULL DEFAULT 0,
  left_program INTEGER REFERENCES programs(id),
  left_year INTEGER,
  prior_enthusiasm INTEGER,
  prior_gift INTEGER,
  met_wish TEXT,
  met_year INTEGER
) STRICT;
CREATE INDEX boosters_program ON boosters(program_id);

CREATE TABLE budgets (
  program_id INTEGER NOT NULL REFERENCES programs(id),
  year INTEGER NOT NULL,
  conference INTEGER NOT NULL,
  tickets INTEGER NOT NULL,
  postseason INTEGER NOT NULL,
  boosters INTEGER NOT NULL,
  donors INTEGER NOT NULL,
  camps INTEGER NOT NULL,
  university INTEGER NOT NULL,
  salaries INTEGER NOT NULL,
  scholarships INTEGER NOT NULL,
  upkeep INTEGER NOT NULL,
  travel INTEGER NOT NULL,
  operations INTEGER NOT NULL DEFAULT 0,
  development INTEGER NOT NULL DEFAULT 0,
  recruiting INTEGER NOT NULL DEFAULT 0,
  projects INTEGER NOT NULL DEFAULT 0,
  home_games INTEGER NOT NULL DEFAULT 0,
  demand INTEGER NOT NULL DEFAULT 0,
  fans INTEGER NOT NULL DEFAULT 0,
  ticket_price INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (program_id, year)
) STRICT, WITHOUT ROWID;

-- Season totals, kept after the box lines of other programs' games are removed.
CREATE TABLE player_seasons (
  player_id INTEGER NOT NULL REFERENCES players(id),
  year INTEGER NOT NULL,
  program_id INTEGER NOT NULL REFERENCES programs(id),
  position TEXT NOT NULL DEFAULT '',
  g INTEGER NOT NULL DEFAULT 0,
  gs INTEGER NOT NULL DEFAULT 0,
  sec INTEGER NOT NULL DEFAULT 0,
  fgm INTEGER NOT NULL DEFAULT 0,
  fga INTEGER NOT NULL DEFAULT 0,
  tpm INTEGER NOT NULL DEFAULT 0,
  tpa INTEGER NOT NULL DEFAULT 0,
  ftm INTEGER NOT NULL DEFAULT 0,
  fta INTEGER NOT NULL DEFAULT 0,
  orb INTEGER NOT NULL DEFAULT 0,
  drb INTEGER NOT NULL DEFAULT 0,
  ast INTEGER NOT NULL DEFAULT 0,
  stl INTEGER NOT NULL DEFAULT 0,
  blk INTEGER NOT NULL DEFAULT 0,
  tov INTEGER NOT NULL DEFAULT 0,
  pf INTEGER NOT NULL DEFAULT 0,
  pts INTEGER NOT NULL DEFAULT 0,
  pm INTEGER NOT NULL DEFAULT 0,
  dfga INTEGER NOT NULL DEFAULT 0,
  dfgm INTEGER NOT NULL DEFAULT 0,
  dsaved INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (player_id, year, program_id)
) STRICT, WITHOUT ROWID;
CREATE INDEX player_seasons_year ON player_seasons(year);

-- National awards have a NULL conference.
CREATE TABLE awards (
  year INTEGER NOT NULL,
  kind TEXT NOT NULL,
  conference_id INTEGER REFERENCES conferences(id),
  team INTEGER NOT NULL,
  slot TEXT,
  player_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id)
) STRICT;
CREATE INDEX awards_year ON awards(year);
CREATE INDEX awards_player ON awards(player_id);

CREATE TABLE award_finalists (
  year INTEGER NOT NULL,
  kind TEXT NOT NULL,
  conference_id INTEGER REFERENCES conferences(id),
  rank INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id)
) STRICT;
CREATE INDEX award_finalists_year ON award_finalists(year);

-- The national scope counts as conference -1, so one coach per rank per year and scope.
CREATE TABLE coach_awards (
  year INTEGER NOT NULL,
  conference_id INTEGER REFERENCES conferences(id),
  rank INTEGER NOT NULL,
  coach_id INTEGER NOT NULL REFERENCES coaches(id),
  program_id INTEGER NOT NULL REFERENCES programs(id)
) STRICT;
CREATE UNIQUE INDEX coach_awards_scope_rank ON coach_awards(year, COALESCE(conference_id, -1), rank);

CREATE TABLE preseason_rankings (
  year INTEGER NOT NULL,
  program_id INTEGER NOT NULL REFERENCES programs(id),
  rank INTEGER NOT NULL,
  power INTEGER NOT NULL,
  offense INTEGER NOT NULL,
  defense INTEGER NOT NULL,
  rebounding INTEGER NOT NULL,
  bench INTEGER NOT NULL,
  PRIMARY KEY (year, program_id)
) STRICT, WITHOUT ROWID;

CREATE TABLE position_changes (
  player_id INTEGER NOT NULL REFERENCES players(id),
  year INTEGER NOT NULL,
  from_position TEXT NOT NULL,
  PRIMARY KEY (player_id, year)
) STRICT, WITHOUT ROWID;

-- The coached game in progress, replayed from its tip-off sides and actions.
CREATE TABLE live_games (
  game_id INTEGER PRIMARY KEY REFERENCES games(id),
  user_side INTEGER NOT NULL CHECK (user_side IN (0, 1)),
  sides TEXT NOT NULL,
  actions TEXT NOT NULL
) STRICT;

-- Keeps its row ids although its key has two columns.
CREATE TABLE evaluations (
  coach_id INTEGER NOT NULL REFERENCES coaches(id),
  year INTEGER NOT NULL,
  program_id INTEGER NOT NULL REFERENCES programs(id),
  expectation REAL NOT NULL,
  score REAL NOT NULL,
  recruiting REAL,
  class_rank INTEGER,
  expected_class_rank INTEGER,
  grade REAL NOT NULL,
  security INTEGER NOT NULL,
  seasons INTEGER NOT NULL,
  outcome TEXT NOT NULL CHECK (outcome IN ('kept', 'fired', 'retired')),
  points INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (coach_id, year)
) STRICT;
CREATE INDEX evaluations_program ON evaluations(program_id, year);

CREATE TABLE job_offers (
  year INTEGER NOT NULL,
  program_id INTEGER NOT NULL REFERENCES programs(id),
  status TEXT NOT NULL DEFAULT 'open' CHECK (status IN ('open', 'accepted', 'declined')),
  PRIMARY KEY (year, program_id)
) STRICT, WITHOUT ROWID;

CREATE TABLE rushmore_faces (
  scope TEXT NOT NULL CHECK (scope IN ('program', 'conference', 'national')),
  scope_id INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  year INTEGER NOT NULL,
  picked_by INTEGER REFERENCES coaches(id),
  PRIMARY KEY (scope, scope_id, player_id)
) STRICT, WITHOUT ROWID;

CREATE TABLE rushmore_events (
  year INTEGER NOT NULL,
  scope TEXT NOT NULL,
  scope_id INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  replaced_id INTEGER REFERENCES players(id),
  picked_by INTEGER REFERENCES coaches(id)
) STRICT;
CREATE INDEX rushmore_events_scope ON rushmore_events(scope, scope_id);

-- played is -1 for the opening line, so each projection of a season stays side by side.
CREATE TABLE standings_odds (
  year INTEGER NOT NULL,
  played INTEGER NOT NULL,
  program_id INTEGER NOT NULL REFERENCES programs(id),
  conf_title REAL NOT NULL,
  field REAL NOT NULL,
  final_four REAL NOT NULL,
  PRIMARY KEY (year, played, program_id)
) STRICT, WITHOUT ROWID;
