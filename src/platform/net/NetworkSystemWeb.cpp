// The browser build's network: the same requests, limits and error texts as the desktop's curl
// transport, on the browser's fetch() (web/net.js). The browser does TLS, follows redirects (its own
// limit of 20, only to http and https) and enforces CORS; the connect and total time share the one
// total timeout. The body cap is enforced while the body streams in, and a request is really stopped
// when it is cancelled. Requests run on the page's main thread between frames; BeginFrame polls
// each once, so a request is done in a frame's routine pass as on the desktop.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/NetLimits.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/WebRequestState.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/PictureWorker.h"
#include "platform/storage/FileChecks.h"
#include "platform/storage/Resources.h"

// JavaScript bodies, kept as written.
// clang-format off
// NOLINTBEGIN
EM_JS(int, zb_net_start, (const char* url, int timeoutMs, double maxBytes),
      { return zbNet.start(UTF8ToString(url), timeoutMs, maxBytes); });
EM_JS(int, zb_net_state, (int id), { return zbNet.state(id); });
EM_JS(int, zb_net_status, (int id), { return zbNet.get(id).status; });
EM_JS(int, zb_net_is_over_cap, (int id), { return zbNet.get(id).isOverCap ? 1 : 0; });
EM_JS(double, zb_net_body_size, (int id), { return zbNet.get(id).size; });
EM_JS(void, zb_net_take_body, (int id, char* into), { zbNet.takeBody(id, into); });
EM_JS(int, zb_net_error_length, (int id), { return lengthBytesUTF8(zbNet.get(id).error); });
EM_JS(void, zb_net_error, (int id, char* into, int size), { stringToUTF8(zbNet.get(id).error, into, size); });
EM_JS(void, zb_net_release, (int id), { zbNet.release(id); });
// NOLINTEND
// clang-format on

namespace platform {
namespace {

constexpr std::string_view kAssetScheme = "asset:";

std::string SizeText(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }

bool HasWebScheme(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

}  // namespace

struct NetworkSystem::Impl {
  struct Transfer {
    std::shared_ptr<WebRequestState> request;
    NetLimits limits;
    int id = 0;  // the page's request, 0 when none
  };

  std::vector<std::unique_ptr<Transfer>> queued;
  std::vector<std::unique_ptr<Transfer>> running;
  PictureWorker pictures;
  std::unordered_map<PictureWorker::Ticket, std::unique_ptr<Transfer>> decoding;  // picture bodies received

  ~Impl() {
    for (auto& transfer : running) {
      Release(*transfer);
      Finish(*transfer, "cancelled: the game closed before the request finished");
    }
    for (auto& transfer : queued) Finish(*transfer, "cancelled: the game closed before the request started");
    for (auto& [ticket, transfer] : decoding) {
      Finish(*transfer, "cancelled: the game closed before the picture was decoded");
    }
  }

  static void Finish(Transfer& transfer, std::string error) {
    transfer.request->error = std::move(error);
    transfer.request->isDone = true;
  }

  // Stops the page's request if it still runs, and forgets it.
  static void Release(Transfer& transfer) {
    if (transfer.id == 0) return;
    zb_net_release(transfer.id);
    transfer.id = 0;
  }

  void Complete(std::unique_ptr<Transfer> transfer, std::string error) {
    if (error.empty() && transfer->request->isPicture) {
      const NetLimits& limits = transfer->limits;
      const PictureWorker::Ticket ticket =
          pictures.Submit(std::exchange(transfer->request->body, std::string()),
                          PictureLimits{limits.maxPictureSide, limits.maxPicturePixels},
                          std::chrono::milliseconds(limits.pictureDeadlineMs));
      decoding.emplace(ticket, std::move(transfer));
      return;
    }
    Finish(*transfer, std::move(error));
  }

