/*
 * Sends each message two ways: to stderr when echo is on and the level reaches the console
 * threshold, and to every registered LogCapture regardless of both settings. Captures add
 * themselves to a shared list on construction and leave it on destruction, so the list holds plain
 * pointers without owning them.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

bool echoToStderr = true;
// Info lines are the game talking to its developers (every contact, every zone): off by default.
LogLevel consoleLevel = LogLevel::Warning;
std::vector<LogCapture*>& Captures() {
  // Built on first use, so a capture constructed during static initialisation in another source
  // file still finds a list.
  static std::vector<LogCapture*> captures;
  return captures;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info: ";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  if (echoToStderr && level >= consoleLevel) {
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  }
  for (LogCapture* capture : Captures()) {
    capture->captured.push_back({level, std::string(message)});
  }
}

void Log::SetEchoToStderr(bool echo) { echoToStderr = echo; }

void Log::SetConsoleLevel(LogLevel level) { consoleLevel = level; }

LogLevel Log::ConsoleLevel() { return consoleLevel; }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = Captures();
  // Erasing by address lets captures end in any order, not just last in, first out.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(captured.begin(), captured.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

// Counts lines, not occurrences: a line "tick tick" counts once for "tick".
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(captured.begin(), captured.end(), [&](const LogLine& line) {
    return line.text.find(text) != std::string::npos;
  }));
}

}  // namespace platform
