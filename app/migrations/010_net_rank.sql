-- Renames the season's national ranking column to net_rank.
ALTER TABLE seasons RENAME COLUMN rpi_rank TO net_rank;
