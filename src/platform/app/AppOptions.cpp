/*
 * Turns the command line into an AppOptions record, builds the help texts and judges from three
 * strings whether a window can open. ParseCommandLine looks each name up in kOptions to learn
 * whether it takes a value, then passes name and value to Apply, which checks and stores them.
 * Parsing fills the caller's record; readers of AppOptions::Current see it only after SetCurrent
 * has copied it in.
 */
#include "platform/app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

// The one record of the process, built with its defaults on first use, so Current works before
// SetCurrent was called. SetCurrent assigns into the same object, so a reference obtained earlier
// shows the new values.
AppOptions& Installed() {
  static AppOptions options;
  return options;
}

// Whole-string parses: "10x", " 10" or "" are refused, never read as a prefix.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no white space and stops at the first character it cannot use, so for "10x"
  // ptr stays on the x and differs from end. A number too large for int is reported in ec.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> ParseDouble(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan". The finite test matters for the range checks in Apply:
  // every comparison with a NaN is false, so it would pass as neither too small nor too large.
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Decides how ParseCommandLine reads on: a Flag stands alone, a Value takes the text after '=' or
// the next argument.
enum class Kind { Flag, Value };

struct OptionSpec {
  std::string_view name;
  Kind kind;
};

// A name added here also needs a branch in Apply. Without one a Value option would reach the last
// branch there, and its non-empty text would be accepted and dropped.
constexpr OptionSpec kOptions[] = {
    {"--help", Kind::Flag},      {"--version", Kind::Flag},     {"--headless", Kind::Flag},
    {"--autoplay", Kind::Flag},  {"--frames", Kind::Value},     {"--frame-time", Kind::Value},
    {"--data-dir", Kind::Value}, {"--settings", Kind::Value},   {"--set", Kind::Value},
    {"--scene", Kind::Value},    {"--screenshot", Kind::Value}, {"--input", Kind::Value},
    {"--level", Kind::Value},    {"--bike", Kind::Value},       {"--verbose", Kind::Flag},
    {"--races", Kind::Value},    {"--config-url", Kind::Value}, {"--print-config", Kind::Flag},
    {"--ghost", Kind::Value},    {"--rider-pace", Kind::Value},
};

