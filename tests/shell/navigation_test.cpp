#include "shell/navigation.hpp"

#include <gtest/gtest.h>

namespace quill::shell {
namespace {

using D = NavigationDecision;

struct NavCase {
  const char* label;
  NavigationFacts facts;
  D decision;
};

NavigationFacts link(const char* uri, bool new_window = false) {
  NavigationFacts f;
  f.uri = uri;
  f.link_click = true;
  f.mouse_button = 1;
  f.new_window = new_window;
  return f;
}

NavigationFacts with(NavigationFacts f, void (*change)(NavigationFacts&)) {
  change(f);
  return f;
}

TEST(Navigation, KeepsThePageOnTheAppAndSendsNewTabLinksOut) {
  const NavCase cases[] = {
      {"app start", {"quill://app/", false, false, 0, false, false, false, false}, D::allow},
      {"app view", link("quill://app/roster?x=1#top"), D::allow},
      {"app origin alone", link("quill://app"), D::allow},
      {"app in a new window", link("quill://app/", true), D::refuse},
      {"another app host", link("quill://app.evil/"), D::refuse},
      {"another app host with port", link("quill://app:80/"), D::refuse},
      {"https in a new tab", link("https://example.org/", true), D::open_external},
      {"HTTP upper case in a new tab", link("HTTP://example.org/", true), D::open_external},
      {"mailto in a new tab", link("mailto:coach@example.org", true), D::open_external},
      {"tel in a new tab", link("tel:+15550100", true), D::open_external},
      {"https with ctrl", with(link("https://example.org/"), [](NavigationFacts& f) { f.ctrl = true; }), D::open_external},
      {"https with shift", with(link("https://example.org/"), [](NavigationFacts& f) { f.shift = true; }), D::open_external},
      {"https by keyboard in a new tab", with(link("https://example.org/", true), [](NavigationFacts& f) { f.mouse_button = 0; }), D::open_external},
      {"same-tab https", link("https://example.org/"), D::refuse},
      {"https with alt", with(link("https://example.org/", true), [](NavigationFacts& f) { f.alt = true; }), D::refuse},
      {"https with meta", with(link("https://example.org/", true), [](NavigationFacts& f) { f.meta = true; }), D::refuse},
      {"https middle button", with(link("https://example.org/", true), [](NavigationFacts& f) { f.mouse_button = 2; }), D::refuse},
      {"script-opened https window", with(link("https://example.org/", true), [](NavigationFacts& f) { f.link_click = false; }), D::refuse},
      {"dropped file", {"file:///home/coach/roster.csv", false, false, 0, false, false, false, false}, D::refuse},
      {"ftp in a new tab", link("ftp://example.org/", true), D::refuse},
      {"javascript link", link("javascript:alert(1)", true), D::refuse},
      {"data document", link("data:text/html,<p>x</p>"), D::refuse},
      {"loopback http page", link("http://127.0.0.1:8080/"), D::refuse},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decide_navigation(c.facts), c.decision) << c.label;
  }
}

}  // namespace
}  // namespace quill::shell
