-- Adds the post and IQ ratings, derived for existing players from their other ratings and height.
ALTER TABLE players ADD COLUMN post INTEGER NOT NULL DEFAULT 400 CHECK (post BETWEEN 200 AND 800);
ALTER TABLE players ADD COLUMN iq INTEGER NOT NULL DEFAULT 500 CHECK (iq BETWEEN 200 AND 800);
-- Integer division truncates toward zero; each inch over or under 79 moves post by 25 tenths.
UPDATE players SET
  post = MAX(200, MIN(800, (finishing + interior_d) / 2 + (height - 79) * 25)),
  iq = MAX(200, MIN(800, (passing + handle + 2 * 500) / 4));