// Only whole names match, so a shortened "--head" is unknown. The pointer goes into the constant
// table.
const OptionSpec* FindOption(std::string_view name) {
  for (const auto& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Applies one option with its value (empty for flags). Returns an error message, or "" when fine.
std::string Apply(std::string_view name, std::string_view value, AppOptions& options, ContentCounts counts) {
  const std::string quoted = "'" + std::string(value) + "'";
  if (name == "--help") {
    options.help = true;
  } else if (name == "--version") {
    options.version = true;
  } else if (name == "--headless") {
    options.headless = true;
  } else if (name == "--autoplay") {
    options.autoplay = true;
  } else if (name == "--verbose") {
    options.verbose = true;
  } else if (name == "--print-config") {
    // A check of a configuration server: nothing to see, so no window either.
    options.printConfig = true;
    options.headless = true;
  } else if (name == "--frames") {
    auto n = ParseInt(value);
    if (!n || *n < 0) return "--frames needs a whole number of frames (0 or more), got " + quoted;
    options.frames = *n;
  } else if (name == "--frame-time") {
    auto s = ParseDouble(value);
    if (!s || *s <= 0.0 || *s > 1.0) return "--frame-time needs seconds above 0 and at most 1, got " + quoted;
    options.frameTime = *s;
  } else if (name == "--races") {
    auto n = ParseInt(value);
    if (!n || *n < 1) return "--races needs a whole number of races (1 or more), got " + quoted;
    options.races = *n;
  } else if (name == "--level" || name == "--bike") {
    const bool isLevel = name == "--level";
    const int count = isLevel ? counts.levels : counts.bikes;
    auto n = ParseInt(value);
    // A count of 0 means the number of levels or bikes is not known, and only the lower bound is
    // checked. With 10 levels "11" is refused and the message says "from 1 to 10"; with a count of
    // 0 it is accepted.
    if (!n || *n < 1 || (count > 0 && *n > count)) {
      return std::string(name) + " needs a number from 1" + (count > 0 ? " to " + std::to_string(count) : "") +
             ", got " + quoted;
    }
    (isLevel ? options.level : options.bike) = *n;
  } else if (name == "--rider-pace") {
    auto f = ParseDouble(value);
    if (!f || *f < 0.5 || *f > 1.0) return "--rider-pace needs a share from 0.5 to 1, got " + quoted;
    options.riderPace = *f;
  } else if (name == "--ghost") {
    if (value != "on" && value != "off") return "--ghost needs on or off, got " + quoted;
    options.ghost = value == "on";
  } else if (name == "--set") {
    // Splits at the first '=', so "a=b=c" sets key "a" to "b=c". An empty value as in "a=" is
    // allowed, an empty key is not. Each use appends an entry, so the order of the command line is
    // kept.
    const auto eq = value.find('=');
    if (eq == std::string_view::npos || eq == 0) return "--set needs key=value, got " + quoted;
    options.overrides.emplace_back(std::string(value.substr(0, eq)), std::string(value.substr(eq + 1)));
  } else {
    // The options left take free text. An empty one gets this far from "--scene=" or from an empty
    // argument after the name.
    if (value.empty()) return std::string(name) + " needs a non-empty value";
    if (name == "--data-dir")
      options.dataDir = value;
    else if (name == "--settings")
      options.settingsFile = value;
    else if (name == "--scene")
      options.scene = value;
    else if (name == "--screenshot")
      options.screenshot = value;
    else if (name == "--input")
      options.inputScript = value;
    else if (name == "--config-url")
      options.overrides.emplace_back("config.url", std::string(value));
  }
  return "";
}

}  // namespace

const AppOptions& AppOptions::Current() { return Installed(); }

void AppOptions::SetCurrent(const AppOptions& options) { Installed() = options; }

// Stops at the first bad argument and returns false with the reason in error. Options before it
// have already been written to options, so the record is then partly filled. A single-value option
// given twice keeps the later value, while --set and --config-url add to the overrides.
bool ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::string& error,
                      ContentCounts counts) {
  error.clear();
  // Index 0 is the program's name.
  for (int i = 1; i < argc; ++i) {
    // A string_view must not be built from a null pointer, so a null entry is read as an empty
    // argument, which is then refused as unexpected.
    const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Only the first '=' separates, so "--set=key=value" gives the name "--set" and the value
    // "key=value". Without the leading "--" nothing is split, and the error for a stray "a=b"
    // shows it whole.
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
      // Tests whether an '=' was there, not whether text follows it, so "--headless=" is refused
      // too.
      if (inlineValue) {
        error = std::string(name) + " takes no value";
        return false;
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < argc && argv[i + 1] != nullptr) {
      // Advancing i keeps the value from being read as an option in the next round. The next
      // argument is taken whatever it looks like: "--frames -5" passes "-5" to Apply, which
      // refuses it for its range.
      value = argv[++i];
    } else {
      error = std::string(name) + " needs a value";
      return false;
    }
    error = Apply(name, value, options, counts);
    if (!error.empty()) return false;
  }
  return true;
}

std::string CommandLineUsage(ContentCounts counts) {
  // Follows the rule in Apply that a count of 0 sets no upper limit: 10 gives "1 to 10", 0 gives
  // "from 1".
  auto range = [](int count) { return count > 0 ? "1 to " + std::to_string(count) : std::string("from 1"); };
  return "usage: zarnic-bike [options]\n"
         "  --help               print these options and the controls, and exit\n"
         "  --version            print the version and exit\n"
         "  --headless           no window and no sound; nothing is drawn but the --screenshot frame\n"
         "  --frames N           quit after N frames\n"
         "  --frame-time S       step every frame by S seconds (0 < S <= 1) instead of the measured\n"
         "                       time (headless runs step 1/60 s unless this is given)\n"
         "  --data-dir DIR       keep saved data in DIR instead of the user's data folder\n"
         "  --settings FILE      read settings from FILE after assets/settings.ini\n"
         "  --set KEY=VALUE      override one setting (repeatable)\n"
         "  --scene NAME         start in the scene NAME instead of the loading scene\n"
         "  --screenshot FILE    write the last frame to FILE (PNG) before quitting\n"
         "  --input FILE         play the keys and touches of an input script (lines such as\n"
         "                       \"120 key-down UpArrow\", frames counted from 1)\n"
         "  --level N            start the race on level N (" +
         range(counts.levels) +
         ")\n"
         "  --bike N             race with bike N (" +
         range(counts.bikes) +
         ")\n"
         "  --autoplay           let the game drive itself: from the menu, whole sessions of races\n"
         "  --races N            end an --autoplay session after N races (N >= 1)\n"
         "  --verbose            also show the log's info lines (warnings and errors always show)\n"
         "  --config-url URL     fetch the configuration document from URL (same as --set config.url=URL)\n"
         "  --print-config       fetch and read the configuration document as the game does, print every\n"
         "                       value read and what failed; exit 0 when all was read, 1 otherwise\n"
         "  --ghost on|off       off: no ghost is recorded or raced against (on by default)\n"
         "  --rider-pace F       --autoplay rides at F (0.5 to 1) of each level's pace\n"
         "Without a display run with --headless, or under one (xvfb-run zarnic-bike ...).\n"
         "Bad options print this text and exit with status 2.\n";
}

