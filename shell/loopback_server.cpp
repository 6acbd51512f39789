#include "shell/loopback_server.hpp"

#include "shell/assets.hpp"
#include "shell/loopback_connection.hpp"
#include "shell/loopback_gate.hpp"
#include "shell/page_scripts.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace quill::shell {

namespace {

// Every connection carries one request, read through the limits of ConnectionStream: the
// library itself would read headers without end and wait on an idle or dripping client for as
// long as it keeps sending. Heads are read by the gate, which hands a connection to a worker
// only once its head is whole, the page's calls to workers of their own.
class GatedServer final : public httplib::Server {
 public:
  ConnectionLimits limits;
  std::function<bool(std::string_view head)> keyed;

  // The library hands each accepted connection to its task queue; this one passes it to the
  // gate at once, on the accepting thread.
  class GateQueue final : public httplib::TaskQueue {
   public:
    explicit GateQueue(GatedServer& server) : server_(server), gate_(setup_of(server)) { server_.gate_ = &gate_; }
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {
      gate_.stop();
      server_.gate_ = nullptr;
    }

   private:
    static LoopbackGate::Setup setup_of(GatedServer& server) {
      LoopbackGate::Setup setup;
      setup.limits = server.limits;
      setup.keyed = server.keyed;
      setup.serve = [&server](ConnectionStream& stream) { server.serve(stream); };
      return setup;
    }
    GatedServer& server_;
    LoopbackGate gate_;
  };

  // The library listens with a queue of 5 connections; a burst of strangers past that would
  // make the page's next connection wait out the system's retry (a second or more).
  void widen_backlog() { ::listen(svr_sock_, SOMAXCONN); }

 private:
  LoopbackGate* gate_ = nullptr;  // set while listening; used on the accepting thread only

  void serve(ConnectionStream& stream) {
    bool closed = false;
    (void)process_request(stream, /*close_connection=*/true, closed, {});
  }

  bool process_and_close_socket(socket_t sock) override {
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (gate_ == nullptr) {
      close_connection(sock);
      return false;
    }
    gate_->admit(sock);
    return true;
  }
};

}  // namespace

struct LoopbackServer {
  GatedServer http;
  std::span<const EmbeddedAsset> assets;
  std::string key;
  // The key as this HTTP library hands a header value over: it percent-decodes every value, so
  // a key holding "%" and two hex digits (Z85 has all three) arrives changed. A call carries
  // the key as it was made; either form is accepted, whichever way the library reads headers.
  std::string key_as_read;
  Router router;
  LoopbackOrigin served;
  std::atomic<bool> exit_requested{false};
  // Serving and stopping meet here: the library's stop does nothing until its accept loop has
  // begun, so a stop that came just as serving started would leave the loop running for good.
  std::mutex serve_mutex;
  bool stop_requested = false;        // guarded by serve_mutex
  bool serving_started = false;       // guarded by serve_mutex
  std::atomic<bool> serving_over{false};
};

void LoopbackServerDelete::operator()(LoopbackServer* server) const { delete server; }

namespace {

constexpr std::size_t max_call_body = 64u << 20;

// Set on the server thread whose call asked to exit: the stop waits until that call's answer
// is written, since the library drops a body still being sent when it stops.
thread_local bool stop_after_answer = false;

// A header that appears more than once is treated as a foreign one.
struct HeaderValue {
  bool ok = true;
  std::optional<std::string_view> value;
};

HeaderValue single_header(const httplib::Request& req, const char* name) {
  auto n = req.get_header_value_count(name);
  if (n == 0) return {};
  if (n > 1) return {false, std::nullopt};
  auto range = req.headers.equal_range(name);
  return {true, std::string_view(range.first->second)};
}

// Answers go out as they are: with a length given up front the library does not compress
// them itself, which at its default Brotli quality costs a second per script bundle and would
// slow every large command answer (nothing is gained by compressing on loopback).
void set_body(httplib::Response& res, int status, std::string body, std::string type) {
  res.status = status;
  if (body.empty()) {
    res.set_content(std::move(body), type);
    return;
  }
  auto data = std::make_shared<const std::string>(std::move(body));
  res.set_content_provider(data->size(), type, [data](size_t offset, size_t length, httplib::DataSink& sink) {
    return sink.write(data->data() + offset, length);
  });
}

constexpr std::string_view kCallPrefix = "/invoke/";

bool call_permitted(const LoopbackServer& s, const httplib::Request& req) {
  auto host = single_header(req, "Host");
  auto origin = single_header(req, "Origin");
  auto key = single_header(req, std::string(key_header).c_str());
  return host.ok && origin.ok && key.ok &&
         (call_allowed(s.served, s.key, host.value, origin.value, key.value) ||
          call_allowed(s.served, s.key_as_read, host.value, origin.value, key.value));
}

// Decided from the head alone, before any body is read: the served Host for everything; the
// key and the served Origin (or none) for a command call; no body outside a call; and a body
// only of a length given up front (a chunked one would escape the size cap).
std::optional<int> refusal(const LoopbackServer& s, const httplib::Request& req) {
  auto host = single_header(req, "Host");
  if (!host.ok || !host_allowed(s.served, host.value)) return 403;
  if (std::string_view(req.path).starts_with(kCallPrefix)) {
    if (!call_permitted(s, req)) return 403;
  } else if (req.method != "GET" && req.method != "HEAD") {
    return 404;
  }
  if (req.has_header("Transfer-Encoding")) return 411;
  return std::nullopt;
}

void refuse(httplib::Response& res, int status) {
  switch (status) {
    case 404:
      return set_body(res, 404, "not found", "text/plain");
    case 411:
      return set_body(res, 411, "length required", "text/plain");
    default:
      return set_body(res, 403, "forbidden", "text/plain");
  }
}

void serve_asset(const LoopbackServer& s, const httplib::Request& req, httplib::Response& res) {
  auto hit = find_asset(s.assets, req.path);
  if (!hit) return set_body(res, 404, "not found", "text/plain");
  auto bytes = unpack_asset(*hit->asset);
  if (!bytes) return set_body(res, 500, bytes.error(), "text/plain");
  std::string body = std::move(bytes).value();
  if (hit->asset->key == "/index.html") body = with_loopback_init(body);
  set_body(res, 200, std::move(body), std::string(hit->content_type));
}

void serve_call(const LoopbackServer& s, const httplib::Request& req, httplib::Response& res) {
  if (!call_permitted(s, req)) return refuse(res, 403);
  std::promise<app::Reply> answer;
  auto answered = answer.get_future();
  route_call(s.router, req.matches[1].str(), req.body,
             [&answer](app::Reply reply) { answer.set_value(std::move(reply)); });
  auto reply = answered.get();
  if (s.exit_requested) stop_after_answer = true;
  set_body(res, reply.ok ? 200 : 400, std::move(reply.json), "application/json");
}

}  // namespace

