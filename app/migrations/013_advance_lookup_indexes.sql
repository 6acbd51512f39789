-- Adds indexes for a year's commitments and the games the user managed, which the achievement checks after every advance otherwise find by scanning.
CREATE INDEX commitments_year ON commitments(year);
CREATE INDEX games_managed ON games(managed) WHERE managed = 1;
