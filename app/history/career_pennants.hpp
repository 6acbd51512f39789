#pragma once
// The banners of every save's user program, for the start screen: national titles, final-four
// runs, conference tournament and regular-season titles. Every save file is read on its own
// read-only connection, the open one too, so the command takes no lock.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command.hpp"

namespace quill::app {

// Also the order of the list: national first, conference last.
enum class PennantKind : std::uint8_t { National, FinalFour, Tournament, Conference };

struct Pennant {
  std::string series_name;  // the save's name of the final-four round
  PennantKind kind = PennantKind::National;
  std::int64_t year = 0;
  std::string school;
  std::string nickname;
  std::optional<std::string> conference;  // that of the title, else the program's current one
  std::optional<std::string> primary_color;
  std::optional<std::string> secondary_color;
};

// One save's pennants in the order gathered: tournament titles, then national and final-four
// runs by year (at most one a year, the title winning), then conference titles. A save with no
// program gives none; anything that fails is the error.
Result<std::vector<Pennant>, AppError> save_pennants(const std::filesystem::path& save_file);

// Every save of the folder, a save that fails to read left out; sorted by kind, then newest
// year first, equal ones in save order. Only a failure to list the folder is an error.
Result<std::vector<Pennant>, AppError> career_pennants(const std::filesystem::path& saves_folder);

CommandResult cmd_career_pennants(Session& session, const Args& args);

}  // namespace quill::app
