#pragma once

// Medals by time. Each level carries a gold and a silver time (from its file); any finish is
// bronze, one at or under the silver time silver, at or under the gold time gold. A level whose
// file has no usable time for a medal simply cannot give that medal.
//
// Kept in the preference store, per level (1-based):
//   "medalBest_L<level>"  the best medal won there: 0 none, 1 bronze, 2 silver, 3 gold
//   "medalPaid_L<level>"  which one-off bonuses were paid: bit 0 bronze, 1 silver, 2 gold
// A value out of range reads as none and is written cleanly by the next finish. The first medal
// of each kind on a level pays its bonus once, for good (a gold won straight away also pays the
// silver and bronze ones).

#include <optional>
#include <string>

namespace game {

enum class Medal { none = 0, bronze = 1, silver = 2, gold = 3 };

struct MedalTimes {
  std::optional<int> goldMs;
  std::optional<int> silverMs;
};

class Medals {
 public:
  // What a finish in timeMs wins: bronze at least.
  static Medal Earned(int timeMs, const MedalTimes& times);
  // The medal above the one this time wins and how many milliseconds faster it needs; nullopt at
  // gold, or when the level has no time for the next medal.
  struct Next {
    Medal medal = Medal::none;
    int shortByMs = 0;
  };
  static std::optional<Next> ToNext(int timeMs, const MedalTimes& times);

  // The one-off bonus of a medal on a level paying levelReward coins for a win.
  static int Bonus(Medal medal, int levelReward);

  struct Award {
    Medal medal = Medal::none;
    Medal previousBest = Medal::none;
    int bonusCoins = 0;  // paid now, for the medals won here for the first time
  };
  // Records a medal won on a level: keeps the best and pays (adds to the balance) every bonus of
  // this medal and below not paid on the level before.
  static Award Submit(int level, Medal medal, int levelReward);
  static Medal Best(int level);

  static std::string KeyOfBest(int level);
  static std::string KeyOfPaid(int level);
  static const char* Name(Medal medal);  // "GOLD", "SILVER", "BRONZE", ""
};

}  // namespace game
