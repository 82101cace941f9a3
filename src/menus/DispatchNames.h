#pragma once

// The names the button dispatcher (UIInputHandler) acts on, one constant each. A page wires a
// dispatched button with one of these, never with a string of its own, so a mistyped name does not
// compile; the dispatcher's table has exactly one row for each name in kAll (a test checks both
// ways). The names are the design's; the button objects carry the same name.

#include <functional>

namespace game {

struct DispatchName {
  const char* text;
};

// A page builder's way to the click handler of a dispatched button (the scene gives it).
using DispatchWire = std::function<std::function<void()>(DispatchName name)>;

namespace dispatch {

inline constexpr DispatchName kPlay{"Play"};
inline constexpr DispatchName kBack{"Back"};        // the garage's back: the main menu
inline constexpr DispatchName kBackBtn{"BackBtn"};  // the level selection's back: the garage
inline constexpr DispatchName kSettingsOpen{"SettingsOpen"};
inline constexpr DispatchName kSettingsClose{"SettingsClose"};
inline constexpr DispatchName kCarSelect{"CarSelect"};
inline constexpr DispatchName kNextCar{"NextCar"};
inline constexpr DispatchName kPreviousCar{"PreviousCar"};
inline constexpr DispatchName kCarBuy{"CarBuy"};
inline constexpr DispatchName kSound{"Sound"};
inline constexpr DispatchName kRate{"Rate"};
inline constexpr DispatchName kMoreGames{"MoreGames"};
inline constexpr DispatchName kFreeGift{"FreeGift"};
inline constexpr DispatchName kHome{"Home"};
// Known to the dispatcher, with no action yet.
inline constexpr DispatchName kAchievement{"Achievement"};
inline constexpr DispatchName kShare{"Share"};
inline constexpr DispatchName kLeaderBoard{"LeaderBoard"};
inline constexpr DispatchName kWatchVideo200{"WatchVideo200"};
inline constexpr DispatchName kPromoCode{"PromoCode"};
inline constexpr DispatchName kLevelFail{"LevelFail"};
inline constexpr DispatchName kGShare{"GShare"};
inline constexpr DispatchName kLevelComplete{"LevelComplete"};

inline constexpr DispatchName kAll[] = {
    kPlay,        kBack,          kBackBtn,   kSettingsOpen, kSettingsClose, kCarSelect,    kNextCar,     kPreviousCar,
    kCarBuy,      kSound,         kRate,      kMoreGames,    kFreeGift,      kHome,         kAchievement, kShare,
    kLeaderBoard, kWatchVideo200, kPromoCode, kLevelFail,    kGShare,        kLevelComplete};

}  // namespace dispatch
}  // namespace game
