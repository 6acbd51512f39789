-- Adds the breakdown of the latest off-season growth of the user's players.
CREATE TABLE growth_factors (
  player_id INTEGER PRIMARY KEY REFERENCES players(id),
  year INTEGER NOT NULL,
  staff INTEGER NOT NULL,
  budget INTEGER NOT NULL,
  practice INTEGER NOT NULL,
  performance INTEGER NOT NULL,
  share REAL NOT NULL,
  roll REAL NOT NULL,
  ceiling REAL NOT NULL
) STRICT;