// Lists the rebindable controls from the bindings passed in, then the fixed keys, in three columns
// of action, keys and gamepad.
std::string ControlsUsage(const std::vector<ControlBinding>& bindings) {
  // What the player calls each on-screen control.
  struct Label {
    std::string_view control;
    std::string_view label;
  };
  constexpr Label kLabels[] = {{"ForwardInput", "throttle"},
                               {"BackwardInput", "brake / reverse"},
                               {"LeftLean", "lean back"},
                               {"RightLean", "lean forward"},
                               {ControlBinding::kRestart, "restart the race"}};
  // An empty list becomes "-", so a control without a key or pad button still fills its column.
  auto join = [](const auto& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? std::string("-") : text;
  };
  auto row = [](std::string_view what, const std::string& keys, const std::string& pads) {
    std::string line = "  " + std::string(what);
    // Keys start at column 20 and gamepad names at column 44. A longer text pushes the next column
    // right but keeps one space: a line of 50 characters grows to 51.
    line.resize(std::max<std::size_t>(line.size() + 1, 20), ' ');
    line += keys;
    line.resize(std::max<std::size_t>(line.size() + 1, 44), ' ');
    return line + pads + "\n";
  };
  std::string text = "controls (the mouse's left button is one finger on the on-screen controls):\n";
  text += row("", "keys", "gamepad");
  for (const ControlBinding& binding : bindings) {
    // A control without an entry in kLabels is listed under its own name.
    std::string_view what = binding.control;
    for (const Label& label : kLabels) {
      if (label.control == binding.control) what = label.label;
    }
    std::vector<std::string> keys;
    for (KeyCode key : binding.keys) keys.push_back(KeyName(key));
    std::vector<std::string> pads;
    for (PadInput pad : binding.pads) pads.push_back(PadInputName(pad));
    text += row(what, join(keys), join(pads));
  }
  // Fixed keys: the race reads left Shift for boost and the pages Escape for back; some pad
  // buttons press them.
  auto padsFor = [](KeyCode key) {
    std::vector<std::string> pads;
    for (const PadKey& mapped : PadKeys()) {
      if (mapped.key == key) pads.push_back(PadInputName(mapped.pad));
    }
    return pads;
  };
  text += row("boost", KeyName(KeyCode::LeftShift), join(padsFor(KeyCode::LeftShift)));
  text += row("pause", KeyName(KeyCode::P), PadInputName(PadInput::Start));
  text += row("back / pause", KeyName(KeyCode::Escape), join(padsFor(KeyCode::Escape)));
  // The pages' focus (FocusNavigator): fixed keys, the same on every page.
  text += row("press a button", KeyName(KeyCode::Return) + ", " + KeyName(KeyCode::Space), PadInputName(PadInput::A));
  text += row("move the focus", "arrows, WASD", "PadDpad..., PadLeftStick...");
  text += row("fullscreen", KeyName(KeyCode::F11) + ", Alt+Enter", "-");
  return text +
         "The input.* settings (assets/settings.ini, --set) rebind the first five; input.keys_release = false\n"
         "makes a let-go key hold its input like a finger that stays on the screen.\n";
}

// Any one of the three is enough for a window. A variable that exists but is empty counts as not
// set, the same as null.
DisplayCheck CheckDisplay(const char* display, const char* waylandDisplay, const char* videoDriver) {
  auto isSet = [](const char* value) { return value != nullptr && value[0] != '\0'; };
  return isSet(display) || isSet(waylandDisplay) || isSet(videoDriver) ? DisplayCheck::Window : DisplayCheck::NoDisplay;
}

}  // namespace platform
