-- Replaces strategies with plans, carrying each program's three settings over with no player roles.
CREATE TABLE plans (
  program_id INTEGER PRIMARY KEY REFERENCES programs(id),
  body TEXT NOT NULL
) STRICT;

INSERT INTO plans (program_id, body)
SELECT program_id,
       json_object('strategy', json_object('tempo', tempo, 'focus', focus, 'defense', defense),
                   'roles', json_array())
FROM strategies
ORDER BY program_id;

DROP TABLE strategies;
