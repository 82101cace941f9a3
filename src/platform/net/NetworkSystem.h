#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/Engine.h"

namespace platform {

struct WebRequestState;

// Runs the engine's web requests on curl's multi interface, pumped once per frame at frame start
// (never blocking), so a routine waiting on a request sees it done in that frame's routine pass.
// Picture bodies are decoded on threads of their own (PictureWorker) under the net.* picture limits,
// and handed over at most one per frame, on a frame after their body arrived. Requests go on across scene
// loads; those still running when the system goes (engine destruction) are cancelled: each is done
// with an error text.
class NetworkSystem final : public EngineSystem {
 public:
  NetworkSystem();
  ~NetworkSystem() override;
  NetworkSystem(const NetworkSystem&) = delete;
  NetworkSystem& operator=(const NetworkSystem&) = delete;

  // Finds the engine's network system or adds it.
  static NetworkSystem& Of(Engine& engine);

  // Takes a request; it starts (or, for asset: and refused addresses, completes) at the next pump,
  // with the limits of the settings current now.
  void Submit(const std::shared_ptr<WebRequestState>& request);
  // Requests submitted and not yet done.
  std::size_t pendingCount() const;

  void BeginFrame() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace platform
