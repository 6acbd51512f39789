// Window mode: one GTK window labelled "main" holding a WebKitGTK view of the embedded front
// end, served from the app's own scheme. Calls arrive through a script message handler with
// reply; the key is checked before the router sees them.
#include "common/json/json.hpp"
#include "shell/assets.hpp"
#include "shell/invoke_key.hpp"
#include "shell/mode.hpp"
#include "shell/navigation.hpp"
#include "shell/open_uri.hpp"
#include "shell/page_scripts.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <fmt/core.h>

#include <csignal>
#include <string>
#include <thread>
#include <utility>

namespace quill::shell {
namespace {

constexpr const char* window_label = "main";
constexpr const char* window_title = "Quillabend: College Basketball";
constexpr int initial_width = 1400;
constexpr int initial_height = 900;
constexpr int min_width = 1024;
constexpr int min_height = 680;

// Lives on run_window's stack and is handed by address to the scheme callback, the signal handlers
// and the fullscreen hook, so that address is good only until run_window returns. The inputs are
// borrowed, not owned.
struct Window {
  ModeInputs* in = nullptr;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  std::thread::id main_thread;
};

// Erases the handler's type, so the compiler no longer checks it: each handler's parameters and
// return type must be matched by hand to the signal it is connected to.
template <class F>
GCallback as_callback(F f) {
  return reinterpret_cast<GCallback>(f);
}

// No destroy function is passed, so GLib never frees data; it must outlive the connection.
void connect(gpointer instance, const char* signal, GCallback handler, gpointer data) {
  g_signal_connect_data(instance, signal, handler, data, nullptr, GConnectFlags{});
}

void trace(const Window& w, const std::string& line) {
  if (w.in->trace) fmt::print(stderr, "quill-shell: {}\n", line);
}

// ---- the app's scheme: files from the asset table -------------------------------------------

void finish_not_found(WebKitURISchemeRequest* request, const char* text) {
  // Finishing with an error does not take the error over, so it is freed here.
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, text);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// Each path finishes the request exactly once, with a file or with a not-found error; a request
// left unfinished would keep the page waiting. The address is checked before the asset table is
// searched, and an asset that cannot be unpacked is reported with the unpacker's own text.
void serve_scheme(WebKitURISchemeRequest* request, gpointer data) {
  auto* w = static_cast<Window*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (uri == nullptr || !is_app_uri(uri)) return finish_not_found(request, "not part of the app");
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto hit = find_asset(w->in->assets, path ? path : "");
  if (!hit) return finish_not_found(request, "no such file");
  auto bytes = unpack_asset(*hit->asset);
  if (!bytes) return finish_not_found(request, bytes.error().c_str());

  // The bytes move to a heap string because WebKit may read the stream after this function has
  // returned. The GBytes points into that string without copying it, and its free function deletes
  // the string when the last reference goes.
  auto* body = new std::string(std::move(bytes).value());
  GBytes* gbytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                              [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(gbytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(gbytes)));
  std::string type(hit->content_type);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response);
  // Drops only the references made here: the response holds the stream and the stream holds the
  // bytes for as long as they are needed.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(gbytes);
}

// ---- the command channel --------------------------------------------------------------------

struct PendingReply {
  // One reference on the reply and one on the context belong to this struct; deliver_reply
  // releases both.
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  std::string text;
};

// Runs once on the main loop, where the JavaScript value may be created, then releases all that
// answer() gathered. Returning G_SOURCE_REMOVE matters, since a second run would use the deleted
// struct.
gboolean deliver_reply(gpointer data) {
  auto* p = static_cast<PendingReply*>(data);
  JSCValue* value = jsc_value_new_string(p->context, p->text.c_str());
  webkit_script_message_reply_return_value(p->reply, value);
  g_object_unref(value);
  webkit_script_message_reply_unref(p->reply);
  g_object_unref(p->context);
  delete p;
  return G_SOURCE_REMOVE;
}

// JavaScript objects belong to the main thread: answers from the worker threads are handed
// over to it.
void answer(WebKitScriptMessageReply* reply, JSCContext* context, std::string text) {
  // Takes references of its own, so the caller may release its own as soon as this returns.
  // g_idle_add may be called from any thread.
  auto* p = new PendingReply{webkit_script_message_reply_ref(reply), static_cast<JSCContext*>(g_object_ref(context)), std::move(text)};
  g_idle_add(deliver_reply, p);
}

// A missing element or one that is not a string gives an empty string, so a malformed message
// still goes through the ordinary key check and routing.
std::string string_at(JSCValue* array, guint index) {
  JSCValue* item = jsc_value_object_get_property_at_index(array, index);
  std::string out;
  if (item != nullptr && jsc_value_is_string(item)) {
    char* text = jsc_value_to_string(item);
    out = text;
    g_free(text);
  }
  if (item != nullptr) g_object_unref(item);
  return out;
}

// Returns TRUE on both paths: the message is handled here and its reply comes later through
// answer(), even for a refusal.
gboolean on_call(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto* w = static_cast<Window*>(data);
  // This context is borrowed from the message; whoever needs it after the handler returns must
  // take a reference.
  JSCContext* context = jsc_value_get_context(message);
  // The start-up script posts [key, command, JSON arguments].
  std::string key = jsc_value_is_array(message) ? string_at(message, 0) : std::string();
  if (!key_matches(w->in->key, key)) {
    std::string refused;
    // window_reply_text expects JSON, so the plain sentence is quoted first.
    json::append_quoted(refused, "the call was refused");
    answer(reply, context, window_reply_text(false, refused));
    trace(*w, "call refused");
    return TRUE;
  }
  std::string command = string_at(message, 1);
  std::string args = string_at(message, 2);
  // Copied so that the reply callback, which may run on a worker thread, need not reach into the
  // Window.
  bool tracing = w->in->trace;
  // The router may reply long after this handler has returned, so the callback keeps both objects
  // alive by hand. It must be called exactly once: a second call would use released references and
  // no call would leak them.
  WebKitScriptMessageReply* held = webkit_script_message_reply_ref(reply);
  JSCContext* held_context = static_cast<JSCContext*>(g_object_ref(context));
  route_call(w->in->router, command, std::move(args), [held, held_context, command, tracing](app::Reply r) {
    if (tracing) fmt::print(stderr, "quill-shell: call {} {}\n", command, r.ok ? "ok" : "error");
    // answer() takes its own references before the two held ones are dropped below, so the objects
    // last until the main loop has delivered the text.
    answer(held, held_context, window_reply_text(r.ok, r.json));
    webkit_script_message_reply_unref(held);
    g_object_unref(held_context);
  });
  return TRUE;
}

// ---- navigation -------------------------------------------------------------------------------

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  // Returning TRUE keeps WebKit from applying its default policy, so each path below must itself
  // use or ignore the decision.
  auto* w = static_cast<Window*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // Nothing is ever downloaded.
    auto* response = reinterpret_cast<WebKitResponsePolicyDecision*>(decision);
    // A type WebKit cannot show would otherwise turn into a download, so it is ignored.
    if (webkit_response_policy_decision_is_mime_type_supported(response)) {
      webkit_policy_decision_use(decision);
    } else {
      webkit_policy_decision_ignore(decision);
    }
    return TRUE;
  }
  auto* nav = reinterpret_cast<WebKitNavigationPolicyDecision*>(decision);
  // Ordinary navigations and requests for a new window both carry this decision type;
  // facts.new_window keeps them apart.
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  guint mods = webkit_navigation_action_get_modifiers(action);
  NavigationFacts facts;
  facts.uri = uri ? uri : "";
  facts.new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  facts.link_click = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
  facts.mouse_button = webkit_navigation_action_get_mouse_button(action);
  facts.ctrl = (mods & GDK_CONTROL_MASK) != 0;
  facts.shift = (mods & GDK_SHIFT_MASK) != 0;
  facts.alt = (mods & GDK_MOD1_MASK) != 0;
  // Meta and Super are separate GDK bits, and either one counts as meta here.
  facts.meta = (mods & (GDK_META_MASK | GDK_SUPER_MASK)) != 0;
  switch (decide_navigation(facts)) {
    case NavigationDecision::allow:
      webkit_policy_decision_use(decision);
      break;
    case NavigationDecision::open_external:
      // The view stays on its page while the desktop opens the address. A failure goes only to the
      // trace; the page is not told.
      webkit_policy_decision_ignore(decision);
      if (auto error = open_uri_with_system(std::string(facts.uri))) trace(*w, "cannot open a link: " + *error);
      break;
    case NavigationDecision::refuse:
      webkit_policy_decision_ignore(decision);
      break;
  }
  return TRUE;
}

