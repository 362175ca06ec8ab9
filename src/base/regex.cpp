/*
 * Runs regular expressions through PCRE2 behind a class that keeps the library out of its header.
 * The constructor adapts the pattern and compiles it once; after that, `Find` is the single place
 * where the matcher runs. `FindAll` calls it repeatedly from moving start offsets, and replacing
 * and splitting walk the resulting list, copying the text between matches. The static helpers
 * compile a temporary expression for each call, so a pattern in frequent use is better kept as an
 * object.
 */
#include "base/regex.h"

// Must come before the PCRE2 header, which uses it to map the generic function names to their
// 8-bit versions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

#include "base/error.h"

namespace vt {
namespace {

// Rewrites what PCRE2 reads differently from the client's patterns: a hyphen after a class
// shorthand inside brackets is a plain hyphen.
std::string Translate(std::string_view pattern) {
  // One pass with three flags: inside brackets, at the first member of a class, and just after a
  // shorthand such as \w. "[\w-\.]" comes out as "[\w\-\.]".
  std::string out;
  out.reserve(pattern.size());
  bool inClass = false;
  bool classStart = false;
  bool afterShorthand = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // An escape is copied as a pair, so that "\[" opens no class and "\]" closes none. A lone
    // backslash at the end is copied as it is and fails to compile.
    if (c == '\\' && i + 1 < pattern.size()) {
      char next = pattern[i + 1];
      out += c;
      out += next;
      ++i;
      afterShorthand = inClass && std::string_view("dDwWsS").find(next) != std::string_view::npos;
      classStart = false;
      continue;
    }
    if (inClass) {
      if (c == '-' && afterShorthand) {
        out += "\\-";
      } else if (c == ']' && !classStart) {
        inClass = false;
        out += c;
      } else {
        out += c;
      }
      // A "^" after the bracket keeps the flag set, so in "[^]a]" the first "]" is a member and
      // the second closes the class.
      classStart = classStart && c == '^';
      afterShorthand = false;
      continue;
    }
    if (c == '[') {
      inClass = true;
      classStart = true;
      afterShorthand = false;
    }
    out += c;
  }
  return out;
}

// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte character at 0 leads to 2. At the end
// of the text the result is one past its size, which ends the loop in `FindAll`.
std::size_t NextCharacter(std::string_view text, std::size_t pos) {
  ++pos;
  while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

}  // namespace

// Owns the compiled pattern. `code` is still null when compilation fails and the constructor
// throws, hence the test in the destructor.
struct Regex::Impl {
  pcre2_code* code = nullptr;
  uint32_t groupCount = 0;
  ~Impl() {
    if (code) pcre2_code_free(code);
  }
};

Regex::Regex(std::string_view pattern, Options options) : impl_(std::make_unique<Impl>()) {
  std::string translated = Translate(pattern);
  uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_ALT_BSUX | PCRE2_MATCH_INVALID_UTF;
  if (options.ignoreCase) flags |= PCRE2_CASELESS;
  if (options.multiline) flags |= PCRE2_MULTILINE;
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(),
                              flags, &error, &errorOffset, nullptr);
  if (impl_->code == nullptr) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    throw ArgumentError(fmt::format("bad pattern \"{}\" at {}: {}", pattern, errorOffset,
                                    reinterpret_cast<const char*>(message)));
  }
  pcre2_pattern_info(impl_->code, PCRE2_INFO_CAPTURECOUNT, &impl_->groupCount);
}

// Defined here because destroying the `unique_ptr` needs the complete `Impl`. A moved-from object
// holds no `Impl` and may only be destroyed or assigned to.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<Regex::Match> Regex::Find(std::string_view text, std::size_t start) const {
  // A start equal to the size is allowed, since an empty match can lie at the very end.
  if (start > text.size()) return std::nullopt;
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
  // The whole text is passed with an offset, not a substring, so that lookbehind, \b and ^ still
  // see what comes before `start`.
  int result = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                           start, 0, data, nullptr);
  if (result < 0) {
    pcre2_match_data_free(data);
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(result, message, sizeof message);
    throw ArgumentError(
        fmt::format("pattern match failed: {}", reinterpret_cast<const char*>(message)));
  }
  PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
  Match match;
  match.offset = ovector[0];
  match.length = ovector[1] - ovector[0];
  match.value = std::string(text.substr(match.offset, match.length));
  for (uint32_t group = 1; group <= impl_->groupCount; ++group) {
    // The start and the end of a group stand side by side in the vector.
    const std::size_t start = ovector[std::size_t{2} * group];
    const std::size_t end = ovector[(std::size_t{2} * group) + 1];
    // `result` is one more than the highest group that matched. For "(a)|(b)", the text "a" gives
    // 2, which rules out group 2; the text "b" gives 3, and group 1 is recognised by its unset
    // offset.
    bool matched = static_cast<int>(group) < result && start != PCRE2_UNSET;
    match.groupMatched.push_back(matched);
    match.groups.push_back(matched ? std::string(text.substr(start, end - start)) : std::string());
  }
  // The offset vector lives inside the match data, so this has to follow the copying.
  pcre2_match_data_free(data);
  return match;
}

