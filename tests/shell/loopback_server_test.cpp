// The loopback server end to end over 127.0.0.1, with a stand-in router.
#include "fixture_assets.hpp"
#include "served_loopback.hpp"
#include "shell/invoke_key.hpp"
#include "shell/loopback_server.hpp"
#include "shell/page_scripts.hpp"

#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace quill::shell {
namespace {

Router stand_in_router() {
  Router r;
  r.dispatch = [](std::string_view name, std::string args, std::function<void(app::Reply)> reply) {
    if (name == "app_info") {
      reply({true, R"({"version":"0.1.0","steam":false})"});
    } else if (name == "echo") {
      reply({true, args});
    } else if (name == "game_state") {
      reply({false, R"("no save is open")"});
    } else if (name == "advance") {
      // Answers later, from another thread, as the command pool does.
      std::thread([reply] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        reply({true, "true"});
      }).detach();
    } else {
      return false;
    }
    return true;
  };
  r.not_found_text = [](std::string_view name) { return "Command " + std::string(name) + " not found"; };
  return r;
}

class LoopbackServerTest : public testing::ServedLoopback {
 protected:
  void SetUp() override { start(table.entries, stand_in_router()); }

  httplib::Client client() const {
    httplib::Client c("127.0.0.1", port());
    c.set_connection_timeout(5);
    c.set_read_timeout(10);
    return c;
  }

  testing::FixtureTable table = testing::fixture_table();
};

struct CallCase {
  const char* label;
  const char* command;
  const char* body;
  bool send_key;
  const char* origin;  // "" for none, "served" for the served origin
  const char* host;    // "" for the served host
  int status;
  const char* answer;
};

TEST_F(LoopbackServerTest, AnswersCallsByTheChannelRules) {
  const CallCase cases[] = {
      {"result", "app_info", "{}", true, "served", "", 200, R"({"version":"0.1.0","steam":false})"},
      {"result without a browser origin", "app_info", "{}", true, "", "", 200, R"({"version":"0.1.0","steam":false})"},
      {"arguments reach the router as sent", "echo", R"({"programId":7,"name":"A"})", true, "served", "", 200,
       R"({"programId":7,"name":"A"})"},
      {"answer from another thread", "advance", "{}", true, "served", "", 200, "true"},
      {"error text", "game_state", "{}", true, "served", "", 400, R"("no save is open")"},
      {"unknown name", "quit", "{}", true, "served", "", 400, R"("Command quit not found")"},
      {"unknown name with quotes", "a%22b", "{}", true, "served", "", 400, R"("Command a\"b not found")"},
      {"no key", "app_info", "{}", false, "served", "", 403, "forbidden"},
      {"foreign origin", "app_info", "{}", true, "http://evil.example", "", 403, "forbidden"},
      {"opaque origin", "app_info", "{}", true, "null", "", 403, "forbidden"},
      {"rebound host name", "app_info", "{}", true, "", "evil.example", 403, "forbidden"},
      {"localhost host name", "app_info", "{}", true, "", "localhost", 403, "forbidden"},
  };
  auto c = client();
  for (const auto& cc : cases) {
    SCOPED_TRACE(cc.label);
    httplib::Headers headers;
    if (cc.send_key) headers.emplace(std::string(key_header), key);
    std::string o = cc.origin;
    if (o == "served") o = origin();
    if (!o.empty()) headers.emplace("Origin", o);
    if (*cc.host) headers.emplace("Host", std::string(cc.host) + ":" + std::to_string(port()));
    auto res = c.Post((std::string("/invoke/") + cc.command).c_str(), headers, cc.body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, cc.status);
    EXPECT_EQ(res->body, cc.answer);
    EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));
  }
}

