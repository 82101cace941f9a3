/*
 * Fills a controls card with the keys and pad inputs in force and can make the race help card due
 * again. Rows builds one text row per action: driving and restart come from the input system's
 * bindings, boost and pause from fixed keys plus the pad buttons mapped to them. OnEnable copies
 * the texts into the card's labels by position, so the order in Rows has to match that of the rows
 * member. The help switch lives in the preference store as text.
 */
#include "menus/ControlsCard.h"

#include <algorithm>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/ControlBinding.h"
#include "platform/storage/PreferenceStore.h"
#include "race/GameManager.h"

namespace game {

namespace {

using platform::ControlBinding;
using platform::KeyCode;
using platform::PadInput;

// The separator goes in front of every part but the first, and an empty list gives "-", so an
// action without a key or pad input still shows something.
std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text.empty() ? "-" : text;
}

// The result points into bindings and lasts only while that vector stays alive and unchanged. Null
// means no such control, which KeysOf and PadsOf turn into an empty list.
const ControlBinding* Find(const std::vector<ControlBinding>& bindings, std::string_view control) {
  auto found =
      std::find_if(bindings.begin(), bindings.end(), [control](const auto& b) { return b.control == control; });
  return found == bindings.end() ? nullptr : &*found;
}

std::vector<std::string> KeysOf(const ControlBinding* binding) {
  std::vector<std::string> keys;
  if (binding != nullptr) {
    for (KeyCode key : binding->keys) keys.push_back(ControlsCard::KeyText(key));
  }
  return keys;
}

std::vector<std::string> PadsOf(const ControlBinding* binding) {
  std::vector<std::string> pads;
  if (binding != nullptr) {
    for (PadInput pad : binding->pads) pads.push_back(ControlsCard::PadText(pad));
  }
  return pads;
}

// The pad buttons that press a fixed key (B and Back are Escape, X is left Shift).
std::vector<std::string> PadsPressing(KeyCode key) {
  std::vector<std::string> pads;
  for (const platform::PadKey& mapped : platform::PadKeys()) {
    if (mapped.key == key) pads.push_back(ControlsCard::PadText(mapped.pad));
  }
  return pads;
}

}  // namespace

std::string ControlsCard::KeyText(KeyCode key) {
  std::string name = platform::KeyName(key);
  constexpr std::string_view kArrow = "Arrow";
  // LeftArrow becomes Left. The size test keeps a bare Arrow from being cut to nothing.
  if (name.size() > kArrow.size() && name.ends_with(kArrow)) return name.substr(0, name.size() - kArrow.size());
  if (name == "LeftShift") return "Left Shift";
  if (name == "RightShift") return "Right Shift";
  if (name == "Return") return "Enter";
  if (name == "Escape") return "Esc";
  return name;
}

std::string ControlsCard::PadText(PadInput pad) {
  switch (pad) {
    case PadInput::LeftTrigger: return "LT";
    case PadInput::RightTrigger: return "RT";
    case PadInput::LeftShoulder: return "LB";
    case PadInput::RightShoulder: return "RB";
    // The arrows are UTF-8 bytes written as escapes. A hex digit typed right after one would be
    // read as part of it.
    case PadInput::DpadUp: return "D-pad \xE2\x86\x91";  // the arrows keep a row short
    case PadInput::DpadDown: return "D-pad \xE2\x86\x93";
    case PadInput::DpadLeft: return "D-pad \xE2\x86\x90";
    case PadInput::DpadRight: return "D-pad \xE2\x86\x92";
    case PadInput::LeftStickLeft: return "stick \xE2\x86\x90";
    case PadInput::LeftStickRight: return "stick \xE2\x86\x92";
    case PadInput::LeftStickUp: return "stick \xE2\x86\x91";
    case PadInput::LeftStickDown: return "stick \xE2\x86\x93";
    default: break;
  }
  std::string name = platform::PadInputName(pad);
  // PadA becomes A; a name without the prefix is passed on as it is.
  return name.starts_with("Pad") ? name.substr(3) : name;
}

std::vector<ControlsCard::Row> ControlsCard::Rows(const platform::InputSystem& input) {
  const std::vector<ControlBinding>& controls = input.bindings();
  const ControlBinding* restart = Find(input.actionBindings(), ControlBinding::kRestart);
  struct Control {
    const char* name;
    const char* action;
    const char* touch;
  };
  // The glyphs are the ones drawn on the on-screen controls.
  constexpr Control kControls[] = {{"ForwardInput", "Throttle", "\xE2\x96\xB6 right"},
                                   {"BackwardInput", "Brake / reverse", "\xE2\x97\x80 right"},
                                   {"LeftLean", "Lean back", "\xE2\x86\xBA left"},
                                   {"RightLean", "Lean forward", "\xE2\x86\xBB left"}};
  std::vector<Row> rows;
  for (const Control& control : kControls) {
    const ControlBinding* binding = Find(controls, control.name);
    rows.push_back({control.action, Join(KeysOf(binding)), Join(PadsOf(binding)), control.touch});
  }
  // Taken from LeftShift itself and not from the bindings, so rebinding a control leaves this row
  // as it is.
  rows.push_back({"Boost", KeyText(KeyCode::LeftShift), Join(PadsPressing(KeyCode::LeftShift)), "-"});
  std::vector<std::string> pausePads{PadText(PadInput::Start)};
  for (const std::string& pad : PadsPressing(KeyCode::Escape)) pausePads.push_back(pad);
  rows.push_back({"Pause / back", KeyText(KeyCode::P) + ", " + KeyText(KeyCode::Escape), Join(pausePads), "back key"});
  rows.push_back({"Restart", Join(KeysOf(restart)), Join(PadsOf(restart)), "on pause"});
  // The pages' focus ring (FocusNavigator): fixed keys, the same on every page.
  rows.push_back({"Pages", "arrows, Enter", "D-pad, A", "tap"});
  return rows;
}

void ControlsCard::OnEnable() {
  const std::vector<Row> texts = Rows(platform::InputSystem::Of(engine()));
  // Rows gives 8 texts: 0 to 3 driving, 4 boost, 5 pause, 6 restart, 7 pages. The shorter of the
  // two lists sets the end, and the action and touch texts are not written here.
  for (std::size_t i = 0; i < rows.size() && i < texts.size(); ++i) {
    if (rows[i].keys) rows[i].keys->text = texts[i].keys;
    if (rows[i].pad) rows[i].pad->text = texts[i].pad;
  }
  // Any stored text but "false" counts as due.
  const bool isHelpDue = platform::PreferenceStore::Current().GetString(GameManager::help) != "false";
  if (helpNote) helpNote->text = isHelpDue ? "Shown before your next race" : "The first race's help card";
}

// The rows are refreshed in OnEnable alone, so a binding changed while the card is open shows at
// the next opening.
void ControlsCard::Open() { gameObject().SetActive(true); }

void ControlsCard::Close() { gameObject().SetActive(false); }

void ControlsCard::ShowHelpAgain() {
  platform::PreferenceStore::Current().SetString(GameManager::help, "true");
  platform::Log::Info("settings: the help card shows before the next race");
  // OnEnable does not run again while the card stays open, so the note is changed here too, in the
  // same words.
  if (helpNote) helpNote->text = "Shown before your next race";
}

}  // namespace game
