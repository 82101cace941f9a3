#pragma once

// An open chain of segments: terrain, ramps, rails. It collides from both sides and is smooth
// along its length (wheels roll over the joints between segments without catching).
//
// The chain is the surface of solid ground on the right-hand side of its direction: under a
// terrain listed left to right. A ray cast or OverlapPoint from a point no deeper than solidDepth
// under that surface counts as starting inside, so a wheel resting on the ground (its probe just
// under the surface) finds it.

#include "platform/physics/Collider2D.h"

namespace platform {

class EdgeCollider2D : public Collider2D {
 public:
  // Edits after the collider's first physics step apply at the next step.
  std::vector<glm::vec2> points;  // at least two, local units
  float solidDepth = 1.0f;

  bool OverlapPoint(glm::vec2 worldPoint) const override;

 protected:
  void Describe(std::vector<ShapeGeometry>& out) const override;
  bool ShapeChanged(bool withPointLists) const override { return withPointLists && !SamePoints(points, builtPoints); }
  void RememberShape() override { builtPoints = points; }
  void ShapeBuilt(const std::vector<ShapeGeometry>& placed) override;
  float QueryReach() const override { return solidDepth > 0.0f ? solidDepth : 0.0f; }

 private:
  bool IsInsideBody(glm::vec2 bodyPoint) const;

  std::vector<glm::vec2> builtPoints;
  std::vector<glm::vec2> chain;  // as built, body frame
  // Segments by x, for nearest-segment queries: bucket k covers [left + k * width, + width) and
  // lists, in chain order, every segment whose x range reaches into it. A long flat run sits in
  // many buckets, so a query near it looks at a few segments, not the whole run.
  float bucketLeft = 0.0f;
  float bucketWidth = 1.0f;
  std::vector<std::uint32_t> bucketStarts;    // bucket k's segments: [starts[k], starts[k + 1])
  std::vector<std::uint32_t> bucketSegments;  // segment i joins chain[i] and chain[i + 1]
};

}  // namespace platform
