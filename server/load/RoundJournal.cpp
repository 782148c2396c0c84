/*
 * Turns each event into one text line, a kind letter followed by ids separated by spaces, and
 * parses such lines back into maps. All writers go through Write, which locks and flushes, so many
 * player threads can share one journal. ReadJournal splits on whitespace, so an id must not
 * contain any.
 */
#include "RoundJournal.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hopscape::server::load {

// Append mode keeps the lines of earlier runs, and ReadJournal returns them together with the new
// ones.
RoundJournal::RoundJournal(const std::filesystem::path& path) : _file(std::fopen(path.c_str(), "a")) {
  if (!_file) throw std::runtime_error("cannot write the journal " + path.string() + ": " + std::strerror(errno));
}

RoundJournal::~RoundJournal() { std::fclose(_file); }

void RoundJournal::Player(const std::string& playerId) { Write("P " + playerId + "\n"); }

void RoundJournal::Started(const std::string& playerId, const std::string& roundId) {
  Write("S " + playerId + " " + roundId + "\n");
}

void RoundJournal::Accepted(const std::string& roundId, std::int64_t xpAwarded) {
  Write("A " + roundId + " " + std::to_string(xpAwarded) + "\n");
}

void RoundJournal::Write(const std::string& line) {
  const std::lock_guard lock(_mutex);
  std::fputs(line.c_str(), _file);
  // Flushed per line: the journal must hold every answer even when this process dies too.
  std::fflush(_file);
}

JournalContents ReadJournal(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the journal " + path.string());
  JournalContents journal;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (in.eof()) break;  // no newline: cut short
    std::istringstream words(line);
    std::string kind, first, second;
    words >> kind >> first;
    // P lines have no second word, so its absence is an error for S and A alone.
    const bool hasSecond = static_cast<bool>(words >> second);
    std::int64_t xp = 0;
    bool ok = !first.empty();
    if (kind == "P" && ok) {
      journal.Players[first] = true;
    } else if (kind == "S" && ok && hasSecond) {
      // The line names the player first, but the map is keyed by round: "S p1 r9" becomes
      // RoundPlayer["r9"] = "p1".
      journal.RoundPlayer[second] = first;
    } else if (kind == "A" && ok && hasSecond) {
      std::istringstream(second) >> xp;
      journal.AcceptedXp[first] = xp;
      // A repeated A line overwrites the XP but raises this count, which is how AuditStore notices
      // a round accepted twice.
      ++journal.AcceptedTimes[first];
    } else {
      ok = false;
    }
    if (!ok) throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": not a journal line");
  }
  return journal;
}

}  // namespace hopscape::server::load
