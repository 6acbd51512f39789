/*
 * Gathers the banners of many saves into one JSON array. career_pennants lists the save files,
 * runs save_pennants on each, pools the results and sorts them; cmd_career_pennants finds the
 * folder and writes the answer. Within a save, bracket rows and conference titles are first
 * reduced to small title records, and only then joined with the program's names and colours and
 * the save's round name. An error inside a save drops that save's banners alone, while a failure
 * to find or list the folder is logged and rejects the command.
 */
#include "app/history/career_pennants.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "app/app_log.hpp"
#include "app/data_folder.hpp"
#include "app/save_files.hpp"
#include "app/tables/conferences.hpp"
#include "app/tables/game.hpp"
#include "app/tables/pennant_titles.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

// Indexed by the numeric value of PennantKind, so the order must match the enum's: Tournament is 2
// and gives "tournament".
constexpr std::array<std::string_view, 4> kKindNames{"national", "final_four", "tournament", "conference"};

// A title before the program's details are added. The conference stays empty for national and
// final-four runs, and for an id that has no name.
struct Title {
  PennantKind kind;
  std::int64_t year;
  std::optional<std::string> conference;
};

// A missing id and an id without a name both give nullopt, which save_pennants later replaces with
// the program's current conference.
std::optional<std::string> abbrev_of(const std::map<std::int64_t, ConferenceName>& names,
                                     std::optional<std::int64_t> id) {
  if (!id) return std::nullopt;
  const auto it = names.find(*id);
  if (it == names.end()) return std::nullopt;
  return it->second.abbrev;
}

constexpr json::Outs kPennantOut{
    json::out("series_name", &Pennant::series_name),
    json::out("kind", [](const Pennant& p) { return kKindNames[static_cast<std::size_t>(p.kind)]; }),
    json::out("year", &Pennant::year),
    json::out("school", &Pennant::school),
    json::out("nickname", &Pennant::nickname),
    json::out("conference", &Pennant::conference),
    json::out("primary_color", &Pennant::primary_color),
    json::out("secondary_color", &Pennant::secondary_color)};

}  // namespace

Result<std::vector<Pennant>, AppError> save_pennants(const std::filesystem::path& save_file) {
  // 1. read-only, nothing of the file changed
  QUILL_TRY(db::Connection c, open_save_read_only(save_file));
  // 2. the user program
  QUILL_TRY(auto program, load_pennant_program(c));
  if (!program) return std::vector<Pennant>{};
  const PennantProgram& p = *program;
  // 3. the conferences' abbreviations
  QUILL_TRY(auto names, load_conference_names(c));
  // 4. bracket titles: tournament titles in row order, then one national or final-four run a year
  QUILL_TRY(auto brackets, load_pennant_brackets(c, p.id));
  std::vector<Title> titles;
  std::map<std::int64_t, bool> final_fours;  // year -> won the title
  for (const PennantBracket& b : brackets) {
    if (b.stage == "conference") {
      if (b.champion) titles.push_back({PennantKind::Tournament, b.year, abbrev_of(names, b.number)});
    } else {
      // Any stage but "conference" lands here. A new year starts at false and the OR keeps a win
      // once seen, so a lost and a won row of 2030, in either order, give one National title and
      // no FinalFour.
      final_fours[b.year] = final_fours[b.year] || b.champion;
    }
  }
  for (const auto& [year, won] : final_fours)
    titles.push_back({won ? PennantKind::National : PennantKind::FinalFour, year, std::nullopt});
  // 5. regular-season titles, with the conference they were won in
  QUILL_TRY(auto conference_titles, load_conference_titles(c, p.id));
  for (const ConferenceTitle& t : conference_titles)
    titles.push_back({PennantKind::Conference, t.year, abbrev_of(names, t.conference_id)});
  // 6. the save's name of the final-four round
  QUILL_TRY(auto naming, load_naming(c));
  // 7. the banners
  std::vector<Pennant> out;
  out.reserve(titles.size());
  // Taken by non-const reference because the conference text is moved out; the titles are not read
  // again afterwards.
  for (Title& t : titles) {
    out.push_back(Pennant{naming.final_four, t.kind, t.year, p.school, p.nickname,
                          t.conference ? std::move(t.conference) : p.conference, p.primary_color,
                          p.secondary_color});
  }
  return out;
}

Result<std::vector<Pennant>, AppError> career_pennants(const std::filesystem::path& saves_folder) {
  QUILL_TRY(auto files, list_save_files(saves_folder));
  std::vector<Pennant> all;
  for (const SaveFile& f : files) {
    auto one = save_pennants(f.path);
    if (!one) continue;  // a damaged, locked or unreadable save hides no other
    for (Pennant& p : *one) all.push_back(std::move(p));
  }
  // Kind decides before year: a national title of 2030 stands ahead of a final four of 2035. The
  // sort must stay stable, since nothing here separates equal kind and year.
  std::stable_sort(all.begin(), all.end(), [](const Pennant& a, const Pennant& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.year > b.year;
  });
  return all;
}

CommandResult cmd_career_pennants(Session&, const Args&) {
  // Only the saves folder failing fails the command, logged as every file error is.
  const auto reject = [](const AppError& e) -> CommandResult {
    append_app_log(format_app_error(e));
    return unexpected(Rejection(e));
  };
  auto saves = saves_dir();
  if (!saves) return reject(saves.error());
  auto pennants = career_pennants(*saves);
  if (!pennants) return reject(pennants.error());
  json::Writer w;
  w.begin_array();
  for (const Pennant& p : *pennants) kPennantOut.write(w, p);
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
