/*
 * Carries web requests from submission to a finished WebRequestState, pumped once per frame
 * without blocking on the network. Submit queues a transfer; the next BeginFrame starts it, either
 * by reading a file for "asset:" addresses or by adding a curl easy handle to the shared multi
 * handle. Finished transfers are collected in the same pump, and a picture's body goes on to a
 * worker and comes back as a texture on a later frame. Results are written into the shared request
 * state, with isDone set last.
 */
#include "platform/net/NetworkSystem.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/NetLimits.h"
#include "platform/net/WebRequestState.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/PictureWorker.h"
#include "platform/storage/FileChecks.h"
#include "platform/storage/Resources.h"

namespace platform {
namespace {

constexpr std::string_view kAssetScheme = "asset:";

// The static initialiser runs once per process, so curl is started a single time; a failure is
// logged once and remembered, not retried.
bool EnsureCurl() {
  static const bool isReady = [] {
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
      Log::Error(std::string("network: curl could not start: ") + curl_easy_strerror(code));
    }
    return code == CURLE_OK;
  }();
  return isReady;
}

std::string SizeText(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }

}  // namespace

// A transfer is owned by one list at a time: queued, then running for http requests, then decoding
// for pictures. Leaving the last of them goes through Finish.
struct NetworkSystem::Impl {
  // Kept behind a unique_ptr so its address stays put while it moves between lists: curl holds raw
  // pointers to the Transfer and to errorText until the easy handle is cleaned up.
  struct Transfer {
    std::shared_ptr<WebRequestState> request;
    // Copied at Submit, so a later change of settings does not touch a request already under way.
    NetLimits limits;
    CURL* easy = nullptr;
    // OnBody can only tell curl "stop", which comes back as a plain write error; these two flags
    // keep the real reason for Collect.
    bool isOverCap = false;
    bool isOutOfMemory = false;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  // Null when curl could not start. Asset requests work without it; other addresses are finished
  // with an error.
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> queued;                                  // start at the next pump
  std::vector<std::unique_ptr<Transfer>> running;                                 // on the multi handle
  PictureWorker pictures;                                                         // decodes off the frame loop
  std::unordered_map<PictureWorker::Ticket, std::unique_ptr<Transfer>> decoding;  // picture bodies received

  // Finishes whatever is still pending, so whoever shares a request state sees it done with an
  // error instead of waiting forever. Running easy handles must leave the multi handle before it
  // is cleaned up, hence the order.
  ~Impl() {
    for (auto& transfer : running) {
      Release(*transfer);
      Finish(*transfer, "cancelled: the game closed before the request finished");
    }
    for (auto& transfer : queued) Finish(*transfer, "cancelled: the game closed before the request started");
    for (auto& [ticket, transfer] : decoding) {
      Finish(*transfer, "cancelled: the game closed before the picture was decoded");
    }
    if (multi != nullptr) curl_multi_cleanup(multi);
  }

  // An empty error means success. Body, status and texture must be in place before this call,
  // since isDone tells the reader that they are final.
  static void Finish(Transfer& transfer, std::string error) {
    transfer.request->error = std::move(error);
    transfer.request->isDone = true;
  }

  // The easy handle must leave the multi handle before its cleanup. Only for transfers that were
  // added to it; does nothing once easy is null.
  void Release(Transfer& transfer) {
    if (transfer.easy == nullptr) return;
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }

  // Done, or handed to the decoder when it is a picture that arrived whole.
  void Complete(std::unique_ptr<Transfer> transfer, std::string error) {
    if (error.empty() && transfer->request->isPicture) {
      const NetLimits& limits = transfer->limits;
      // Moved, not copied: the decode's thread owns its bytes, and a picture's body is wanted only
      // as the picture.
      const PictureWorker::Ticket ticket =
          pictures.Submit(std::exchange(transfer->request->body, std::string()),
                          PictureLimits{limits.maxPictureSide, limits.maxPicturePixels},
                          std::chrono::milliseconds(limits.pictureDeadlineMs));
      // The decode may already be over by now, but results are taken only in HandOverOnePicture,
      // so the ticket is in the map before anyone looks it up.
      decoding.emplace(ticket, std::move(transfer));
      return;
    }
    Finish(*transfer, std::move(error));
  }

  // curl's write callback, called for each piece of the body as it arrives. The cap test subtracts
  // instead of adding, so it cannot overflow, and body stays at or under the cap because each
  // append passed the test. With a cap of 8388608 and 8388600 bytes held, a piece of 8 is taken
  // and one of 9 aborts.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string& body = transfer->request->body;
    // Checked here as well as by CURLOPT_MAXFILESIZE: a chunked body declares no length.
    if (bytes > transfer->limits.maxBodyBytes - body.size()) {
      transfer->isOverCap = true;
      return 0;  // a short count aborts the transfer
    }
    // An exception must not travel through curl's C code, so it is turned into a flag and a short
    // count.
    try {
      body.append(data, bytes);
    } catch (const std::bad_alloc&) {
      transfer->isOutOfMemory = true;
      return 0;
    }
    return bytes;
  }

  // Reads the file in one go during the pump: "asset:a/b.png" becomes the path "a/b.png" below
  // Resources::Root(). The body cap applies as for downloads, and a plain file is done within the
  // same frame, while a picture still goes through the decoder.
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