bool Regex::IsMatch(std::string_view text) const {
  return Find(text).has_value();
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const {
  std::vector<Match> matches;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto match = Find(text, start);
    if (!match) break;
    // An empty match must move on by a whole character, or the same one would be found forever.
    // "a*" on "baa" yields an empty match at 0, "aa" at 1 and an empty match at 3.
    start = match->length == 0 ? NextCharacter(text, match->offset) : match->offset + match->length;
    matches.push_back(std::move(*match));
  }
  return matches;
}

std::string Regex::Replace(std::string_view text,
                           const std::function<std::string(const Match&)>& evaluator) const {
  std::string out;
  std::size_t copied = 0;
  // The list is complete before the first call of `evaluator`, which then sees the matches from
  // left to right.
  for (const Match& match : FindAll(text)) {
    out.append(text.substr(copied, match.offset - copied));
    out += evaluator(match);
    copied = match.offset + match.length;
  }
  out.append(text.substr(copied));
  return out;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement, int count) const {
  int done = 0;
  return Replace(text, [&](const Match& match) -> std::string {
    // Past the limit each match is replaced by itself. A count of 0 thus changes nothing, and a
    // negative one sets no limit.
    if (count >= 0 && done >= count) return match.value;
    ++done;
    std::string out;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
      char c = replacement[i];
      if (c != '$' || i + 1 >= replacement.size()) {
        out += c;
        continue;
      }
      char next = replacement[i + 1];
      auto group = [&](std::size_t number) {
        if (number == 0) return match.value;
        return number <= match.groups.size() ? match.groups[number - 1] : std::string();
      };
      if (next == '$') {
        out += '$';
        ++i;
      } else if (next == '&') {
        out += match.value;
        ++i;
      } else if (next >= '0' && next <= '9') {
        std::size_t number = static_cast<std::size_t>(next - '0');
        ++i;
        // A second digit is taken only if that group exists: with 3 groups "$12" is group 1
        // followed by "2", with 12 groups it is group 12.
        if (i + 1 < replacement.size() && replacement[i + 1] >= '0' && replacement[i + 1] <= '9' &&
            number * 10 + static_cast<std::size_t>(replacement[i + 1] - '0') <=
                match.groups.size()) {
          number = number * 10 + static_cast<std::size_t>(replacement[++i] - '0');
        }
        // A reference to a group that the pattern lacks stays in the output as written.
        if (number > match.groups.size()) {
          out += '$';
          out += std::to_string(number);
        } else {
          out += group(number);
        }
      } else if (next == '{') {
        std::size_t close = replacement.find('}', i + 2);
        std::string_view inside = close == std::string_view::npos
                                      ? std::string_view()
                                      : replacement.substr(i + 2, close - i - 2);
        bool digits =
            !inside.empty() && inside.find_first_not_of("0123456789") == std::string_view::npos;
        if (digits && std::stoul(std::string(inside)) <= match.groups.size()) {
          out += group(std::stoul(std::string(inside)));
          i = close;
        } else {
          // Only the dollar sign is written here; the loop then copies the rest, so "${name}"
          // stays as it is.
          out += c;
        }
      } else {
        out += c;
      }
    }
    return out;
  });
}

std::vector<std::string> Regex::Split(std::string_view text) const {
  std::vector<std::string> pieces;
  std::size_t copied = 0;
  for (const Match& match : FindAll(text)) {
    // An empty match at either end would add an empty piece. An empty pattern therefore splits
    // "abc" into "a", "b" and "c".
    if (match.length == 0 && (match.offset == 0 || match.offset == text.size())) continue;
    pieces.emplace_back(text.substr(copied, match.offset - copied));
    for (std::size_t g = 0; g < match.groups.size(); ++g) {
      // Splitting "a-b" at "(-)" gives "a", "-", "b"; a group that took no part adds no piece.
      if (match.groupMatched[g]) pieces.push_back(match.groups[g]);
    }
    copied = match.offset + match.length;
  }
  pieces.emplace_back(text.substr(copied));
  return pieces;
}

bool Regex::IsMatch(std::string_view text, std::string_view pattern, Options options) {
  return Regex(pattern, options).IsMatch(text);
}

std::string Regex::Replace(std::string_view text, std::string_view pattern,
                           std::string_view replacement) {
  return Regex(pattern).Replace(text, replacement);
}

std::string Regex::Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\*+?|{}[]()^$.# \t\n\r\f").find(c) != std::string_view::npos) {
      out += '\\';
      // Control characters turn into their letter, so a tab becomes a backslash and "t" instead of
      // a backslash before a raw tab.
      if (c == '\t') c = 't';
      if (c == '\n') c = 'n';
      if (c == '\r') c = 'r';
      if (c == '\f') c = 'f';
    }
    out += c;
  }
  return out;
}

}  // namespace vt
