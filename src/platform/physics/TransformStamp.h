#pragma once

#include <array>

namespace platform {

class Transform;

// A cheap test of whether an object's placement may have changed since it was taken: the change
// counts of its transform and its ancestors' (up to, not including, stopAt), and who they are.
// Equal stamps mean nothing moved; different ones mean "look again" (the pose may still be the
// same). Very deep hierarchies always read as changed.
class TransformStamp {
 public:
  static TransformStamp Of(const Transform& transform, const Transform* stopAt = nullptr);

  bool operator==(const TransformStamp& other) const;
  // Of(transform, stopAt) == *this, read off the chain without taking a new stamp.
  bool Matches(const Transform& transform, const Transform* stopAt = nullptr) const;

 private:
  static constexpr int kDepth = 8;
  std::array<const Transform*, kDepth> chain{};
  std::array<unsigned, kDepth> counts{};
  int depth = -1;  // -1: never taken, or too deep to tell
};

}  // namespace platform
