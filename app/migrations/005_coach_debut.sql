-- Records each coach's first season; coaches already in a save count as original staff of this season.
ALTER TABLE coaches ADD COLUMN debut INTEGER;
ALTER TABLE coaches ADD COLUMN original INTEGER NOT NULL DEFAULT 0;
UPDATE coaches SET original = 1, debut = (SELECT year FROM game WHERE id = 1);
