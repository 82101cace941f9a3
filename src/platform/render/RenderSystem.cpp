/*
 * Decides for each Render call whether a new picture is needed, and if so builds it and shows it
 * through the backend. DrawFrame runs BuildFrame, which walks the cameras in draw order and lets
 * DrawCamera cull, sort and draw the renderers into the shared context; the backend then draws and
 * presents that context. When unchanged frames may be skipped, change counters and a hash of the
 * drawing state decide, and a verifying mode rebuilds skipped frames to compare them with the last
 * one drawn. Until a screen is opened, the calls that need one do nothing or return an empty
 * value.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraPick.h"
#include "platform/render/DrawStateHash.h"
#include "platform/render/FontCache.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkyPainter.h"

namespace platform {

RenderSystem::RenderSystem(Engine& owner) : engine(owner) {}

RenderSystem::~RenderSystem() {
  // Fonts first: their atlases are textures that may still be uploaded to the renderer.
  fontCache.reset();
  backend.reset();
}

// Creates the system on first use and finds the same one afterwards, so callers need not register
// it.
RenderSystem& RenderSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<RenderSystem>()) {
    return *system;
  }
  return engine.AddSystem(std::make_unique<RenderSystem>(engine));
}

// Unlike Of, this does not create the system. With no system or no open screen it gives the
// default size, so the result is positive and can be divided by.
glm::vec2 RenderSystem::ScreenSizeOf(const Engine& engine) {
  if (auto* system = engine.GetSystem<RenderSystem>()) {
    glm::ivec2 size = system->screenSize();
    if (size.x > 0 && size.y > 0) {
      return glm::vec2(size);
    }
  }
  return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

bool RenderSystem::OpenHeadless(int width, int height) {
  backend = RenderBackend::CreateHeadless(width, height);
  return backend != nullptr;
}

bool RenderSystem::OpenWindow(const std::string& title, int width, int height, bool vsync, WindowRenderer renderer) {
  backend = RenderBackend::CreateWindowed(title, width, height, vsync, renderer);
  if (backend) {
    // The wish may have been set before the window existed, so it is remembered here and handed to
    // each new window.
    backend->SetKeepLastFrame(isKeepingLastFrame);
  }
  return backend != nullptr;
}

void RenderSystem::Close() { backend.reset(); }

glm::ivec2 RenderSystem::screenSize() const { return backend ? backend->OutputSize() : glm::ivec2(0); }

bool RenderSystem::ResizeHeadless(int width, int height) { return backend && backend->Resize(width, height); }

void RenderSystem::ToggleFullscreen() {
  if (backend) {
    backend->ToggleFullscreen();
  }
}

std::uint32_t RenderSystem::windowId() const { return backend ? backend->windowId() : 0; }

void RenderSystem::SetKeepLastFrame(bool keep) {
  isKeepingLastFrame = keep;
  if (backend) {
    backend->SetKeepLastFrame(keep);
  }
}

bool RenderSystem::Screenshot(const std::string& path) const {
  if (!backend) {
    Log::Error("screenshot '" + path + "': no screen is open");
    return false;
  }
  return backend->SavePng(path);
}

std::uint32_t RenderSystem::ReadPixel(int x, int y) const { return backend ? backend->ReadPixel(x, y) : 0; }

FontCache& RenderSystem::fonts() {
  if (!fontCache) {
    fontCache = std::make_unique<FontCache>();
  }
  return *fontCache;
}

void RenderSystem::Render(double /*interpolation*/) {
  hasDrawnLastRender = false;
  // In this mode nothing is drawn until a quit is requested. DrawFrame checks for a backend
  // itself, so this path need not.
  const bool isQuitFrame = frameDrawing == FrameDrawing::QuitFrame && engine.isQuitRequested();
  if (isQuitFrame) {
    DrawFrame();
    return;
  }
  if (frameDrawing != FrameDrawing::EveryFrame || !backend) {
    return;
  }
  if (!isSkippingUnchanged) {
    DrawFrame();
    return;
  }
  // While anything moves the transforms' counters run every frame: draw without hashing the
  // rest. Once they stand still for a frame, the full state decides.
  const std::uint64_t transformChanges = Transform::anyChangeCount();
  const std::uint64_t hierarchyChanges = GameObject::HierarchyChangeCount();
  const bool isMoving = transformChanges != seenTransformChanges || hierarchyChanges != seenHierarchyChanges;
  seenTransformChanges = transformChanges;
  seenHierarchyChanges = hierarchyChanges;
  // A moving frame is drawn without a hash, so the old one no longer describes the screen and is
  // dropped. After movement stops, the first still frame is drawn and its hash kept, and the
  // second can be skipped.
  if (isMoving) {
    DrawFrame();
    hasStateHash = false;
    return;
  }
  const std::uint64_t hash = HashDrawState();
  if (hasStateHash && hash == stateHash) {
    ++skippedFrames;
    // Builds the frame without drawing or presenting it. A difference means that something visible
    // changed without changing the hash.
    if (isVerifyingSkips) {
      BuildFrame();
      if (DiffersFromLastDrawn()) {
        ++missedRedraws;
        Log::Error("render: a skipped frame differs from the last drawn one");
      }
    }
    return;
  }
  DrawFrame();
  // This hash was taken before drawing, so hashed state that drawing itself changes shows up as a
  // difference next time.
  stateHash = hash;
  hasStateHash = true;
}

