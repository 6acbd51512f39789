#pragma once
// The league's all-time table: every program with a season, its record, national titles,
// title-game and national-semifinal trips, tournament appearances, conference titles of both
// kinds, best finish, last title, and prestige now against its first season's.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/tables/history_seasons.hpp"

namespace quill::app {

struct LedgerRow {
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;  // of its oldest season
  std::uint32_t seasons = 0;
  std::uint64_t w = 0;
  std::uint64_t l = 0;
  std::uint32_t titles = 0;
  std::uint32_t finals = 0;
  std::uint32_t final_fours = 0;
  std::uint32_t tourneys = 0;
  std::uint32_t conf_titles = 0;
  std::uint32_t conf_tourneys = 0;
  Finish best = Finish::None;
  std::int32_t best_year = 0;
  std::optional<std::int32_t> last_title;
  std::int64_t prestige = 0;
  std::int64_t prestige_start = 0;
};

// The rows in the ledger's order: titles, finals, final fours, tournaments and wins, each most
// first, then the school in byte order, then the program id.
std::vector<LedgerRow> build_program_ledger(std::span<const HistorySeasonRow> seasons,
                                            const std::unordered_map<std::int64_t, std::int64_t>& prestige,
                                            std::span<const ConferenceTournamentChampion> champions);

Result<Json, AppError> program_ledger(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