// The page may not make the window fullscreen itself; set_settings does that.
gboolean refuse_page_fullscreen(WebKitWebView*, gpointer) { return TRUE; }

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_FINISHED) trace(*static_cast<Window*>(data), "page loaded");
}

// ---- the window -------------------------------------------------------------------------------

void set_window_icon(GtkWindow* window, std::span<const EmbeddedAsset> assets) {
  // The hit's key is compared too, so an asset found under some other key is never used as the
  // icon. Without a usable icon the window simply opens with none.
  auto hit = find_asset(assets, "/app-icon.png");
  if (!hit || hit->asset->key != "/app-icon.png") return;
  auto png = unpack_asset(*hit->asset);
  if (!png) return;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  // The size must be set before the first write, because the loader scales while it decodes.
  gdk_pixbuf_loader_set_size(loader, 32, 32);
  bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png->data()), png->size(), nullptr);
  // The close comes first in the condition so that it also runs after a failed write; a loader has
  // to be closed before it is released.
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  // The pixbuf belongs to the loader, so the window must take its reference before the loader is
  // released.
  if (GdkPixbuf* icon = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr) gtk_window_set_icon(window, icon);
  g_object_unref(loader);
}

// Serves the quit hook's idle call and both signal sources. It removes its source each time, so it
// runs once per request.
gboolean quit_loop(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

// Allocated by the fullscreen hook and deleted by apply_fullscreen, whichever thread made the
// request.
struct FullscreenRequest {
  GtkWindow* window;
  bool on;
};

// Must run on the main thread, either called directly or as an idle callback; the return value
// matters only in the second case.
gboolean apply_fullscreen(gpointer data) {
  auto* r = static_cast<FullscreenRequest*>(data);
  if (r->on) {
    gtk_window_fullscreen(r->window);
  } else {
    gtk_window_unfullscreen(r->window);
  }
  delete r;
  return G_SOURCE_REMOVE;
}

}  // namespace