// Everything that can alter the picture has to go in here or be covered by a counter; otherwise a
// change to it leaves the old picture on screen. Needs an open backend.
std::uint64_t RenderSystem::HashDrawState() {
  DrawStateHash hash;
  hash.Add(Transform::anyChangeCount());
  hash.Add(GameObject::HierarchyChangeCount());
  hash.Add(backend->OutputSize());
  hash.Add(RenderSettings::skybox.look);
  for (auto& camera : engine.FindObjectsOfType<Camera>()) {
    // The object's address goes in too, so swapping one camera for another with equal settings
    // still counts as a change.
    hash.Add(camera.Get());
    hash.Add(camera->enabled());
    hash.Add(camera->orthographic);
    hash.Add(camera->orthographicSize);
    hash.Add(camera->fieldOfView);
    hash.Add(camera->nearClip);
    hash.Add(camera->farClip);
    hash.Add(camera->depth);
    hash.Add(camera->cullingMask);
    hash.Add(camera->clearFlags);
    hash.Add(camera->backgroundColor);
    hash.Add(camera->rect);
  }
  for (auto& renderer : engine.FindObjectsOfType<Renderer>()) {
    renderer->HashDrawState(hash);
  }
  if (overlayLayer != nullptr) {
    overlayLayer->HashDrawState(hash);
  }
  return hash.value;
}

bool RenderSystem::DiffersFromLastDrawn() const {
  const auto& vertices = context.vertices();
  const auto& batches = context.batches();
  // Equal sizes are settled first, so the loops below can index both lists with one counter.
  if (vertices.size() != lastVertices.size() || batches.size() != lastBatches.size()) {
    return true;
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const ScreenVertex& a = vertices[i];
    const ScreenVertex& b = lastVertices[i];
    if (a.x != b.x || a.y != b.y || a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a || a.u != b.u || a.v != b.v) {
      return true;
    }
  }
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const DrawBatch& a = batches[i];
    const DrawBatch& b = lastBatches[i];
    // The same texture pointer can hold new content, so its stamp is compared with the one saved
    // when the frame was drawn.
    const std::uint64_t stamp = a.texture != nullptr ? a.texture->drawStamp() : 0;
    if (a.texture != b.texture || stamp != lastTextureStamps[i] || a.first != b.first || a.count != b.count ||
        a.isBlended != b.isBlended || a.clip != b.clip) {
      return true;
    }
  }
  return false;
}

// The sky is static and would otherwise carry over into the next scene.
void RenderSystem::SceneUnloading() { RenderSettings::skybox = SkyMaterial{}; }

void RenderSystem::DrawFrame() {
  if (!backend) {
    return;
  }
  BuildFrame();
  triangleCount = context.triangleCount();
  batchCount = context.batches().size();
  backend->Draw(context);
  backend->Present();
  ++drawnFrames;
  hasDrawnLastRender = true;
  // Copies the whole frame, so it is done only while verifying. The stamps are stored in batch
  // order because DiffersFromLastDrawn looks them up by batch index.
  if (isVerifyingSkips) {
    lastVertices = context.vertices();
    lastBatches = context.batches();
    lastTextureStamps.clear();
    for (const DrawBatch& batch : lastBatches) {
      lastTextureStamps.push_back(batch.texture != nullptr ? batch.texture->drawStamp() : 0);
    }
  }
}

