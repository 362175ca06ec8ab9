/*
 * Reduces HTML to readable text and links, and takes web addresses apart. WebPageText::Parse makes
 * one pass over the body, sorting raw text into title, page and link; entities are decoded and
 * blanks tidied only after the tags are gone, so an escaped "&lt;" cannot turn into markup. Link
 * targets are read from the tag and resolved against the page address. WebMessage::Parse and
 * WebHostOf work on addresses alone and keep no state.
 */
#include "startup/screens/web_page_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace vt::startup {
namespace {

// Works byte by byte, so the result has the length of the input and a position found in it is
// valid in the original text too.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void AppendUtf8(std::string& out, uint32_t code) {
  // Zero, surrogates and values above the Unicode range are not characters and add nothing to the
  // output.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The text with its character references resolved.
std::string DecodeEntities(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    size_t end = text.find(';', i);
    // Accepts at most nine characters between the ampersand and the semicolon; otherwise the
    // ampersand is ordinary text and the scan goes on right behind it.
    if (end == std::string_view::npos || end - i > 10) {
      out += '&';
      continue;
    }
    std::string name = Lower(text.substr(i + 1, end - i - 1));
    if (name == "amp") {
      out += '&';
    } else if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos" || name == "#39") {
      out += '\'';
    } else if (name == "nbsp") {
      // Becomes an ordinary space, so Tidy can merge it with the blanks around it.
      out += ' ';
    } else if (name.size() > 1 && name[0] == '#') {
      uint32_t code = 0;
      bool hex = name[1] == 'x';
      // A reference needs at least one digit, so "&#x;" is kept as text. "&#x41;" and "&#65;" both
      // give "A".
      bool valid = name.size() > (hex ? 2u : 1u);
      for (size_t k = hex ? 2 : 1; k < name.size() && valid; ++k) {
        char c = name[k];
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : hex && c >= 'a' && c <= 'f'               ? c - 'a' + 10
                                                                : -1;
        // The range is tested before each multiplication, which keeps the code within 32 bits
        // however many digits follow. A last digit may still push it over the limit; AppendUtf8
        // then drops it.
        if (digit < 0 || code > 0x10FFFF) valid = false;
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(std::max(digit, 0));
      }
      if (!valid) {
        out += '&';
        continue;
      }
      AppendUtf8(out, code);
    } else {
      // For an unknown name only the ampersand is written and the position stays, so the name
      // follows as plain text: "&copy;" comes out unchanged.
      out += '&';
      continue;
    }
    i = end;
  }
  return out;
}

// Runs of blanks become one space; line breaks are kept, at most two in a row.
std::string Tidy(std::string_view text) {
  std::string out;
  int breaks = 0;
  bool space = false;
  for (char c : text) {
    if (c == '\n') {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      if (!out.empty() && breaks < 2) out += '\n';
      ++breaks;
      space = false;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      space = true;
    } else {
      if (space && !out.empty() && out.back() != '\n') out += ' ';
      out += c;
      space = false;
      breaks = 0;
    }
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

std::string AttributeOf(std::string_view tag, std::string_view name) {
  std::string lower = Lower(tag);
  size_t at = 0;
  while ((at = lower.find(name, at)) != std::string::npos) {
    // The name must follow white space, so looking for "href" does not stop at "data-href".
    bool boundary = at > 0 && (std::isspace(static_cast<unsigned char>(lower[at - 1])) != 0);
    size_t k = at + name.size();
    while (k < lower.size() && lower[k] == ' ') ++k;
    if (!boundary || k >= lower.size() || lower[k] != '=') {
      at += name.size();
      continue;
    }
    ++k;
    while (k < lower.size() && lower[k] == ' ') ++k;
    if (k >= lower.size()) return {};
    // The value is taken from the original tag, not from the lowered copy, because addresses can
    // be case-sensitive.
    char quote = tag[k];
    if (quote == '"' || quote == '\'') {
      size_t end = tag.find(quote, k + 1);
      if (end == std::string_view::npos) return {};
      return DecodeEntities(tag.substr(k + 1, end - k - 1));
    }
    // An unquoted value runs to the next white space or the end of the tag.
    size_t end = k;
    while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) &&
           tag[end] != '>') {
      ++end;
    }
    return DecodeEntities(tag.substr(k, end - k));
  }
  return {};
}

// The leading slash of an end tag is skipped and the name stops at the first character that is not
// a letter or digit, so "/div", "DIV class=x" and "div/" all give "div".
std::string TagName(std::string_view tag) {
  size_t k = 0;
  if (k < tag.size() && tag[k] == '/') ++k;
  size_t end = k;
  while (end < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[end])) != 0)) ++end;
  return Lower(tag.substr(k, end - k));
}

bool IsBlock(const std::string& name) {
  static const char* const kBlocks[] = {
      "p",  "div", "br", "li", "ul",      "ol",      "tr",     "table",  "h1",   "h2",
      "h3", "h4",  "h5", "h6", "section", "article", "header", "footer", "title"};
  return std::any_of(std::begin(kBlocks), std::end(kBlocks),
                     [&](const char* block) { return name == block; });
}

