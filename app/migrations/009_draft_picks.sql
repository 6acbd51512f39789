-- Adds the pro draft: every pick and every early entrant.
CREATE TABLE draft_picks (
  year INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id),
  pick INTEGER,
  seasons INTEGER NOT NULL,
  early INTEGER NOT NULL,
  PRIMARY KEY (year, player_id)
) STRICT, WITHOUT ROWID;
CREATE INDEX draft_picks_program ON draft_picks(program_id, year);
