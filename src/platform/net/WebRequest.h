#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/render/Texture.h"
#include "platform/time/Routine.h"

namespace platform {

struct WebRequestState;

// A GET of an http(s) address, or of "asset:path" (a file under assets/), run by the engine's
// NetworkSystem without blocking a frame. It completes on a later frame, successfully or with an
// error text (status >= 400, timeouts, caps and refused addresses included); a request still running
// when the engine goes is cancelled with an error. Copies share one request; a handle may outlive the
// engine.
//
//   WebRequest www = WebRequest::Get(XMLLink);
//   co_await WaitForRequest(www);  // then www.error().empty() means www.text() is the document
class WebRequest {
 public:
  // An empty handle: done, with the error "no request".
  WebRequest();

  // Starts a fetch on the current engine; the body is kept as it arrives (text or binary alike).
  static WebRequest Get(const std::string& url);
  // As Get, then the body is decoded as a PNG or JPEG into texture() before the request is done.
  static WebRequest GetPicture(const std::string& url);

  bool isDone() const;
  // "" while running and after success; why it failed otherwise.
  const std::string& error() const;
  bool hasSucceeded() const { return isDone() && error().empty(); }
  const std::string& url() const;
  // The HTTP status of the last response (0 for asset: and when no response came).
  long statusCode() const;
  // The body received (up to the cap; what arrived before a failure stays). A picture's body that
  // arrived whole goes to the decoder instead: texture() is what it gave.
  const std::string& text() const;
  std::span<const std::uint8_t> bytes() const;
  // GetPicture: the decoded picture once done without error; nullptr otherwise.
  const TexturePtr& texture() const;

 private:
  explicit WebRequest(std::shared_ptr<WebRequestState> state) : state(std::move(state)) {}
  static WebRequest Start(const std::string& url, bool isPicture);
  friend WaitUntil WaitForRequest(const WebRequest& request);

  std::shared_ptr<WebRequestState> state;
};

// Waits until the request is done, checked once per frame from the next frame on. The wait keeps the
// request alive, so the handle may go out of scope first.
WaitUntil WaitForRequest(const WebRequest& request);

}  // namespace platform