  // The first option curl refused, or "" when all were taken.
  std::string Configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const NetLimits& limits = transfer.limits;
    std::string refused;
    // Keeps the first refusal only; later options are still tried, but their errors do not replace
    // it.
    const auto set = [&refused](const char* what, CURLcode code) {
      if (code != CURLE_OK && refused.empty()) refused = std::string(what) + ": " + curl_easy_strerror(code);
    };
    set("address", curl_easy_setopt(easy, CURLOPT_URL, transfer.request->url.c_str()));
    set("error buffer", curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText));
    set("writer", curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody));
    set("writer", curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer));
    set("signals", curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set("protocols", curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set("redirect protocols", curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set("redirects", curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
    set("redirects", curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects)));
    set("connect timeout",
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutMs)));
    set("timeout", curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutMs)));
    set("body cap", curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes)));
    set("status errors", curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L));
    set("TLS", curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
    set("TLS", curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
    // At quit a lookup still running is left behind instead of waited for.
    set("quick exit", curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L));
    set("user agent", curl_easy_setopt(easy, CURLOPT_USERAGENT, "ZarnicBike/" ZB_VERSION));
    return refused;
  }

  // Takes ownership. A transfer that cannot start is finished here with its reason, so no request
  // is dropped silently.
  void Start(std::unique_ptr<Transfer> transfer) {
    const std::string& url = transfer->request->url;
    if (url.empty()) {
      Finish(*transfer, "no address given");
      return;
    }
    // Tested before the multi handle, so assets load even when curl is unavailable. An address
    // shorter than the scheme simply does not match.
    if (url.compare(0, kAssetScheme.size(), kAssetScheme) == 0) {
      StartAsset(std::move(transfer));
      return;
    }
    if (multi == nullptr) {
      Finish(*transfer, "the network could not start");
      return;
    }
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
      Finish(*transfer, "the network could not make a request");
      return;
    }
    // The handle has not joined the multi handle yet, so it is cleaned up directly and not through
    // Release; the same holds when adding it fails below.
    if (std::string refused = Configure(*transfer); !refused.empty()) {
      curl_easy_cleanup(transfer->easy);
      transfer->easy = nullptr;
      Finish(*transfer, "request not made, curl refused its " + refused);
      return;
    }
    if (const CURLMcode code = curl_multi_add_handle(multi, transfer->easy); code != CURLM_OK) {
      curl_easy_cleanup(transfer->easy);
      transfer->easy = nullptr;
      Finish(*transfer, std::string("request not started: ") + curl_multi_strerror(code));
      return;
    }
    running.push_back(std::move(transfer));
  }

  // Takes finished transfers off the multi handle and turns curl's result into an error text. HTTP
  // statuses of 400 and above arrive as curl errors because of CURLOPT_FAILONERROR, with
  // statusCode still filled in.
  void Collect() {
    int messagesLeft = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &messagesLeft)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto found = std::find_if(running.begin(), running.end(),
                                      [&](const auto& transfer) { return transfer->easy == message->easy_handle; });
      if (found == running.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(*found);
      running.erase(found);
      // Copied now, because curl's message is no longer valid once Release has removed the handle.
      // The status likewise has to be read while the handle exists.
      const CURLcode code = message->data.result;
      long status = 0;
      curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
      transfer->request->statusCode = status;
      Release(*transfer);
      std::string error;
      // A declared length over the cap gives CURLE_FILESIZE_EXCEEDED; a body that outgrows it
      // while arriving gives a write error with isOverCap set.
      if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && transfer->isOverCap)) {
        error = "the body is larger than the limit of " + SizeText(transfer->limits.maxBodyBytes);
      } else if (code == CURLE_WRITE_ERROR && transfer->isOutOfMemory) {
        error = "out of memory while receiving the body";
      } else if (code != CURLE_OK) {
        // The buffer holds curl's detailed message but can stay empty, in which case the general
        // text for the code is used.
        error = transfer->errorText[0] != '\0' ? std::string(transfer->errorText) : curl_easy_strerror(code);
      }
      Complete(std::move(transfer), std::move(error));
    }
  }

  // At most one a frame: making the texture is the only part of a picture the frame pays for.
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
      // The decode worked but the texture did not, so a problem has to be filled in here for
      // Finish to report.
      if (!request.texture) result->problem = "picture could not be converted to the texture format";
    }
    Finish(*transfer, request.texture ? std::string() : result->problem);
  }
};

// A curl failure is not fatal: multi stays null and Start reports it for each request that needs
// the network.
NetworkSystem::NetworkSystem() : impl(std::make_unique<Impl>()) {
  if (EnsureCurl()) {
    impl->multi = curl_multi_init();
    if (impl->multi == nullptr) Log::Error("network: curl's multi handle could not be made");
  }
}

// Defined here, where Impl is a complete type, as destroying the unique_ptr requires.
NetworkSystem::~NetworkSystem() = default;

NetworkSystem& NetworkSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<NetworkSystem>()) {
    return *system;
  }
  return engine.AddSystem(std::make_unique<NetworkSystem>());
}

// Nothing is sent yet; the transfer starts in the next BeginFrame, under the limits in force now.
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
  // Requests submitted during this pump (none today) would wait for the next one.
  std::vector<std::unique_ptr<Impl::Transfer>> starting = std::move(impl->queued);
  impl->queued.clear();
  for (auto& transfer : starting) {
    impl->Start(std::move(transfer));
  }
  // Transfers are added to running only when multi exists, so this test also keeps a null handle
  // away from curl.
  if (!impl->running.empty()) {
    int stillRunning = 0;
    // An error here is only logged; Collect still runs and picks up transfers that did finish.
    if (const CURLMcode code = curl_multi_perform(impl->multi, &stillRunning); code != CURLM_OK) {
      Log::Error(std::string("network: ") + curl_multi_strerror(code));
    }
    impl->Collect();
  }
}

}  // namespace platform