Result<LoopbackServerPtr, std::string> open_loopback(LoopbackSetup setup) {
  LoopbackServerPtr s(new LoopbackServer);
  s->assets = setup.assets;
  s->key = std::move(setup.key);
  s->key_as_read = httplib::detail::decode_url(s->key, false);
  s->router = std::move(setup.router);
  s->http.limits = setup.limits;

  auto& http = s->http;
  http.keyed = [self = s.get()](std::string_view head) {
    return head_carries_key(head, self->key) || head_carries_key(head, self->key_as_read);
  };
  http.new_task_queue = [&http]() -> httplib::TaskQueue* { return new GatedServer::GateQueue(http); };
  http.set_payload_max_length(max_call_body);
  // Headers and body go out in separate writes; without this every answer waits on a delayed ACK.
  http.set_tcp_nodelay(true);
  // Nothing here is cached, framed, sniffed or readable by another origin; no CORS headers are
  // ever sent, so a page of another origin cannot read an answer or pass the preflight of a call.
  http.set_default_headers({
      {"Cache-Control", "no-store"},
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
      {"X-Frame-Options", "DENY"},
      {"Cross-Origin-Resource-Policy", "same-origin"},
  });
  LoopbackServer* self = s.get();
  http.set_pre_routing_handler([self](const httplib::Request& req, httplib::Response& res) {
    if (auto status = refusal(*self, req)) {
      refuse(res, *status);
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // A client that waits for "100 Continue" before sending its body hears the refusal instead.
  http.set_expect_100_continue_handler([self](const httplib::Request& req, httplib::Response& res) {
    auto status = refusal(*self, req);
    if (!status) return 100;
    refuse(res, *status);
    return *status;
  });
  // Called once an answer has been written.
  http.set_logger([self](const httplib::Request&, const httplib::Response&) {
    if (!stop_after_answer) return;
    stop_after_answer = false;
    stop_loopback(*self);
  });
  http.Post("/invoke/([^/]+)",
            [self](const httplib::Request& req, httplib::Response& res) { serve_call(*self, req, res); });
  http.Get(std::string(loopback_init_path), [](const httplib::Request&, httplib::Response& res) {
    set_body(res, 200, std::string(loopback_init_script()), "text/javascript");
  });
  http.Get(".*", [self](const httplib::Request& req, httplib::Response& res) { serve_asset(*self, req, res); });

  // Only this process may listen on the served port. The library's default also sets
  // SO_REUSEPORT, which lets any local program of the same user bind the port as well and be
  // handed a share of the page's connections, invoke key included.
  http.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  int port = http.bind_to_any_port("127.0.0.1");
  if (port <= 0) return unexpected(std::string("cannot listen on 127.0.0.1"));
  http.widen_backlog();
  s->served = loopback_origin(port);
  return s;
}

const LoopbackOrigin& loopback_served(const LoopbackServer& server) { return server.served; }

bool serve_loopback(LoopbackServer& server) {
  {
    std::lock_guard lock(server.serve_mutex);
    if (server.stop_requested) return true;
    server.serving_started = true;
  }
  const bool ran = server.http.listen_after_bind();
  server.serving_over = true;
  return ran;
}

void request_loopback_exit(LoopbackServer& server) { server.exit_requested = true; }

bool loopback_exit_requested(const LoopbackServer& server) { return server.exit_requested; }

void stop_loopback(LoopbackServer& server) {
  {
    std::lock_guard lock(server.serve_mutex);
    server.stop_requested = true;
    if (!server.serving_started) return;  // serving, if it ever starts, returns at once
  }
  // Serving has begun: wait the moment until its loop runs (or has already ended), so that
  // the stop reaches it.
  while (!server.http.is_running() && !server.serving_over) std::this_thread::yield();
  server.http.stop();
}

}  // namespace quill::shell
