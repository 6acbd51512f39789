-- Adds the count of strategy projection recalculations spent per season.
CREATE TABLE projection_runs (
  year INTEGER PRIMARY KEY,
  used INTEGER NOT NULL
) STRICT;
