#include "platform/app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

AppOptions& Installed() {
  static AppOptions options;
  return options;
}

// Whole-string parses: "10x", " 10" or "" are refused, never read as a prefix.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> ParseDouble(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

enum class Kind { Flag, Value };

struct OptionSpec {
  std::string_view name;
  Kind kind;
};

constexpr OptionSpec kOptions[] = {
    {"--help", Kind::Flag},         {"--version", Kind::Flag},     {"--headless", Kind::Flag},
    {"--autoplay", Kind::Flag},     {"--frames", Kind::Value},     {"--frame-time", Kind::Value},
    {"--data-dir", Kind::Value},    {"--settings", Kind::Value},   {"--set", Kind::Value},
    {"--scene", Kind::Value},       {"--screenshot", Kind::Value}, {"--level", Kind::Value},
    {"--bike", Kind::Value},
};

const OptionSpec* FindOption(std::string_view name) {
  for (const auto& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Applies one option with its value (empty for flags). Returns an error message, or "" when fine.
std::string Apply(std::string_view name, std::string_view value, AppOptions& options) {
  const std::string quoted = "'" + std::string(value) + "'";
  if (name == "--help") {
    options.help = true;
  } else if (name == "--version") {
    options.version = true;
  } else if (name == "--headless") {
    options.headless = true;
  } else if (name == "--autoplay") {
    options.autoplay = true;
  } else if (name == "--frames") {
    auto n = ParseInt(value);
    if (!n || *n < 0) return "--frames needs a whole number of frames (0 or more), got " + quoted;
    options.frames = *n;
  } else if (name == "--frame-time") {
    auto s = ParseDouble(value);
    if (!s || *s <= 0.0 || *s > 1.0) return "--frame-time needs seconds above 0 and at most 1, got " + quoted;
    options.frameTime = *s;
  } else if (name == "--level" || name == "--bike") {
    auto n = ParseInt(value);
    if (!n || *n < 1) return std::string(name) + " needs a number from 1, got " + quoted;
    (name == "--level" ? options.level : options.bike) = *n;
  } else if (name == "--set") {
    const auto eq = value.find('=');
    if (eq == std::string_view::npos || eq == 0) return "--set needs key=value, got " + quoted;
    options.overrides.emplace_back(std::string(value.substr(0, eq)), std::string(value.substr(eq + 1)));
  } else {
    if (value.empty()) return std::string(name) + " needs a non-empty value";
    if (name == "--data-dir") options.dataDir = value;
    else if (name == "--settings") options.settingsFile = value;
    else if (name == "--scene") options.scene = value;
    else if (name == "--screenshot") options.screenshot = value;
  }
  return "";
}

}  // namespace

const AppOptions& AppOptions::Current() { return Installed(); }

void AppOptions::SetCurrent(const AppOptions& options) { Installed() = options; }

bool ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::string& error) {
  error.clear();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const OptionSpec* option = FindOption(name);
    if (option == nullptr) {
      error = arg.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                   : "unexpected argument '" + std::string(arg) + "'";
      return false;
    }
    std::string_view value;
    if (option->kind == Kind::Flag) {
      if (inlineValue) {
        error = std::string(name) + " takes no value";
        return false;
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < argc && argv[i + 1] != nullptr) {
      value = argv[++i];
    } else {
      error = std::string(name) + " needs a value";
      return false;
    }
    error = Apply(name, value, options);
    if (!error.empty()) return false;
  }
  return true;
}

std::string CommandLineUsage() {
  return "usage: zarnic-bike [options]\n"
         "  --help               print these options and exit\n"
         "  --version            print the version and exit\n"
         "  --headless           no window and no sound\n"
         "  --frames N           quit after N frames\n"
         "  --frame-time S       step every frame by S seconds (0 < S <= 1) instead of the measured\n"
         "                       time (headless runs step 1/60 s unless this is given)\n"
         "  --data-dir DIR       keep saved data in DIR instead of the user's data folder\n"
         "  --settings FILE      read settings from FILE after assets/settings.ini\n"
         "  --set KEY=VALUE      override one setting (repeatable)\n"
         "  --scene NAME         start in the scene NAME instead of the loading scene\n"
         "  --screenshot FILE    write the last frame to FILE (PNG) before quitting\n"
         "  --level N            start the race on level N (from 1)\n"
         "  --bike N             race with bike N (from 1)\n"
         "  --autoplay           let the game drive itself\n"
         "Bad options print this text and exit with status 2.\n";
}

}  // namespace platform
