#pragma once

#include "platform/render/ShapeRenderer.h"

namespace platform {

// A level piece's visible mesh: shapes like ShapeRenderer's, usually covered by a repeating
// material texture. Level tools look for it by type (a piece with a mesh gets a mesh collider).
class MeshRenderer : public ShapeRenderer {};

}  // namespace platform
