#pragma once

// The shared state behind a WebRequest handle: written only by the NetworkSystem, on the main thread.

#include <string>

#include "platform/render/Texture.h"

namespace platform {

struct WebRequestState {
  std::string url;
  bool isPicture = false;
  bool isDone = false;
  std::string error;
  long statusCode = 0;
  std::string body;
  TexturePtr texture;
};

}  // namespace platform
