/*
 * Feeds the base renderer's identity, enabled flag, layer, sorting order and material into the
 * draw-state hash; a texture counts through its draw stamp, or 0 when absent.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawStateHash.h"

namespace platform {

void Renderer::HashDrawState(DrawStateHash& hash) const {
  hash.Add(this);
  hash.Add(enabled());
  hash.Add(gameObject().layer());
  hash.Add(sortingOrder);
  hash.Add(ownMaterial.color);
  hash.Add(ownMaterial.mainTexture ? ownMaterial.mainTexture->drawStamp() : 0);
  hash.Add(ownMaterial.mainTextureScale);
  hash.Add(ownMaterial.mainTextureOffset);
}

}  // namespace platform
