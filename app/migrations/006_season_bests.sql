-- Adds each season's statistical leaders and the running record of every pair that has met.
CREATE TABLE season_bests (
  year INTEGER NOT NULL,
  stat TEXT NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id),
  value INTEGER NOT NULL,
  PRIMARY KEY (year, stat)
) STRICT, WITHOUT ROWID;

CREATE TABLE rivalry_heat (
  program_a INTEGER NOT NULL REFERENCES programs(id),
  program_b INTEGER NOT NULL REFERENCES programs(id),
  weight REAL NOT NULL,
  meetings INTEGER NOT NULL,
  a_wins INTEGER NOT NULL,
  PRIMARY KEY (program_a, program_b),
  CHECK (program_a < program_b)
) STRICT, WITHOUT ROWID;
