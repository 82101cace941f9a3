/*
 * Makes the state that a handle and the NetworkSystem share, submits it, and answers the handle's
 * questions by reading it. Nothing here moves a request forward; that happens in the system's
 * frame pump.
 */
#include "platform/net/WebRequest.h"

#include "platform/core/Engine.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/WebRequestState.h"

namespace platform {
namespace {

// Gives empty handles a real, finished state, so the accessors need no null check. They share this
// one object.
const std::shared_ptr<WebRequestState>& NoRequest() {
  static const auto state = [] {
    auto empty = std::make_shared<WebRequestState>();
    empty->isDone = true;
    empty->error = "no request";
    return empty;
  }();
  return state;
}

}  // namespace

WebRequest::WebRequest() : state(NoRequest()) {}

WebRequest WebRequest::Get(const std::string& url) { return Start(url, false); }

WebRequest WebRequest::GetPicture(const std::string& url) { return Start(url, true); }

WebRequest WebRequest::Start(const std::string& url, bool isPicture) {
  auto state = std::make_shared<WebRequestState>();
  state->url = url;
  state->isPicture = isPicture;
  // With no engine to pump it, the request is returned already done, so a wait on it ends.
  if (!Engine::HasCurrent()) {
    state->isDone = true;
    state->error = "no engine runs requests";
    return WebRequest(std::move(state));
  }
  // Submitted before the return moves the pointer away and leaves it null.
  NetworkSystem::Of(Engine::Current()).Submit(state);
  return WebRequest(std::move(state));
}

bool WebRequest::isDone() const { return state->isDone; }
const std::string& WebRequest::error() const { return state->error; }
const std::string& WebRequest::url() const { return state->url; }
long WebRequest::statusCode() const { return state->statusCode; }
const std::string& WebRequest::text() const { return state->body; }
const TexturePtr& WebRequest::texture() const { return state->texture; }

// A view into the body, not a copy: data still arriving may reallocate it, so take it once the
// request is done.
std::span<const std::uint8_t> WebRequest::bytes() const {
  return {reinterpret_cast<const std::uint8_t*>(state->body.data()), state->body.size()};
}

WaitUntil WaitForRequest(const WebRequest& request) {
  std::shared_ptr<const WebRequestState> watched = request.state;
  return WaitUntil([watched] { return watched->isDone; });
}

}  // namespace platform
