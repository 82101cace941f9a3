#pragma once

// A real HTTP server on 127.0.0.1 for the network tests, on its own threads, and helpers that step
// the engine's frames while a request runs.

#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Settings.h"

namespace net_test {

class TestServer {
 public:
  // Routes are added by the caller through routes() before Start().
  TestServer() = default;
  ~TestServer() {
    ReleaseHangingHandlers();
    server.stop();
    if (thread.joinable()) thread.join();
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  httplib::Server& routes() { return server; }
  void Start() {
    // Bound and listening once this returns; connections queue until the thread accepts them.
    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return;  // the requests then fail to connect, and the test says so
    thread = std::thread([this] { server.listen_after_bind(); });
    WaitUntilRunning(server);
  }
  // httplib's stop() does nothing before the accepting thread has started, which would then accept
  // forever: the test waits for it (a few microseconds, never a sleep).
  static void WaitUntilRunning(const httplib::Server& server) {
    while (!server.is_running()) std::this_thread::yield();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  // A handler that holds its connection without answering until the server goes (or 20 s pass).
  void HangUntilReleased() {
    std::unique_lock<std::mutex> lock(hangMutex);
    hangReleased.wait_for(lock, std::chrono::seconds(20), [this] { return isReleased; });
  }
  void ReleaseHangingHandlers() {
    {
      std::lock_guard<std::mutex> lock(hangMutex);
      isReleased = true;
    }
    hangReleased.notify_all();
  }

 private:
  httplib::Server server;
  std::thread thread;
  int port = -1;
  std::mutex hangMutex;
  std::condition_variable hangReleased;
  bool isReleased = false;
};

// A port on 127.0.0.1 that refuses connections: bound, never listening, held while this lives.
class RefusingPort {
 public:
  RefusingPort() {
    socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (socketFd >= 0 && ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port = ntohs(address.sin_port);
    }
  }
  ~RefusingPort() {
    if (socketFd >= 0) ::close(socketFd);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  int port = 0;

 private:
  int socketFd = -1;
};

// Settings with some net.* keys changed, put back at scope exit.
class ScopedNetSettings {
 public:
  explicit ScopedNetSettings(std::initializer_list<std::pair<std::string, std::string>> changes)
      : saved(platform::Settings::Current()) {
    platform::Settings changed = saved;
    for (const auto& [key, value] : changes) changed.Override(key, value, "test");
    platform::Settings::SetCurrent(changed);
    // Requests to 127.0.0.1 never go through a proxy the environment may name.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  }
  ~ScopedNetSettings() { platform::Settings::SetCurrent(saved); }
  ScopedNetSettings(const ScopedNetSettings&) = delete;
  ScopedNetSettings& operator=(const ScopedNetSettings&) = delete;

 private:
  platform::Settings saved;
};

// Steps frames until the request is done: the frames it took, or -1 when maxFrames were not enough.
// The frames are simulated; a real timeout elapses while they run, without sleeping.
inline int StepUntilDone(platform::Engine& engine, const platform::WebRequest& request, int maxFrames = 20'000'000) {
  for (int frame = 1; frame <= maxFrames; ++frame) {
    engine.Step(1.0 / 60.0);
    if (request.isDone()) return frame;
  }
  return -1;
}

}  // namespace net_test
