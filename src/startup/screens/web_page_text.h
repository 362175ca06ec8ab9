#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vt::startup {

// A web page as the in-app web view shows it: its readable text and its links, in page order.
struct WebPageText {
  struct Link {
    std::string text;
    std::string href;  // made absolute against the page's address where it was relative
  };
  std::string title;
  std::string text;
  std::vector<Link> links;

  // Reads an HTML (or plain text) body fetched from `pageUrl`. Scripts and styles are dropped:
  // the view runs no script of a page.
  static WebPageText Parse(std::string_view body, std::string_view pageUrl);
};

// A navigation to a reported scheme ("scheme://path?a=1&b=2"), as the view hands it to the scene.
struct WebMessage {
  std::string scheme;
  std::string path;
  std::map<std::string, std::string> args;

  // False when `url` is not of the form "scheme://...".
  static bool Parse(std::string_view url, WebMessage& message);
};

// The host of an http or https address, lower case; empty for anything else.
std::string WebHostOf(std::string_view url);

}  // namespace vt::startup