TEST_F(LoopbackServerTest, RefusesWrongKeysAndRepeatedHeaders) {
  auto c = client();
  std::string wrong = key;
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  const httplib::Headers cases[] = {
      {{std::string(key_header), wrong}},
      {{std::string(key_header), key.substr(0, 19)}},
      {{std::string(key_header), key + "x"}},
      {{std::string(key_header), key}, {std::string(key_header), wrong}},
      {{std::string(key_header), key}, {"Origin", origin()}, {"Origin", "http://evil.example"}},
      {{"Authorization", key}},
  };
  for (const auto& headers : cases) {
    auto res = c.Post("/invoke/app_info", headers, "{}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
  }
}

TEST_F(LoopbackServerTest, ServesThePageWithTheInitScriptAndNoKey) {
  auto c = client();
  for (const char* path : {"/", "/index.html", "/roster", "/index.html/"}) {
    SCOPED_TRACE(path);
    auto res = c.Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html");
    EXPECT_EQ(res->body, with_loopback_init(testing::fixture_page));
    EXPECT_EQ(res->body.find(key), std::string::npos);
    EXPECT_EQ(res->get_header_value("Cache-Control"), "no-store");
    EXPECT_EQ(res->get_header_value("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff");
  }
  auto init = c.Get(std::string(loopback_init_path).c_str());
  ASSERT_TRUE(init);
  EXPECT_EQ(init->status, 200);
  EXPECT_EQ(init->get_header_value("Content-Type"), "text/javascript");
  EXPECT_EQ(init->body, loopback_init_script());
  EXPECT_EQ(init->body.find(key), std::string::npos);
}

TEST_F(LoopbackServerTest, ServesFilesWithTheirTypesAndOnlyToTheServedHost) {
  auto c = client();
  const std::pair<const char*, const char*> files[] = {
      {"/index-Ab12Cd34.js", "text/javascript"},
      {"/app-icon.svg", "image/svg+xml"},
      {"/favicon.ico", "image/vnd.microsoft.icon"},
  };
  for (const auto& [path, type] : files) {
    auto res = c.Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), type);
  }
  auto js = c.Get("/index-Ab12Cd34.js");
  ASSERT_TRUE(js);
  EXPECT_EQ(js->body, "export const answer = 42;\n");

  auto rebound = c.Get("/index-Ab12Cd34.js", {{"Host", "evil.example:" + std::to_string(port())}});
  ASSERT_TRUE(rebound);
  EXPECT_EQ(rebound->status, 403);
}

TEST_F(LoopbackServerTest, AnswersAreSentUncompressedWhateverTheClientAccepts) {
  auto c = client();
  const httplib::Headers accepts = {{"Accept-Encoding", "br, gzip, deflate"}};
  auto js = c.Get("/index-Ab12Cd34.js", accepts);
  ASSERT_TRUE(js);
  EXPECT_FALSE(js->has_header("Content-Encoding"));
  EXPECT_EQ(js->body, "export const answer = 42;\n");
  httplib::Headers call = accepts;
  call.emplace(std::string(key_header), key);
  auto res = c.Post("/invoke/echo", call, R"({"text":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_FALSE(res->has_header("Content-Encoding"));
  EXPECT_EQ(res->body, R"({"text":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})");
}

TEST_F(LoopbackServerTest, APreflightFromAnotherOriginGetsNoPermission) {
  auto c = client();
  auto res = c.Options("/invoke/app_info", {{"Origin", "http://evil.example"},
                                            {"Access-Control-Request-Method", "POST"},
                                            {"Access-Control-Request-Headers", "x-quill-key,content-type"}});
  ASSERT_TRUE(res);
  EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));
  EXPECT_FALSE(res->has_header("Access-Control-Allow-Headers"));
  EXPECT_FALSE(res->has_header("Access-Control-Allow-Methods"));
}