// Empty means that GTK could not start, and run_app then goes on to the loopback server; otherwise
// this blocks until the main loop ends and gives 0. The scheme, the message handler and the
// start-up script are in place before the first page loads.
std::optional<int> run_window(int& argc, char**& argv, ModeInputs& in) {
  // gtk_init would end the process when there is no display; the checking form lets the caller
  // fall back.
  if (!gtk_init_check(&argc, &argv)) return std::nullopt;
  g_set_prgname("quillabend");
  g_set_application_name("Quillabend College Basketball");

  Window w;
  w.in = &in;
  w.main_thread = std::this_thread::get_id();

  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, std::string(app_scheme).c_str(), serve_scheme, &w, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Marked secure, the pages count as a secure context; marked CORS-enabled, the scheme may answer
  // CORS requests, which is how module scripts are fetched.
  webkit_security_manager_register_uri_scheme_as_secure(security, std::string(app_scheme).c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, std::string(app_scheme).c_str());

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  std::string handler(message_handler_name);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(), nullptr);
  // The signal's detail is the handler name, giving script-message-with-reply-received::quill. The
  // start-up script posts to the handler of that same name, so the two must change together.
  connect(content, ("script-message-with-reply-received::" + handler).c_str(), as_callback(on_call), &w);
  // Only the app's own pages get the script, and with it the key.
  std::string pattern = std::string(app_start_uri) + "*";
  const gchar* allow[] = {pattern.c_str(), nullptr};
  std::string source = window_init_script(in.key);
  // Top frame only: an embedded frame gets no script even if its address matches. Injection at
  // document start puts invoke in place before the page's own code runs.
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);

  // The content manager can only be given to a view at construction, hence g_object_new with both
  // properties. The view keeps its own reference, so the local one is dropped afterwards.
  w.view = reinterpret_cast<WebKitWebView*>(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
  g_object_unref(content);
  WebKitSettings* settings = webkit_web_view_get_settings(w.view);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  // WebKitGTK has no zoom keys of its own; the interface's scale keys are the page's.
  connect(w.view, "decide-policy", as_callback(on_decide_policy), &w);
  connect(w.view, "enter-fullscreen", as_callback(refuse_page_fullscreen), nullptr);
  connect(w.view, "load-changed", as_callback(on_load_changed), &w);

  w.window = reinterpret_cast<GtkWindow*>(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_widget_set_name(reinterpret_cast<GtkWidget*>(w.window), window_label);
  gtk_window_set_title(w.window, window_title);
  gtk_window_set_default_size(w.window, initial_width, initial_height);
  // The view's own minimum keeps the window's inner size at least this large.
  gtk_widget_set_size_request(reinterpret_cast<GtkWidget*>(w.view), min_width, min_height);
  set_window_icon(w.window, in.assets);
  gtk_container_add(reinterpret_cast<GtkContainer*>(w.window), reinterpret_cast<GtkWidget*>(w.view));
  // Closing the window destroys it, which ends the main loop and lets run_window return.
  connect(w.window, "destroy", as_callback(gtk_main_quit), nullptr);

  // Hooks may be called from worker threads while GTK calls belong to the main thread, so quitting
  // is always posted to the main loop.
  set_hooks(
      *in.slots, [] { g_idle_add(quit_loop, nullptr); },
      [&w](bool on) -> std::optional<std::string> {
        auto* request = new FullscreenRequest{w.window, on};
        // On the main thread the change is made at once; from elsewhere it waits for the loop. An
        // empty result therefore means only that the request was made, not that the window has
        // changed.
        if (std::this_thread::get_id() == w.main_thread) {
          apply_fullscreen(request);
        } else {
          g_idle_add(apply_fullscreen, request);
        }
        return std::nullopt;
      });

  webkit_web_view_load_uri(w.view, std::string(app_start_uri).c_str());
  gtk_widget_show_all(reinterpret_cast<GtkWidget*>(w.window));
  // Runs before gtk_main, so the page's calls, which the main loop delivers, find the app already
  // set up.
  in.setup();

  // GLib turns these signals into main-loop sources, so quit_loop runs as ordinary code and may
  // call GTK.
  g_unix_signal_add(SIGINT, quit_loop, nullptr);
  g_unix_signal_add(SIGTERM, quit_loop, nullptr);
  trace(w, "window open");
  gtk_main();
  // The fullscreen hook refers to w, which ends with this function, so the hooks must go first.
  clear_hooks(*in.slots);
  return 0;
}

}  // namespace quill::shell
