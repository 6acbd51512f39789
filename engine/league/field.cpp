/*
 * Picks the tournament field and sets up its opening play-in games. choose_tournament_field seats
 * the automatic qualifiers, fills the remaining places by rating and returns the field best first.
 * split_first_four depends on that order, because it takes the last members of each group as the
 * weakest and pairs them for the play-ins.
 */
#include "engine/league/field.hpp"

#include <algorithm>
#include <limits>

#include "common/float_order.hpp"

namespace quill {

namespace {

constexpr std::size_t kMainLines = 64;

double rating_of(const std::map<std::int64_t, double>& ratings, std::int64_t id) {
  const auto it = ratings.find(id);
  // An unrated program sorts behind ordinary ratings instead of being dropped, so an automatic
  // qualifier without a rating can keep its place.
  return it == ratings.end() ? std::numeric_limits<double>::lowest() : it->second;
}

// Best rating first, equal ratings by id. Each id's rating is looked up once, not at every
// comparison: the standings odds choose a field a thousand times per request.
void sort_by_rating(std::vector<std::int64_t>& ids, const std::map<std::int64_t, double>& ratings) {
  std::vector<std::pair<double, std::int64_t>> keyed;
  keyed.reserve(ids.size());
  for (std::int64_t id : ids) keyed.emplace_back(rating_of(ratings, id), id);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // A total order keeps the sort valid even if a rating is NaN, and the id makes ties come out
    // the same each time.
    const int c = total_cmp(a.first, b.first);
    return c != 0 ? c > 0 : a.second < b.second;
  });
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = keyed[i].second;
}

bool contains(std::span<const std::int64_t> ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Pairs 1 v 4 and 2 v 3 of the four members of `group` that end `skip` places from its end.
void add_quartet(std::vector<PlayIn>& out, const std::vector<std::int64_t>& group, std::size_t skip) {
  // The group must hold at least skip + 4 members, or this unsigned subtraction wraps. With ten
  // members and skip 0 it pairs indexes 6 v 9 and 7 v 8; with skip 4, 2 v 5 and 3 v 4. The entry
  // of 0 is a placeholder that split_first_four fills in.
  const std::size_t at = group.size() - skip - 4;
  out.push_back(PlayIn{group[at], group[at + 3], 0});
  out.push_back(PlayIn{group[at + 1], group[at + 2], 0});
}

}  // namespace

std::vector<std::int64_t> choose_tournament_field(std::span<const std::int64_t> automatic,
                                                  const std::map<std::int64_t, double>& ratings,
                                                  std::size_t size) {
  std::vector<std::int64_t> field;
  // A program listed twice would meet itself in the bracket; it takes one place.
  for (std::int64_t id : automatic)
    if (!contains(field, id)) field.push_back(id);
  sort_by_rating(field, ratings);
  // With more qualifiers than places, the lowest rated drop out; hence the sort before the cut.
  if (field.size() > size) field.resize(size);

  std::vector<std::int64_t> others;
  others.reserve(ratings.size());
  for (const auto& [id, rating] : ratings) others.push_back(id);
  sort_by_rating(others, ratings);
  for (std::int64_t id : others) {
    if (field.size() >= size) break;
    if (!contains(field, id)) field.push_back(id);
  }
  // Sorted again because an added program may outrank a qualifier: qualifiers rated 9 and 2 joined
  // by 10 and 8 become 10, 9, 8, 2.
  sort_by_rating(field, ratings);
  return field;
}

FirstFourSplit split_first_four(std::span<const std::int64_t> field, std::span<const std::int64_t> automatic) {
  FirstFourSplit out;
  if (field.size() <= kMainLines) {
    out.entries.assign(field.begin(), field.end());
    return out;
  }
  std::vector<std::int64_t> at_large, qualifiers;
  // Both groups keep the field's best-first order, which add_quartet needs.
  for (std::int64_t id : field) (contains(automatic, id) ? qualifiers : at_large).push_back(id);

  std::vector<PlayIn> pairs;
  const bool large_ok = at_large.size() >= 4, auto_ok = qualifiers.size() >= 4;
  if (large_ok) add_quartet(pairs, at_large, 0);
  // When one group is too small for a quartet, the other supplies two if it has eight members, so
  // a field of 68 still gets four pairs and 64 entries.
  if (large_ok && !auto_ok && at_large.size() >= 8) add_quartet(pairs, at_large, 4);
  if (auto_ok && !large_ok && qualifiers.size() >= 8) add_quartet(pairs, qualifiers, 4);
  if (auto_ok) add_quartet(pairs, qualifiers, 0);

  for (std::int64_t id : field) {
    auto first = std::find_if(pairs.begin(), pairs.end(), [&](const PlayIn& p) { return p.first == id; });
    if (first != pairs.end()) {
      // The pair takes one empty slot at its better member's position, and entry records that
      // index. The other member is left out below, so each pair shortens the list by one.
      first->entry = out.entries.size();
      out.entries.emplace_back(std::nullopt);
      continue;
    }
    const bool second = std::any_of(pairs.begin(), pairs.end(), [&](const PlayIn& p) { return p.second == id; });
    if (!second) out.entries.emplace_back(id);
  }
  out.play_ins = std::move(pairs);
  return out;
}

}  // namespace quill
