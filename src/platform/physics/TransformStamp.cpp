/*
 * Walks the parent links from a transform and notes each link's address and change count, so that
 * two walks can be compared without working out a pose.
 */
#include "platform/physics/TransformStamp.h"

#include "platform/core/Transform.h"

namespace platform {

TransformStamp TransformStamp::Of(const Transform& transform, const Transform* stopAt) {
  TransformStamp stamp;
  int depth = 0;
  for (const Transform* at = &transform; at != nullptr && at != stopAt; at = at->parent()) {
    // Eight links still fit; only a ninth makes the stamp unusable.
    if (depth == kDepth) {
      stamp.depth = -1;
      return stamp;
    }
    stamp.chain[depth] = at;
    stamp.counts[depth] = at->changeCount();
    ++depth;
  }
  stamp.depth = depth;
  return stamp;
}

bool TransformStamp::operator==(const TransformStamp& other) const {
  // A stamp of depth -1 equals nothing, itself included, so two unusable stamps never read as
  // unmoved.
  if (depth < 0 || depth != other.depth) {
    return false;
  }
  for (int i = 0; i < depth; ++i) {
    if (chain[i] != other.chain[i] || counts[i] != other.counts[i]) {
      return false;
    }
  }
  return true;
}

bool TransformStamp::Matches(const Transform& transform, const Transform* stopAt) const {
  if (depth < 0) {
    return false;
  }
  int at = 0;
  for (const Transform* link = &transform; link != nullptr && link != stopAt; link = link->parent()) {
    // A longer chain than the stamp's (too deep to stamp included) is a different one.
    if (at == depth || chain[at] != link || counts[at] != link->changeCount()) {
      return false;
    }
    ++at;
  }
  // Catches a chain that ended early: 2 matching links against a stamp of 3.
  return at == depth;
}

}  // namespace platform