// Fills the context and leaves the backend's picture alone, which is why the check of skipped
// frames can use it too.
void RenderSystem::BuildFrame() {
  fonts().TrimBetweenFrames();
  glm::ivec2 size = backend->OutputSize();
  context.BeginFrame(size, &fonts());

  const std::vector<Camera*> cameras = CameraPick::InDrawOrder(engine);
  if (!cameras.empty()) {
    const Camera& first = *cameras.front();
    // The rectangle is in fractions of the screen: (0, 0, 1, 1) covers it, (0, 0, 0.5, 1) does
    // not. Only the first camera counts, and a clear colour with alpha below 1 would let the last
    // picture show through, so the backend must still clear.
    bool isFull = first.rect.x <= 0.0f && first.rect.y <= 0.0f && first.rect.x + first.rect.z >= 1.0f &&
                  first.rect.y + first.rect.w >= 1.0f;
    bool isOpaqueClear = first.clearFlags == CameraClearFlags::Sky ||
                         (first.clearFlags == CameraClearFlags::SolidColor && first.backgroundColor.a >= 1.0f);
    context.SetScreenCovered(isFull && isOpaqueClear);
  }
  std::vector<Renderer*> renderers;
  for (auto& renderer : engine.FindObjectsOfType<Renderer>()) {
    if (renderer->enabled()) {
      renderers.push_back(renderer.Get());
    }
  }
  for (Camera* camera : cameras) {
    DrawCamera(*camera, renderers);
    if (overlayLayer != nullptr) {
      overlayLayer->DrawForCamera(context, *camera);
    }
  }
  // Comes after every camera, so the overlay lies on top, and it is drawn even when there is no
  // camera.
  if (overlayLayer != nullptr) {
    context.BeginScreen();
    overlayLayer->DrawOverlay(context);
  }
}

void RenderSystem::DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers) {
  context.BeginCamera(camera);
  glm::vec4 viewport = context.viewport();
  if (viewport.z <= 0.0f || viewport.w <= 0.0f) {
    return;
  }
  switch (camera.clearFlags) {
    case CameraClearFlags::Sky:
      SkyPainter::Paint(context, RenderSettings::skybox.look, viewport);
      // Painting the sky may leave the context in another pass or with another tint, so the camera
      // is set up again before any renderer uses it. The solid colour needs no such step, as
      // AddScreenRect restores the pass.
      context.BeginCamera(camera);
      break;
    case CameraClearFlags::SolidColor:
      context.AddScreenRect(viewport, camera.backgroundColor, camera.backgroundColor);
      break;
    case CameraClearFlags::Depth:
    case CameraClearFlags::Nothing: break;
  }

  struct Entry {
    Renderer* renderer;
    float depth;
    std::size_t order;
    glm::mat4 localToWorld;
  };
  std::vector<Entry> visible;
  visible.reserve(renderers.size());
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    Renderer* renderer = renderers[i];
    if ((camera.cullingMask & LayerBit(renderer->gameObject().layer())) == 0) {
      continue;
    }
    glm::vec3 lo, hi;
    if (!renderer->LocalBounds(lo, hi)) {
      continue;
    }
    glm::mat4 localToWorld = renderer->isInWorldSpace() ? glm::mat4(1.0f) : renderer->transform().LocalToWorldMatrix();
    // IsVisible tests against the current transform, so it has to be set first.
    context.SetTransform(localToWorld);
    if (!context.IsVisible(lo, hi)) {
      continue;
    }
    // World-space geometry has no useful object position, so the middle of its box stands for its
    // depth; otherwise the object's own origin does.
    glm::vec3 origin = renderer->isInWorldSpace() ? (lo + hi) * 0.5f : glm::vec3(localToWorld[3]);
    visible.push_back({renderer, context.ViewDepth(origin), i, localToWorld});
  }
  // The vertices carry no depth, so later drawing covers earlier. Sorting order wins over
  // distance: order 0 at depths 2 and 9 and order 1 at depth 20 draw as 9, 2, 20. The list index
  // settles ties, because std::sort may reorder equal entries and they would flicker.
  std::sort(visible.begin(), visible.end(), [](const Entry& a, const Entry& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    }
    if (a.depth != b.depth) {
      return a.depth > b.depth;  // far first
    }
    return a.order < b.order;
  });
  for (const Entry& entry : visible) {
    // Each renderer starts with a plain tint and texture transform, so the one before cannot
    // colour or shift it.
    context.SetTransform(entry.localToWorld);
    context.SetTint(Color{});
    context.SetUvTransform({1.0f, 1.0f}, {0.0f, 0.0f});
    entry.renderer->Draw(context);
  }
}

}  // namespace platform
