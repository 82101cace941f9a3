#pragma once

#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace platform {

// Text in the world, in the object's local xy plane. characterSize is the height of one line in
// local units; glyphs are rendered at the size the camera shows them, so labels stay sharp.
class TextMesh : public Renderer {
 public:
  std::string text;
  float characterSize = 1.0f;
  Color color;
  FontStyle fontStyle = FontStyle::Bold;
  // Where the object's origin sits on the text block.
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float lineSpacing = 1.0f;

  void Draw(RenderContext& context) override;
  bool LocalBounds(glm::vec3& min, glm::vec3& max) const override;
  void HashDrawState(DrawStateHash& hash) const override;
};

}  // namespace platform
