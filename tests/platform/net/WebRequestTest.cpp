/*
 * Drives WebRequest against a local HTTP or TLS server and against files under an assets folder,
 * stepping an Engine by hand until the requests finish. Handlers run on the server's threads,
 * while the engine, the textures and the checks stay on the test's thread, so whatever a handler
 * serves is prepared before a request can reach it. Limits come from settings overridden for the
 * length of a test, with bodies and pictures sized to land just inside or just outside them.
 * Lifetimes are ordered so that the engine goes before the server it talks to, and the settings
 * are put back last. Failures are recognised by a fragment of the error text, together with the
 * status code where a server is involved.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../render/PngFixture.h"
#include "../storage/TempFolder.h"
#include "NetTestKit.h"
#include "platform/core/Engine.h"
#include "platform/net/NetLimits.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"
#include "platform/storage/Resources.h"

namespace {
using namespace platform;
using net_test::RefusingPort;
using net_test::ScopedNetSettings;
using net_test::StepUntilDone;
using net_test::TestServer;
using testing_support::TempFolder;

// The body routes are sized from this: /big declares 65537 bytes, one too many, while /endless
// declares no length and passes the cap with its fifth 16 KiB chunk, as four make exactly 65536.
constexpr int kBodyCap = 64 * 1024;
constexpr int kPictureCap = 256;
// 16384 pixels, deliberately less than kPictureCap squared, so the two picture limits can be hit
// separately: 256x256 fits the side limit but has 65536 pixels, and 257x1 breaks the side limit
// with only 257 pixels.
constexpr int kPicturePixels = 256 * 64;

// An 8x4 picture, red on the left half and blue on the right, encoded as PNG or JPEG.
std::string EncodedPicture(bool asJpeg, int width = 8, int height = 4) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division: a width of 8 turns red to blue at x = 4, and a width of 257 at x = 128.
      const bool left = x < width / 2;
      rgba.insert(rgba.end(), {std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255), 255});
    }
  }
  const TexturePtr picture = Texture::FromPixels(width, height, rgba);
  TempFolder folder;
  const std::string file = folder.File(asJpeg ? "p.jpg" : "p.png");
  // The two savers report success differently: IMG_SaveJPG returns 0, SavePng returns true.
  const bool saved = asJpeg ? IMG_SaveJPG(picture->surface(), file.c_str(), 95) == 0 : picture->SavePng(file);
  // The file is read back before the local folder is destroyed. A failed save gives an empty
  // string, which then shows up as a failing picture case rather than here.
  return saved ? TempFolder::Read(file) : std::string();
}

// A PNG signature and header claiming 100000 x 100000 pixels, followed by nothing that decodes.
std::string HugePngHeader() {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The length is passed explicitly because the bytes start with a NUL, where the plain C-string
  // constructor would stop and append nothing.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  // Width and height are big-endian 32-bit numbers: 00 01 86 a0 is 65536 + 134 * 256 + 160 =
  // 100000. The other five bytes complete the 13 that the chunk length before IHDR announces.
  bytes += std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\x00\x00\x00", 13);
  bytes += std::string(64, 'x');
  return bytes;
}

// Gives each test a fresh server with its routes, an engine and tight limits. Tests that must
// destroy the engine midway, or need another kind of server, build their own instead.
class WebRequestTest : public ::testing::Test {
 protected:
  WebRequestTest()
      : settings({{"net.connectTimeoutMs", "3000"},
                  {"net.timeoutMs", "8000"},
                  {"net.maxBodyBytes", std::to_string(kBodyCap)},
                  {"net.maxRedirects", "3"},
                  {"net.maxPictureSide", std::to_string(kPictureCap)},
                  {"net.maxPicturePixels", std::to_string(kPicturePixels)}}) {
    // Encoded here: the handlers run on the server's threads, and textures belong to the main thread.
    png = EncodedPicture(false);
    jpeg = EncodedPicture(true);
    // One pixel over the side limit and one pixel high, so the pixel budget cannot be what refuses
    // it.
    widePng = EncodedPicture(false, kPictureCap + 1, 1);
    httplib::Server& routes = server.routes();
    routes.Get("/text", [](const auto&, auto& res) { res.set_content("hello, rider\n", "text/plain"); });
    routes.Get("/binary", [this](const auto&, auto& res) { res.set_content(binary, "application/octet-stream"); });
    routes.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The route's \d+ lets only digits through to stoi.
      res.status = std::stoi(req.matches[1]);
      res.set_content("an error page", "text/html");
    });
    routes.Get("/slow", [](const auto&, httplib::Response& res) {
      // The provider is called again and again with the number of bytes sent so far. Offsets 0 to
      // 40 each send ten bytes after a 30 ms pause, and the sixth call, at 50, ends the body: at
      // least 150 ms for 50 bytes.
      res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= 50) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the server's thread, not the test's
        return sink.write("0123456789", 10);
      });
    });
    routes.Get("/endless", [](const auto&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
        // No total size is announced for a chunked body, so the client can notice the excess only
        // by counting what arrives. Returning false, past 64 MiB or once a write fails, ends the
        // response.
        const std::string chunk(16 * 1024, 'z');
        // Ends by itself long after the client's cap; normally the client hangs up first.
        return offset < (std::size_t{64} << 20) && sink.write(chunk.data(), chunk.size());
      });
    });
    routes.Get("/big", [](const auto&, auto& res) { res.set_content(std::string(kBodyCap + 1, 'b'), "text/plain"); });
    routes.Get("/to-file", [](const auto&, auto& res) { res.set_redirect("file:///etc/passwd"); });
    routes.Get("/to-ftp", [](const auto&, auto& res) { res.set_redirect("ftp://127.0.0.1/secret"); });
    // /chain/n needs exactly n redirects: 3 goes to 2, 1 and 0, which answers. With
    // net.maxRedirects at 3, /chain/3 is the longest chain that arrives and /chain/4 the shortest
    // that fails.
    routes.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) {
        res.set_content("arrived", "text/plain");
      } else {
        res.set_redirect("/chain/" + std::to_string(left - 1));
      }
    });
    routes.Get("/picture.png", [this](const auto&, auto& res) { res.set_content(png, "image/png"); });
    routes.Get("/picture.jpg", [this](const auto&, auto& res) { res.set_content(jpeg, "image/jpeg"); });
    routes.Get("/huge.png", [](const auto&, auto& res) { res.set_content(HugePngHeader(), "image/png"); });
    routes.Get("/wide.png", [this](const auto&, auto& res) { res.set_content(widePng, "image/png"); });
    // 40 bytes hold the 8-byte signature, the 25-byte IHDR chunk and 7 bytes of the next chunk, so
    // the data stops before that chunk's type is complete.
    routes.Get("/cut.png", [this](const auto&, auto& res) { res.set_content(png.substr(0, 40), "image/png"); });
    routes.Get("/malformed.png",
               [](const auto&, auto& res) { res.set_content(png_fixture::MalformedPng(376), "image/png"); });
    routes.Get("/square.png", [](const auto&, auto& res) {
      res.set_content(png_fixture::HeaderOnlyPng(kPictureCap, kPictureCap), "image/png");
    });
    // Occupies a server thread until the client has long given up. The server's destructor
    // releases it before joining, so teardown does not wait out the full 20 s.
    routes.Get("/hang", [this](const auto&, auto& res) {
      server.HangUntilReleased();
      res.set_content("too late", "text/plain");
    });
    server.Start();
    // Every byte value once, NUL included, to show that bodies are not cut or converted as text.
    // Filling it after Start() works because the handler reads it on request, and no test sends
    // one before this constructor ends.
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
  }

  // Members are destroyed in reverse order, and this order relies on it: the engine goes first,
  // then the server joins its threads, then the strings its handlers read, and the settings are
  // restored last. Moving the server above the strings would let a running handler read a
  // destroyed one.
  ScopedNetSettings settings;
  std::string binary;
  std::string png;
  std::string jpeg;
  std::string widePng;
  TestServer server;
  Engine engine;
};

// One row of the table below: what to fetch, how it must end, and a further check on the finished
// request.
struct FetchCase {
  const char* name;
  // Builds the address from the two ports, which the system picks at run time.
  std::function<std::string(const TestServer&, const RefusingPort&)> url;
  bool isPicture;
  const char* errorHas;  // "" for a success
  // The last HTTP status received: 0 when no server ever answered, and 302 when a redirect was
  // refused, since its target was never fetched.
  long status;
  std::function<void(const WebRequest&)> check;
};

// Runs the cases one after another on one engine, so a request that left something behind would
// disturb the next case or the final count.
TEST_F(WebRequestTest, EachFetchEndsWithItsBodyOrAnErrorText) {
  RefusingPort refusing;
  // Keeps only the pointer to the path, which is enough because the paths are string literals.
  const auto at = [](const char* path) {
    return [path](const TestServer& s, const RefusingPort&) { return s.Url(path); };
  };
  const auto none = [](const WebRequest&) {};
  const std::vector<FetchCase> cases = {
      {"text", at("/text"), false, "", 200, [](const WebRequest& r) { EXPECT_EQ(r.text(), "hello, rider\n"); }},
      {"binary", at("/binary"), false, "", 200,
       [this](const WebRequest& r) {
         // A failed ASSERT leaves just this lambda, not the test; it is here to keep the indexing
         // below in range.
         ASSERT_EQ(r.bytes().size(), 256u);
         EXPECT_EQ(r.bytes()[0], 0u);
         EXPECT_EQ(r.bytes()[255], 255u);
         EXPECT_EQ(r.text(), binary);
       }},
      {"not found", at("/status/404"), false, "404", 404, none},
      {"server error", at("/status/500"), false, "500", 500, none},
      {"connection refused", [](const TestServer&, const RefusingPort& p) { return p.Url("/text"); }, false, "connect",
       0, none},
      {"endless chunked body", at("/endless"), false, "larger than the limit", 200,
       [](const WebRequest& r) { EXPECT_LE(r.text().size(), std::size_t{kBodyCap}); }},
      {"declared body over the cap", at("/big"), false, "larger than the limit", 200, none},
      {"redirect to file", at("/to-file"), false, "file", 302, [](const WebRequest& r) { EXPECT_EQ(r.text(), ""); }},
      {"redirect to ftp", at("/to-ftp"), false, "ftp", 302, none},
      {"ftp address", [](const TestServer&, const RefusingPort&) { return std::string("ftp://127.0.0.1/x"); }, false,
       "ftp", 0, none},
      {"no address", [](const TestServer&, const RefusingPort&) { return std::string(); }, false, "no address", 0,
       none},
      {"redirects up to the limit", at("/chain/3"), false, "", 200,
       [](const WebRequest& r) { EXPECT_EQ(r.text(), "arrived"); }},
      {"redirects past the limit", at("/chain/4"), false, "Maximum (3) redirects", 302, none},
      {"png picture", at("/picture.png"), true, "", 200,
       [](const WebRequest& r) {
         ASSERT_NE(r.texture(), nullptr);
         EXPECT_EQ(r.texture()->width(), 8);
         EXPECT_EQ(r.texture()->height(), 4);
         // Red is the highest byte and alpha the lowest. The two pixels are opposite corners, one
         // in each colour half, so a mirrored picture or swapped channels would be caught.
         EXPECT_EQ(r.texture()->PixelRgba(0, 0), 0xFF0000FFu);
         EXPECT_EQ(r.texture()->PixelRgba(7, 3), 0x0000FFFFu);
       }},
      {"jpeg picture", at("/picture.jpg"), true, "", 200,
       [](const WebRequest& r) {
         ASSERT_NE(r.texture(), nullptr);
         // JPEG is lossy, so the size is checked but no exact colours.
         EXPECT_EQ(r.texture()->width(), 8);
         EXPECT_EQ(r.texture()->height(), 4);
       }},
      {"huge picture", at("/huge.png"), true, "100000x100000 pixels is larger than the limit", 200,
       [](const WebRequest& r) { EXPECT_EQ(r.texture(), nullptr); }},
      {"picture one pixel over the cap", at("/wide.png"), true, "larger than the limit", 200, none},
      {"text as a picture", at("/text"), true, "not a PNG or JPEG", 200, none},
      {"cut-off picture", at("/cut.png"), true, "ends inside a chunk", 200, none},
      {"picture whose text chunk runs past the end", at("/malformed.png"), true, "'tEXt' at byte 33 runs past the end",
       200, none},
      {"picture within the side limit over the pixel budget", at("/square.png"), true,
       "256x256 pixels is over the budget of 16384 pixels", 200, none},
      {"picture behind a 404", at("/status/404"), true, "404", 404,
       [](const WebRequest& r) { EXPECT_EQ(r.texture(), nullptr); }},
  };
  for (const FetchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string url = c.url(server, refusing);
    const WebRequest request = c.isPicture ? WebRequest::GetPicture(url) : WebRequest::Get(url);
    EXPECT_FALSE(request.isDone()) << "a request never completes in the frame that made it";
    // StepUntilDone gives -1 when the request never ends. That stops the whole test, as the checks
    // below mean nothing on an unfinished request.
    ASSERT_GT(StepUntilDone(engine, request), 0);
    EXPECT_EQ(request.url(), url);
    EXPECT_EQ(request.statusCode(), c.status);
    if (std::string(c.errorHas).empty()) {
      EXPECT_EQ(request.error(), "");
      EXPECT_TRUE(request.hasSucceeded());
    } else {
      // A substring match, with the full text printed on a mismatch; only the telling part of each
      // message is pinned.
      EXPECT_NE(request.error().find(c.errorHas), std::string::npos) << request.error();
      EXPECT_FALSE(request.hasSucceeded());
    }
    c.check(request);
  }
  // Finished requests must leave the system's list, whether they succeeded or failed.
  EXPECT_EQ(NetworkSystem::Of(engine).pendingCount(), 0u);
}

// Waits for a fetch in a timed routine while counting the frames that run meanwhile.
class Fetcher : public Component {
 public:
  // Start() hands this to the routine once, so it has to be set after AddComponent and before the
  // engine's next step.
  std::string url;
  bool isFinished = false;
  std::string error;
  int updates = 0;

 protected:
  void Start() override { StartCoroutine("Fetch", Fetch(url)); }
  void Update() override { ++updates; }

 private:
  // The address is taken by value: the coroutine outlives the call that starts it, so a reference
  // could dangle by the time it resumes.
  Routine Fetch(std::string address) {
    WebRequest www = WebRequest::Get(address);
    co_await WaitForRequest(www);
    // Copied out because the request handle lives in the coroutine and goes when the routine ends.
    error = www.error();
    isFinished = true;
  }
};

// The frames are simulated and do not sleep, so the loop spins through many of them while the 300
// ms timeout passes in real time.
TEST_F(WebRequestTest, AServerThatNeverAnswersTimesOutWhileFramesRun) {
  ScopedNetSettings quick({{"net.timeoutMs", "300"}});
  Ref<Fetcher> fetcher = engine.CreateGameObject("Fetcher")->AddComponent<Fetcher>();
  fetcher->url = server.Url("/hang");
  int frames = 0;
  // The frame limit only keeps a request that never ends from hanging the test run.
  while (!fetcher->isFinished && frames < 20'000'000) {
    engine.Step(1.0 / 60.0);
    ++frames;
  }
  ASSERT_TRUE(fetcher->isFinished);
  EXPECT_NE(fetcher->error.find("timed out"), std::string::npos) << fetcher->error;
  // Every frame of the wait ran its updates: nothing blocked on the network.
  EXPECT_GE(fetcher->updates, frames - 1);
  // A fetch that blocked inside a frame would be over after a handful of them, even with the right
  // error.
  EXPECT_GT(frames, 10);
}

TEST_F(WebRequestTest, ASlowBodyArrivesInPiecesWhileFramesRun) {
  const WebRequest request = WebRequest::Get(server.Url("/slow"));
  bool sawPart = false;  // some of the body, not all, while it was still running
  for (int frame = 0; frame < 20'000'000 && !request.isDone(); ++frame) {
    engine.Step(1.0 / 60.0);
    // The text is readable before the request is done and holds what has arrived so far.
    const std::size_t size = request.text().size();
    // Remembers whether any frame saw a partial body, such as 10 or 30 of the 50 bytes. A request
    // that handed over its body only at the end would still pass the text check, but not this one.
    sawPart = sawPart || (!request.isDone() && size > 0 && size < 50);
  }
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.error(), "");
  std::string whole;
  for (int i = 0; i < 5; ++i) whole += "0123456789";
  EXPECT_EQ(request.text(), whole);
  EXPECT_TRUE(sawPart);
}

// Counts finished pictures after each frame and requires the count to grow by at most one, so 0,
// 1, 1, 2 is fine and 0, 2 is not.
TEST_F(WebRequestTest, FourPicturesArrivingTogetherAreDecodedOnePerFrame) {
  std::vector<WebRequest> pictures;
  for (int i = 0; i < 4; ++i) pictures.push_back(WebRequest::GetPicture(server.Url("/picture.png")));
  NetworkSystem& network = NetworkSystem::Of(engine);
  // Let every body arrive; no decode can complete more than one of them in a frame.
  int lastDone = 0;
  // Runs until nothing is pending rather than until the pictures report done, so the texture
  // checks below come after the system has let go of all four.
  for (int frame = 0; frame < 20'000'000 && network.pendingCount() > 0; ++frame) {
    engine.Step(1.0 / 60.0);
    int done = 0;
    for (const auto& picture : pictures) done += picture.isDone() ? 1 : 0;
    EXPECT_LE(done - lastDone, 1);
    lastDone = done;
  }
  for (const auto& picture : pictures) EXPECT_NE(picture.texture(), nullptr) << picture.error();
}

// Cancels requests at different stages by destroying the engine under them. The handles are
// declared outside the engine's scope because they must stay usable after it.
TEST(WebRequestQuit, RequestsStillRunningWhenTheEngineGoesAreCancelled) {
  // Far longer than the few frames stepped here, so the requests end by cancellation and not by a
  // timeout.
  ScopedNetSettings settings({{"net.timeoutMs", "20000"}});
  TestServer server;
  server.routes().Get("/hang", [&server](const auto&, auto& res) {
    server.HangUntilReleased();
    res.set_content("too late", "text/plain");
  });
  server.Start();
  WebRequest running;
  WebRequest picture;
  WebRequest neverStarted;
  Ref<Fetcher> fetcher;
  {
    Engine engine;
    running = WebRequest::Get(server.Url("/hang"));
    // Gives the first request frames of its own, so that it is under way before the others are
    // made.
    engine.StepFrames(3);
    picture = WebRequest::GetPicture(server.Url("/hang"));
    fetcher = engine.CreateGameObject("Fetcher")->AddComponent<Fetcher>();
    fetcher->url = server.Url("/hang");
    // Lets the fetcher's Start() run and make its own request, the one that no handle here refers
    // to.
    engine.StepFrames(2);
    EXPECT_FALSE(running.isDone());
    // No step follows before the engine goes, so this one is cancelled without having had a frame.
    neverStarted = WebRequest::Get(server.Url("/hang"));
    // The running fetch, the picture, the fetcher's own request and the one just made.
    EXPECT_EQ(NetworkSystem::Of(engine).pendingCount(), 4u);
  }
  EXPECT_TRUE(running.isDone());
  EXPECT_NE(running.error().find("cancelled"), std::string::npos) << running.error();
  // A picture request and one that had no frame must end the same way as a running fetch: done,
  // with an error and no texture.
  for (const WebRequest* other : {&picture, &neverStarted}) {
    EXPECT_TRUE(other->isDone());
    EXPECT_NE(other->error().find("cancelled"), std::string::npos) << other->error();
    EXPECT_EQ(other->texture(), nullptr);
  }
  EXPECT_FALSE(fetcher) << "the routine went with its owner, never resumed";
}

// An HTTPS server on 127.0.0.1 whose certificate no authority signed: a client that verifies refuses it.
TEST(WebRequestTls, ASelfSignedCertificateIsRefused) {
  // Builds a certificate with no other flaw than its signer: the dates are current and the name is
  // the host asked for, so neither should be the cause of the refusal.
  ScopedNetSettings settings({{"net.timeoutMs", "8000"}});
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  ASSERT_NE(key, nullptr);
  ASSERT_NE(certificate, nullptr);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Valid from now for 3600 seconds.
  X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_set_pubkey(certificate, key);
  // Points into the certificate, so adding the entry changes its subject directly and the name is
  // not freed separately.
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equal to subject, signed below with the certificate's own key, is what makes it
  // self-signed.
  X509_set_issuer_name(certificate, name);
  ASSERT_GT(X509_sign(certificate, key, EVP_sha256()), 0);
  {
    httplib::SSLServer server(certificate, key);  // takes its own references
    ASSERT_TRUE(server.is_valid());
    server.Get("/text", [](const auto&, auto& res) { res.set_content("secret", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&server] { server.listen_after_bind(); });
    TestServer::WaitUntilRunning(server);
    {
      Engine engine;
      const WebRequest request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/text");
      // EXPECT rather than ASSERT: returning early would skip stop() and join(), and destroying a
      // joinable std::thread terminates the process.
      EXPECT_GT(StepUntilDone(engine, request), 0);
      EXPECT_NE(request.error().find("certificate"), std::string::npos) << request.error();
      EXPECT_EQ(request.text(), "");
    }
    // Stopping makes listen_after_bind() return, without which join() would wait forever.
    server.stop();
    thread.join();
  }
  X509_free(certificate);
  EVP_PKEY_free(key);
}

// A default-made handle counts as done, so a loop waiting on one ends at once instead of running
// out its frames.
TEST(WebRequestEmpty, AnEmptyHandleIsDoneWithAnError) {
  const WebRequest none;
  EXPECT_TRUE(none.isDone());
  EXPECT_EQ(none.error(), "no request");
  EXPECT_EQ(none.texture(), nullptr);
}

// Lays out a temporary assets folder with a readable file, a picture and an oversized file, plus a
// secret beside the folder that must stay out of reach.
class AssetRequestTest : public ::testing::Test {
 protected:
  AssetRequestTest() : settings({{"net.maxBodyBytes", "1024"}}) {
    std::filesystem::create_directories(folder.File("assets/config"));
    TempFolder::Write(folder.File("assets/config/AdsetupXML.xml"), "<KavroGames/>");
    // One byte over the 1024 set above.
    TempFolder::Write(folder.File("assets/config/big.txt"), std::string(1025, 'b'));
    TempFolder::Write(folder.File("assets/icon.png"), EncodedPicture(false));
    TempFolder::Write(folder.File("secret.txt"), "outside");
    // The link's own path lies inside assets/ while its target does not, so checking the address
    // text alone would let it through.
    std::filesystem::create_symlink(folder.File("secret.txt"), folder.File("assets/config/link.xml"));
    Resources::SetRootOverride(folder.File("assets"));
  }
  // The root is shared static state, and a later test would otherwise inherit this fixture's
  // folder.
  ~AssetRequestTest() override { Resources::SetRootOverride(""); }

  ScopedNetSettings settings;
  TempFolder folder;
  Engine engine;
};

TEST_F(AssetRequestTest, AssetAddressesReadFilesUnderAssetsOnly) {
  struct Case {
    const char* url;
    bool isPicture;
    const char* errorHas;
  };
  // The refused addresses leave the folder in different ways: directly upwards, upwards after a
  // valid first step (config/../.. ends above assets/), and by an absolute path.
  const std::vector<Case> cases = {
      {"asset:config/AdsetupXML.xml", false, ""},
      {"asset:icon.png", true, ""},
      {"asset:config/missing.xml", false, "does not exist"},
      {"asset:config", false, "is a folder"},
      {"asset:config/big.txt", false, "larger than the limit"},
      {"asset:config/link.xml", false, "symbolic link"},
      {"asset:../secret.txt", false, "not a path inside assets/"},
      {"asset:config/../../secret.txt", false, "not a path inside assets/"},
      {"asset:/etc/passwd", false, "not a path inside assets/"},
      {"asset:", false, "not a path inside assets/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const WebRequest request = c.isPicture ? WebRequest::GetPicture(c.url) : WebRequest::Get(c.url);
    EXPECT_FALSE(request.isDone());
    // Exactly one step: a plain asset, missing or refused ones included, must be finished after
    // it.
    engine.Step(1.0 / 60.0);
    if (c.isPicture) {
      // Read in that frame, decoded off it: done on a later frame, never in the one it arrived.
      EXPECT_FALSE(request.isDone());
      ASSERT_GT(StepUntilDone(engine, request), 0);
    }
    ASSERT_TRUE(request.isDone()) << "an asset completes on the next frame";
    if (std::string(c.errorHas).empty()) {
      EXPECT_EQ(request.error(), "");
    } else {
      EXPECT_NE(request.error().find(c.errorHas), std::string::npos) << request.error();
      // The secret file's content must not come through even alongside an error.
      EXPECT_EQ(request.text().find("outside"), std::string::npos);
    }
  }
  const WebRequest document = WebRequest::Get("asset:config/AdsetupXML.xml");
  const WebRequest icon = WebRequest::GetPicture("asset:icon.png");
  // Waiting for the icon is enough for both, as the plain document finishes in the first of these
  // frames.
  ASSERT_GT(StepUntilDone(engine, icon), 0);
  EXPECT_EQ(document.text(), "<KavroGames/>");
  ASSERT_NE(icon.texture(), nullptr);
  EXPECT_EQ(icon.texture()->width(), 8);
}

TEST(NetLimits, ShippedSettingsGiveTheBuiltInDefaultsAndBadValuesAreClamped) {
  // Reads the shared current settings, so this holds only if earlier tests have put back what they
  // changed.
  const NetLimits shipped = NetLimits::FromSettings(Settings::Current());
  const NetLimits builtIn;
  EXPECT_EQ(shipped.connectTimeoutMs, builtIn.connectTimeoutMs);
  EXPECT_EQ(shipped.totalTimeoutMs, builtIn.totalTimeoutMs);
  EXPECT_EQ(shipped.maxBodyBytes, builtIn.maxBodyBytes);
  EXPECT_EQ(shipped.maxRedirects, builtIn.maxRedirects);
  EXPECT_EQ(shipped.maxPictureSide, builtIn.maxPictureSide);
  EXPECT_EQ(shipped.maxPicturePixels, builtIn.maxPicturePixels);
  EXPECT_EQ(shipped.pictureDeadlineMs, builtIn.pictureDeadlineMs);

  // A copy, so the overrides below do not reach other tests.
  Settings odd = Settings::Current();
  odd.Override("net.timeoutMs", "0");
  odd.Override("net.maxRedirects", "-1");
  odd.Override("net.maxPictureSide", "1000000");
  const NetLimits clamped = NetLimits::FromSettings(odd);
  // Values out of range move to the nearest allowed one instead of being rejected: a timeout of 0
  // becomes 1 ms, -1 redirects become 0, and a side of 1000000 becomes 16384.
  EXPECT_EQ(clamped.totalTimeoutMs, 1);
  EXPECT_EQ(clamped.maxRedirects, 0);
  EXPECT_EQ(clamped.maxPictureSide, 16384);
}

}  // namespace
