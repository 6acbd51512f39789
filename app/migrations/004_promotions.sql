-- Adds conference tiers and the yearly promotion and relegation moves.
ALTER TABLE conferences ADD COLUMN tier INTEGER;

CREATE TABLE promotions (
  year INTEGER NOT NULL,
  program_id INTEGER NOT NULL REFERENCES programs(id),
  from_conference_id INTEGER NOT NULL REFERENCES conferences(id),
  to_conference_id INTEGER NOT NULL REFERENCES conferences(id),
  PRIMARY KEY (year, program_id)
) STRICT, WITHOUT ROWID;
