#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// A regular expression over UTF-8 text, in the common syntax that the client's patterns are
// written in: ordered, leftmost-first alternation, \d \w \s for Unicode digits, word characters
// and blanks, \uXXXX for a character code, and "-" after a class shorthand inside brackets
// ("[\w-\.]") as a plain hyphen. Offsets and lengths are in bytes of the UTF-8 text.
// A bad pattern throws `ArgumentError` when the expression is made.
struct RegexOptions {
  bool ignoreCase = false;
  bool multiline = false;  // ^ and $ also at line breaks
};

class Regex {
 public:
  using Options = RegexOptions;

  struct Match {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string value;
    // Group 1 onwards; a group that took no part is empty with `groupMatched` false.
    std::vector<std::string> groups;
    std::vector<bool> groupMatched;
  };

  explicit Regex(std::string_view pattern) : Regex(pattern, Options()) {}
  Regex(std::string_view pattern, Options options);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  bool IsMatch(std::string_view text) const;
  // The first match at or after byte `start`.
  std::optional<Match> Find(std::string_view text, std::size_t start = 0) const;
  std::vector<Match> FindAll(std::string_view text) const;
  // Replaces every match (or the first `count`); in `replacement`, $0 or $& is the match, $1 to
  // $99 and ${n} are groups and $$ is a dollar sign.
  std::string Replace(std::string_view text, std::string_view replacement, int count = -1) const;
  std::string Replace(std::string_view text,
                      const std::function<std::string(const Match&)>& evaluator) const;
  // The pieces between matches; captured groups of each match are kept between the pieces.
  std::vector<std::string> Split(std::string_view text) const;

  static bool IsMatch(std::string_view text, std::string_view pattern, Options options = {});
  static std::string Replace(std::string_view text, std::string_view pattern,
                             std::string_view replacement);
  // `text` with every character that has a meaning in a pattern escaped.
  static std::string Escape(std::string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vt
