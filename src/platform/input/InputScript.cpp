/*
 * Reads scripted input line by line into entries that InputSystem::LoadScript schedules. Each line
 * loses its comment, is split at white space and is checked by action name and token count. The
 * first bad line ends the parse with no entries at all, so a script is taken whole or not.
 */
#include "platform/input/InputScript.h"

#include <charconv>
#include <sstream>

namespace platform {
namespace {

// The whole text or nothing: "12abc" and "" are not numbers.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  // from_chars skips no leading blanks and takes no plus sign, and for an unsigned type no minus
  // either, so a frame of "-1" fails here.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<std::vector<InputScript::Entry>> InputScript::Parse(const std::string& text, std::string& error) {
  std::vector<Entry> entries;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  // Captures lineNumber by reference, so the message names the line being read when it is called.
  auto fail = [&](const std::string& why) -> std::optional<std::vector<Entry>> {
    error = "input script line " + std::to_string(lineNumber) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number matches the text as written.
    ++lineNumber;
    if (auto hash = line.find('#'); hash != std::string::npos) {
      line.erase(hash);
    }
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) {
      tokens.push_back(word);
    }
    if (tokens.empty()) {
      continue;
    }
    // A fresh entry per line keeps the defaults for whatever the line leaves out: "5 key-press W"
    // holds for 1 frame, and a touch-up has position (0, 0).
    Entry entry;
    if (!ParseNumber(tokens[0], entry.frame)) {
      return fail("bad frame number '" + tokens[0] + "'");
    }
    if (tokens.size() < 2) {
      return fail("missing action");
    }
    const std::string& action = tokens[1];
    if (action == "key-down" || action == "key-up" || action == "key-press") {
      bool isPress = action == "key-press";
      // The frame and action count as tokens: a key-press has 3 or 4, key-down and key-up exactly
      // 3.
      if (tokens.size() < 3 || tokens.size() > (isPress ? 4u : 3u)) {
        return fail(action + " takes a key name" + (isPress ? " and an optional hold in frames" : ""));
      }
      auto key = KeyFromName(tokens[2]);
      if (!key || *key == KeyCode::None) {
        return fail("unknown key '" + tokens[2] + "'");
      }
      if (tokens.size() == 4 && (!ParseNumber(tokens[3], entry.holdFrames) || entry.holdFrames < 1)) {
        return fail("bad hold '" + tokens[3] + "'");
      }
      entry.key = *key;
      entry.action = action == "key-down" ? Action::KeyDown : action == "key-up" ? Action::KeyUp : Action::KeyPress;
    } else if (action == "touch-down" || action == "touch-move" || action == "touch-up") {
      bool hasPosition = action != "touch-up";
      if (tokens.size() != (hasPosition ? 5u : 3u)) {
        return fail(action + (hasPosition ? " takes an id, x and y" : " takes an id"));
      }
      if (!ParseNumber(tokens[2], entry.touchId)) {
        return fail("bad touch id '" + tokens[2] + "'");
      }
      if (hasPosition && (!ParseNumber(tokens[3], entry.position.x) || !ParseNumber(tokens[4], entry.position.y))) {
        return fail("bad position '" + tokens[3] + " " + tokens[4] + "'");
      }
      entry.action = Action::Touch;
      entry.phase = action == "touch-down" ? TouchPhase::Began
                    : action == "touch-up" ? TouchPhase::Ended
                                           : TouchPhase::Moved;
    } else {
      return fail("unknown action '" + action + "'");
    }
    entries.push_back(entry);
  }
  error.clear();
  return entries;
}

}  // namespace platform