// On a page at path "/a/b.html?x=1", "c.html" resolves to "/a/c.html" and "/c.html" to "/c.html"
// on the same host. An address with its own "://" is returned as it is.
std::string Resolve(std::string_view href, std::string_view pageUrl) {
  if (href.find("://") != std::string_view::npos || href.empty()) return std::string(href);
  size_t schemeEnd = pageUrl.find("://");
  if (schemeEnd == std::string_view::npos) return std::string(href);
  size_t hostEnd = pageUrl.find('/', schemeEnd + 3);
  std::string origin(pageUrl.substr(0, hostEnd));
  if (href[0] == '/') return origin + std::string(href);
  // Query and fragment are cut first, since a slash inside them would be taken for the end of the
  // directory.
  std::string_view base = pageUrl.substr(0, pageUrl.find_first_of("?#"));
  // A last slash that belongs to "://" means the page address has no path, so the link goes
  // directly under the origin.
  size_t slash = base.rfind('/');
  if (slash == std::string_view::npos || slash < schemeEnd + 3)
    return origin + "/" + std::string(href);
  return std::string(base.substr(0, slash + 1)) + std::string(href);
}

}  // namespace

WebPageText WebPageText::Parse(std::string_view body, std::string_view pageUrl) {
  WebPageText page;
  std::string raw;
  std::string title;
  bool inTitle = false;
  bool inLink = false;
  Link link;
  size_t i = 0;
  while (i < body.size()) {
    if (body[i] != '<') {
      size_t next = body.find('<', i);
      std::string_view run =
          body.substr(i, next == std::string_view::npos ? body.size() - i : next - i);
      if (inTitle)
        title += run;
      else
        raw += run;
      // Link text is collected in addition to the page text, so the words of a link also stay in
      // the running text.
      if (inLink) link.text += run;
      i += run.size();
      continue;
    }
    if (body.substr(i, 4) == "<!--") {
      size_t end = body.find("-->", i + 4);
      i = end == std::string_view::npos ? body.size() : end + 3;
      continue;
    }
    size_t end = body.find('>', i);
    // A tag that never closes ends the parse; what was read before it is kept.
    if (end == std::string_view::npos) break;
    std::string_view tag = body.substr(i + 1, end - i - 1);
    std::string name = TagName(tag);
    bool closing = !tag.empty() && tag[0] == '/';
    i = end + 1;
    if (!closing && (name == "script" || name == "style")) {
      // Skip to the matching end tag.
      std::string lower = Lower(body.substr(i));
      size_t close = lower.find("</" + name);
      i = close == std::string::npos ? body.size() : i + close;
      continue;
    }
    if (name == "title") {
      inTitle = !closing;
      continue;
    }
    if (name == "a") {
      if (!closing) {
        inLink = true;
        // A second opening tag before the end tag starts a fresh link, and the unfinished one is
        // lost.
        link = Link();
        link.href = Resolve(AttributeOf(tag, "href"), pageUrl);
      } else if (inLink) {
        inLink = false;
        link.text = Tidy(DecodeEntities(link.text));
        // Anchors without a target are left out of the links.
        if (!link.href.empty()) page.links.push_back(link);
      }
      continue;
    }
    if (IsBlock(name)) raw += '\n';
  }
  page.title = Tidy(DecodeEntities(title));
  page.text = Tidy(DecodeEntities(raw));
  return page;
}

bool WebMessage::Parse(std::string_view url, WebMessage& message) {
  size_t colon = url.find("://");
  // On failure `message` keeps its old content; it is reset only once the form is known to be
  // right.
  if (colon == std::string_view::npos || colon == 0) return false;
  message = WebMessage();
  message.scheme = Lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 3);
  size_t query = rest.find('?');
  std::string_view path = rest.substr(0, query);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  message.path = std::string(path);
  if (query == std::string_view::npos) return true;
  std::string_view args = rest.substr(query + 1);
  // "a=1&b=x%2By" gives a = "1" and b = "x+y". Keys are stored undecoded, a pair without "=" gets
  // an empty value, and a repeated key keeps its last value.
  while (!args.empty()) {
    size_t amp = args.find('&');
    std::string_view pair = args.substr(0, amp);
    size_t eq = pair.find('=');
    std::string key(pair.substr(0, eq));
    std::string value = eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1));
    // Percent escapes of the value.
    std::string decoded;
    for (size_t k = 0; k < value.size(); ++k) {
      if (value[k] == '%' && k + 2 < value.size() + 0 &&
          std::isxdigit(static_cast<unsigned char>(value[k + 1])) &&
          std::isxdigit(static_cast<unsigned char>(value[k + 2]))) {
        decoded += static_cast<char>(std::stoi(value.substr(k + 1, 2), nullptr, 16));
        k += 2;
      } else {
        // A plus stands for a space here; an escaped plus was already handled above and stays a
        // plus.
        decoded += value[k] == '+' ? ' ' : value[k];
      }
    }
    if (!key.empty()) message.args[key] = decoded;
    if (amp == std::string_view::npos) break;
    args.remove_prefix(amp + 1);
  }
  return true;
}

std::string WebHostOf(std::string_view url) {
  std::string lower = Lower(url);
  size_t start;
  if (lower.rfind("http://", 0) == 0) {
    start = 7;
  } else if (lower.rfind("https://", 0) == 0) {
    start = 8;
  } else {
    return {};
  }
  size_t end = lower.find_first_of("/?#", start);
  std::string host =
      lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // Drops user information, so "user@host" yields "host".
  size_t at = host.rfind('@');
  if (at != std::string::npos) host = host.substr(at + 1);
  size_t port = host.rfind(':');
  // A host with a closing bracket is an IPv6 literal whose own colons are not port separators, so
  // it is left whole.
  if (port != std::string::npos && host.find(']') == std::string::npos) host = host.substr(0, port);
  return host;
}

}  // namespace vt::startup