  // What the page's finished request left: its status, body and error text.
  static std::string Collect(Transfer& transfer) {
    const int id = transfer.id;
    transfer.request->statusCode = zb_net_status(id);
    if (zb_net_is_over_cap(id) != 0) {
      return "the body is larger than the limit of " + SizeText(transfer.limits.maxBodyBytes);
    }
    std::string error(static_cast<std::size_t>(zb_net_error_length(id)), '\0');
    if (!error.empty()) {
      zb_net_error(id, error.data(), static_cast<int>(error.size()) + 1);
      return error;
    }
    std::string& body = transfer.request->body;
    body.resize(static_cast<std::size_t>(zb_net_body_size(id)));
    if (!body.empty()) zb_net_take_body(id, body.data());
    return "";
  }

  void StartAsset(std::unique_ptr<Transfer> transfer) {
    const std::string path = transfer->request->url.substr(kAssetScheme.size());
    if (!Resources::IsSafeRelativePath(path)) {
      Finish(*transfer, "asset address '" + path + "' is not a path inside assets/");
      return;
    }
    FileRead read = ReadRegularFile(Resources::Root() + path, transfer->limits.maxBodyBytes, Links::Refuse);
    if (!read.ok()) {
      Finish(*transfer, "asset '" + path + "' " + (read.isMissing ? std::string("does not exist") : read.problem));
      return;
    }
    transfer->request->body = std::move(read.text);
    Complete(std::move(transfer), "");
  }

  void Start(std::unique_ptr<Transfer> transfer) {
    const std::string& url = transfer->request->url;
    if (url.empty()) {
      Finish(*transfer, "no address given");
      return;
    }
    if (url.compare(0, kAssetScheme.size(), kAssetScheme) == 0) {
      StartAsset(std::move(transfer));
      return;
    }
    if (!HasWebScheme(url)) {
      Finish(*transfer, "request not made: only http and https addresses are fetched");
      return;
    }
    transfer->id =
        zb_net_start(url.c_str(), transfer->limits.totalTimeoutMs, static_cast<double>(transfer->limits.maxBodyBytes));
    running.push_back(std::move(transfer));
  }

  void CollectEnded() {
    for (auto it = running.begin(); it != running.end();) {
      if (zb_net_state((*it)->id) == 0) {
        ++it;
        continue;
      }
      std::unique_ptr<Transfer> ended = std::move(*it);
      it = running.erase(it);
      std::string error = Collect(*ended);
      Release(*ended);
      Complete(std::move(ended), std::move(error));
    }
  }

  // At most one a frame, as on the desktop.
  void HandOverOnePicture() {
    std::optional<PictureWorker::Result> result = pictures.TakeFinished();
    if (!result) return;
    const auto found = decoding.find(result->ticket);
    if (found == decoding.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    decoding.erase(found);
    WebRequestState& request = *transfer->request;
    if (result->pixels) {
      request.texture = result->pixels->TakeTexture(request.url);
      if (!request.texture) result->problem = "picture could not be converted to the texture format";
    }
    Finish(*transfer, request.texture ? std::string() : result->problem);
  }
};

NetworkSystem::NetworkSystem() : impl(std::make_unique<Impl>()) {}

NetworkSystem::~NetworkSystem() = default;

NetworkSystem& NetworkSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<NetworkSystem>()) {
    return *system;
  }
  return engine.AddSystem(std::make_unique<NetworkSystem>());
}

void NetworkSystem::Submit(const std::shared_ptr<WebRequestState>& request) {
  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->request = request;
  transfer->limits = NetLimits::Current();
  impl->queued.push_back(std::move(transfer));
}

std::size_t NetworkSystem::pendingCount() const {
  return impl->queued.size() + impl->running.size() + impl->decoding.size();
}

void NetworkSystem::BeginFrame() {
  // First, so a picture whose body arrives below is done on a later frame at the earliest.
  impl->HandOverOnePicture();
  std::vector<std::unique_ptr<Impl::Transfer>> starting = std::move(impl->queued);
  impl->queued.clear();
  for (auto& transfer : starting) {
    impl->Start(std::move(transfer));
  }
  impl->CollectEnded();
}

}  // namespace platform
