/*
 * Holds a small made-up league as text and puts it into the library on request. The three texts go
 * through the same folder creation and reading as a user's universe, so the sample gets no special
 * treatment once written. Adding it again gives back the entry already listed under its name, and
 * the whole look-up and creation runs under the library lock.
 */
#include "app/universes/sample_league.hpp"

#include <array>
#include <string_view>

#include "app/library_paths.hpp"
#include "app/universes/folder_read.hpp"
#include "app/universes/library_list.hpp"
#include "app/universes/library_write.hpp"
#include "app/universes/meta.hpp"
#include "common/panic.hpp"
#include "engine/text.hpp"

namespace quill::app {
namespace fs = std::filesystem;
namespace {

// The array size is written out by hand: one too small does not compile, but one too large adds
// empty lines to the text. Quotes and commas are part of the lines, so a line added at the end of
// "naming" needs a comma on the one before it.
constexpr std::array<std::string_view, 20> kMetaLines = {
    "{",
    "  \"name\": \"Sample League\",",
    "  \"naming\": {",
    "    \"playoff\": \"Sample League Tournament\",",
    "    \"first_four\": \"Opening Round\",",
    "    \"sweet_sixteen\": \"Regional Semifinals\",",
    "    \"elite_eight\": \"Regional Finals\",",
    "    \"final_four\": \"National Semifinals\",",
    "    \"finals\": \"National Championship\",",
    "    \"player_of_year\": \"Player of the Year\",",
    "    \"defensive_player_of_year\": \"Defensive Player of the Year\",",
    "    \"freshman_of_year\": \"Freshman of the Year\",",
    "    \"sixth_man\": \"Sixth Man of the Year\",",
    "    \"coach_of_year\": \"Coach of the Year\",",
    "    \"all_american\": \"All-League\",",
    "    \"all_conference\": \"All-Conference\",",
    "    \"all_defense\": \"All-Defense\",",
    "    \"position_award\": \"Position Award\"",
    "  }",
    "}",
};

// One header and three conferences. The abbrev values are what the first column of the program
// lines refers to, so both tables have to change together.
constexpr std::array<std::string_view, 4> kConferenceLines = {
    "abbrev,name",
    "GLL,Great Lakes League",
    "HPL,High Plains League",
    "GDL,Gulf & Delta League",
};

// One header and 24 programs, eight for each conference, listed by falling prestige within it. No
// value contains a comma or a quote, so the rows need no CSV quoting; a value with a comma would
// have to be quoted or it would shift the columns after it.
constexpr std::array<std::string_view, 25> kProgramLines = {
    "conference,school,nickname,city,state,lat,lon,prestige,primary,secondary",
    "GLL,Lakeshore University,Gales,Chicago,IL,41.878,-87.630,88,#1F3A68,#F2C230",
    "GLL,Menomonee University,Riveters,Milwaukee,WI,43.039,-87.906,68,#7A1F2B,#E8DCC2",
    "GLL,Huron Valley University,Otters,Ypsilanti,MI,42.241,-83.613,57,#0F5E4A,#FFFFFF",
    "GLL,Cuyahoga College,Smelters,Cleveland,OH,41.499,-81.694,45,#C2581F,#1C1C1C",
    "GLL,Maumee State University,Herons,Toledo,OH,41.654,-83.537,34,#2B6CB0,#F2EFE6",
    "GLL,Portage University,Pathfinders,Kalamazoo,MI,42.292,-85.587,30,#5B2C83,#D9D9D9",
    "GLL,Fox River College,Pike,Green Bay,WI,44.519,-88.020,24,#2F5233,#C9A227",
    "GLL,Erie Shore University,Lamplighters,Erie,PA,42.129,-80.085,20,#14213D,#FCA311",
    "HPL,Front Range University,Peaks,Denver,CO,39.739,-104.990,80,#3D2B56,#C0C0C0",
    "HPL,Platte Valley University,Cranes,Omaha,NE,41.257,-95.935,62,#A4161A,#FFFFFF",
    "HPL,Cimarron State University,Wranglers,Oklahoma City,OK,35.468,-97.516,52,#8C4A1E,#F2E3C6",
    "HPL,Flint Hills College,Prairie Fire,Manhattan,KS,39.184,-96.572,40,#D1495B,#2E2E2E",
    "HPL,Osage University,Derricks,Tulsa,OK,36.154,-95.993,36,#1D3557,#E63946",
    "HPL,Chisholm University,Trailhands,Wichita,KS,37.688,-97.336,28,#6B4226,#F4D58D",
    "HPL,Salt Creek College,Harvesters,Lincoln,NE,40.814,-96.703,17,#C99A2E,#3A3F44",
    "HPL,Black Hills College,Prospectors,Rapid City,SD,44.081,-103.231,14,#264027,#B3A369",
    "GDL,Crescent City University,Krewe,New Orleans,LA,29.951,-90.072,74,#4B2E83,#D4AF37",
    "GDL,Bayou State University,Egrets,Lafayette,LA,30.224,-92.020,48,#006D77,#FFFFFF",
    "GDL,Pensacola Bay University,Tarpons,Pensacola,FL,30.421,-87.217,44,#0077B6,#F4A261",
    "GDL,Bayou City University,Wildcatters,Houston,TX,29.760,-95.370,42,#9B2226,#EDE0D4",
    "GDL,Mobile Bay College,Harbormasters,Mobile,AL,30.695,-88.040,32,#023E8A,#CAF0F8",
    "GDL,Pine Belt University,Longleafs,Hattiesburg,MS,31.327,-89.290,26,#386641,#F2E8CF",
    "GDL,Yazoo College,Steamers,Vicksburg,MS,32.353,-90.878,22,#540B0E,#E09F3E",
    "GDL,Sabine University,Gushers,Beaumont,TX,30.080,-94.127,10,#1B1B1E,#F77F00",
};

// Ends every line with CRLF, the last one too, so "{" becomes three bytes. N is deduced, which
// lets one function serve all three tables. JSON counts both characters as white space, so
// universe.json still parses.
template <std::size_t N>
std::string crlf_text(const std::array<std::string_view, N>& lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace

std::string sample_universe_json() { return crlf_text(kMetaLines); }
std::string sample_conferences_csv() { return crlf_text(kConferenceLines); }
std::string sample_programs_csv() { return crlf_text(kProgramLines); }

Result<UniverseEntry, AppError> add_sample_to_library(const fs::path& library) {
  auto meta = parse_meta(sample_universe_json());
  // The text is a constant of the program, so a failure here is a mistake in the table above and
  // not something the user could correct.
  if (!meta) panic("the sample league's universe.json reads");
  // A reference into `meta`, which therefore has to live to the end of the function.
  const std::string& name = meta->name;

  // Taken before the list is read, so that two calls at once cannot both miss the sample and
  // create it twice.
  QUILL_TRY(const LibraryLock lock, lock_library_writes(library));
  QUILL_TRY(const std::vector<UniverseEntry> listed, list_library(library));
  for (const UniverseEntry& e : listed) {
    // A shipped universe of the same name does not count as the sample. The match goes by name
    // alone, so a folder whose contents were edited is returned as it stands.
    if (!e.builtin && same_universe_name(e.name, name)) return e;
  }
  const auto slug = slug_from_name(name);
  if (!slug) panic("the sample league's name has a slug");
  // The name may be free while the slug is taken as a folder id, so the id that comes back can
  // carry a number and is the one to use from here on.
  QUILL_TRY(const std::string id, create_universe_folder(library, *slug,
                                                         {{kMetaFile, sample_universe_json()},
                                                          {kConferencesFile, sample_conferences_csv()},
                                                          {kProgramsFile, sample_programs_csv()}}));
  // The entry is built from what was read back from disk, so it matches what a later listing of
  // the same folder shows.
  auto u = read_universe_folder(library / id);
  if (!u) return unexpected(AppError::message(u.error()));
  return entry_from_universe(id, *u);
}

}  // namespace quill::app
