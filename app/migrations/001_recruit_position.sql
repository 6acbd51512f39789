-- Freezes the position each ranked recruit was ranked at.
ALTER TABLE players ADD COLUMN recruit_position TEXT;
UPDATE players SET recruit_position = position WHERE position_rank IS NOT NULL;
