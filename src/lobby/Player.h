#pragma once

// An opponent's standing: name, distance covered and the distance aimed for. Its text form is the
// distance, "__", then the name ("12.5__Rider").

#include <string>

namespace game {

class Player {
 public:
  const std::string& name() const { return playerName; }
  void SetName(std::string value) { playerName = std::move(value); }
  float distance() const { return distanceM; }
  void SetDistance(float value) { distanceM = value; }
  float targetDistance() const { return targetDistanceM; }
  void SetTargetDistance(float value) { targetDistanceM = value; }

  std::string ToString() const;

 private:
  std::string playerName;
  float distanceM = 0.0f;
  float targetDistanceM = 0.0f;
};

}  // namespace game
