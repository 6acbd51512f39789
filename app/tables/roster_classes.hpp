#pragma once
// The rostered players of the classes before the statement's ?1, found class by class. The class
// index (hs_class, status) holds every player the save ever had, so a range "hs_class < ?1"
// passes over each departed player and unsigned recruit of every past season to reach the few
// thousand on rosters; a step from one stored class to the next (a look-up each) and a look-up
// of each class's rostered players pass over none of them. The rows are those of
// "status = 'rostered' AND hs_class < ?1" (the class is a NOT NULL integer), in the same order:
// by class, then id.
//
// QUILL_CLASSES_BEFORE goes before the statement (a SELECT or an UPDATE of players), and
// QUILL_ROSTERED_OF_CLASSES is its WHERE condition.
#define QUILL_CLASSES_BEFORE                                                                   \
  "WITH RECURSIVE classes(hs_class) AS (SELECT MIN(hs_class) FROM players UNION ALL "          \
  "SELECT (SELECT MIN(hs_class) FROM players WHERE hs_class > classes.hs_class) FROM classes " \
  "WHERE classes.hs_class < ?1) "
#define QUILL_ROSTERED_OF_CLASSES "status = 'rostered' AND hs_class IN (SELECT hs_class FROM classes WHERE hs_class < ?1)"