TEST(LoopbackServerStop, AnExitIsAnsweredInFullBeforeServingEnds) {
  LoopbackServer* self = nullptr;
  Router router;
  router.dispatch = [&self](std::string_view name, std::string, std::function<void(app::Reply)> reply) {
    if (name != "quit_app") return false;
    std::thread([&self, reply] {
      request_loopback_exit(*self);
      reply({true, "null"});
    }).detach();
    return true;
  };
  router.not_found_text = [](std::string_view) { return std::string("no"); };
  auto opened = open_loopback(LoopbackSetup{{}, "key", router});
  ASSERT_TRUE(opened);
  self = opened->get();
  std::thread serving([&] { serve_loopback(*self); });

  httplib::Client c("127.0.0.1", std::stoi(loopback_served(*self).host.substr(10)));
  auto res = c.Post("/invoke/quit_app", {{std::string(key_header), "key"}}, "{}", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, "null");
  serving.join();  // ends by itself once the answer is out
  EXPECT_TRUE(loopback_exit_requested(*self));
}

TEST(LoopbackServerStop, AStopBeforeServingEndsServingAtOnce) {
  auto opened = open_loopback(LoopbackSetup{{}, "k", stand_in_router()});
  ASSERT_TRUE(opened);
  stop_loopback(**opened);
  EXPECT_TRUE(serve_loopback(**opened));
}

// A stop that comes while serving is only starting once left serving running for good: the
// library's stop does nothing until its accept loop runs. Many quick starts and stops find that
// moment; each must end within seconds.
TEST(LoopbackServerStop, AStopAsServingStartsEndsServing) {
  for (int round = 0; round < 300; ++round) {
    auto opened = open_loopback(LoopbackSetup{{}, "k", stand_in_router()});
    ASSERT_TRUE(opened);
    LoopbackServer* server = opened->release();
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> done = ended->get_future();
    std::thread serving([server, ended] {
      serve_loopback(*server);
      ended->set_value();
    });
    if (round % 2 == 1) std::this_thread::yield();
    stop_loopback(*server);
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      serving.detach();  // the server stays with the thread that never ends
      FAIL() << "serving did not end after a stop, round " << round;
    }
    serving.join();
    LoopbackServerDelete{}(server);
  }
}

TEST(LoopbackServerStop, BindsOnlyTheLoopbackAddress) {
  auto opened = open_loopback(LoopbackSetup{{}, "k", stand_in_router()});
  ASSERT_TRUE(opened);
  const auto& served = loopback_served(**opened);
  EXPECT_EQ(served.host.rfind("127.0.0.1:", 0), 0u);
  EXPECT_EQ(served.origin, "http://" + served.host);
}

// No other socket can share the served port, even one that asks to: otherwise another local
// program could listen beside the game and be handed some of the page's calls with their key.
TEST_F(LoopbackServerTest, NoOtherSocketCanListenOnTheServedPort) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  int yes = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  ::setsockopt(s, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sockaddr* any = static_cast<sockaddr*>(static_cast<void*>(&addr));
  const int bound = ::bind(s, any, sizeof(addr));
  const int err = errno;
  ::close(s);
  EXPECT_EQ(bound, -1);
  EXPECT_EQ(err, EADDRINUSE);
}

// A key holding "%" and two hex digits is still the key: the HTTP library percent-decodes
// header values, which once refused every call of such a start.
TEST(LoopbackServerKeys, AKeyThatLooksPercentEncodedIsAccepted) {
  for (const std::string key : {"ab%41cd%dFef%zz12345", "%25%2b%3A%3a%00xyz12"}) {
    SCOPED_TRACE(key);
    auto opened = open_loopback(LoopbackSetup{{}, key, stand_in_router()});
    ASSERT_TRUE(opened);
    LoopbackServer& server = **opened;
    std::thread serving([&] { serve_loopback(server); });
    const std::string host = loopback_served(server).host;
    httplib::Client c("127.0.0.1", std::stoi(host.substr(host.find(':') + 1)));
    auto ok = c.Post("/invoke/app_info", {{std::string(key_header), key}}, "{}", "application/json");
    auto decoded = c.Post("/invoke/app_info", {{std::string(key_header), "abAcd"}}, "{}", "application/json");
    stop_loopback(server);
    serving.join();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->status, 403);
  }
}

}  // namespace
}  // namespace quill::shell
