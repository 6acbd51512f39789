#pragma once
// Whether a team is sure of, or out of, a conference tournament place with games still to play.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quill {

struct ClinchRecord {
  std::uint32_t wins = 0;
  std::uint32_t losses = 0;
  std::uint32_t games_left = 0;
};

enum class ClinchStatus : std::uint8_t { Clinched = 0, Alive = 1, Eliminated = 2 };

// One status per record, in the same order, for `places` tournament places.
std::vector<ClinchStatus> clinch_status(std::span<const ClinchRecord> records, std::size_t places);

}  // namespace quill
