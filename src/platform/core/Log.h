#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The engine log. Lines at or above the console level go to stderr with a level prefix ("info: ",
// "warning: ", "error: "); captures receive every line. Tests attach a LogCapture to read the
// lines the game writes.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Silences stderr output (captures still receive every line). Used by tests and benchmarks.
  static void SetEchoToStderr(bool echo);
  // The lowest level shown on stderr: Warning unless set (the application sets Info for --verbose).
  static void SetConsoleLevel(LogLevel level);
  static LogLevel ConsoleLevel();
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every log line written while it lives. Captures nest; each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return captured; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { captured.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> captured;
};

}  // namespace platform
