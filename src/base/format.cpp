/*
 * Formats numbers, dates and whole patterns with numbered items such as "{0,8:N2}" as text.
 * FormatArgs parses the items and hands each argument with its format to FormatValue, which sends
 * dates to FormatDate and numbers to FormatNumber. A number is turned into a Decimal, a string of
 * digits with a point position, so that scaling and rounding work on decimal digits and not on
 * binary fractions. Digits are laid out without a sign, which is put in front at the end. Patterns
 * that cannot be read end in Bad, which throws FormatError.
 */
#include "base/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/error.h"
#include "base/utf16.h"

namespace vt {
namespace {

// Bounds item indexes as well as widths. It is tested after each digit, so the running values
// cannot overflow.
constexpr int kMaxWidth = 1000000;

[[noreturn]] void Bad(std::string_view what, std::string_view text) {
  throw FormatError(fmt::format("{}: \"{}\"", what, text));
}

// A decimal number as digits and the position of the point: 0.<digits> x 10^point.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  // May be negative or lie past the last digit: 0.05 is "5" with point -1, and 1200 is "12" with
  // point 4.
  int point = 0;

  bool IsZero() const { return digits.empty(); }

  // Restores the form the other methods count on, with no zeros at either end. A dropped leading
  // zero moves the point left: "0050" with point 2 becomes "5" with point 0, still 0.5. Trailing
  // zeros add nothing, so dropping them leaves the point alone.
  void Trim() {
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
      digits.clear();
      point = 0;
      return;
    }
    digits.erase(0, first);
    point -= static_cast<int>(first);
    std::size_t last = digits.find_last_not_of('0');
    digits.erase(last + 1);
  }

  // Keeps `decimals` digits after the point, a tie away from zero.
  void RoundToDecimals(int decimals) { RoundAtIndex(point + decimals); }
  // Keeps `count` significant digits.
  void RoundToSignificant(int count) { RoundAtIndex(count); }

  // Cuts the digits from `index` on; the first one cut decides the rounding. Index 0 is valid and
  // may leave a lone carry: 0.6 to no decimals becomes 1.
  void RoundAtIndex(int index) {
    if (index >= static_cast<int>(digits.size())) return;
    // The first place cut lies before the stored digits and is therefore a zero, so the value
    // rounds to zero: 0.06 to no decimals has index -1.
    if (index < 0) {
      digits.clear();
      point = 0;
      return;
    }
    bool up = digits[static_cast<std::size_t>(index)] >= '5';
    digits.erase(static_cast<std::size_t>(index));
    if (up) {
      int i = index - 1;
      // Carries through nines. 9.99 to one decimal keeps "99", which turns into "00"; a 1 goes in
      // front and the point moves from 1 to 2, giving 10.
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++point;
      } else {
        ++digits[static_cast<std::size_t>(i)];
      }
    }
    // The carry leaves zeros behind and the cut may expose some, so the form is restored.
    Trim();
  }

  // The digits before the point ("" for a value below 1).
  std::string IntegerDigits() const {
    if (point <= 0) return "";
    std::string out = digits.substr(0, std::min<std::size_t>(digits.size(), point));
    // Puts back the zeros that Trim removed before the point: "12" with point 4 gives "1200".
    out.append(static_cast<std::size_t>(point) - out.size(), '0');
    return out;
  }
  // `count` digits after the point, zero-padded.
  std::string FractionDigits(int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
      // Places outside the stored digits read as zero. For 0.05 the indexes are -1 and 0, giving
      // "05".
      int index = point + i;
      out += index >= 0 && index < static_cast<int>(digits.size())
                 ? digits[static_cast<std::size_t>(index)]
                 : '0';
    }
    return out;
  }
};

Decimal FromUnsigned(uint64_t value, bool negative) {
  Decimal number;
  number.negative = negative;
  number.digits = std::to_string(value);
  number.point = static_cast<int>(number.digits.size());
  number.Trim();
  return number;
}

// Exact enough for rounding at any decimal a format can ask for: 40 significant digits more
// than a double holds.
Decimal FromDoubleExact(double value) {
  // An infinity or NaN yields no usable digits here, so the formatters test `value` before they
  // read `exact`.
  Decimal number;
  number.negative = std::signbit(value);
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.56e", std::fabs(value));
  std::string text(buffer);
  auto e = text.find('e');
  number.digits = text.substr(0, 1) + text.substr(2, e - 2);
  // Scientific notation has one digit before its point and Decimal has none, hence the extra 1:
  // 12.5 prints as 1.25e+01 and gets point 2.
  number.point = std::atoi(text.c_str() + e + 1) + 1;
  number.Trim();
  return number;
}

// The shortest digits that read back as the same value.
template <class Float>
Decimal FromShortest(Float value) {
  // Accepts both shapes the library may print. "0.001" becomes "0001" with point 1 and trims to
  // "1" with point -2; "1e+20" becomes "1" with point 21. The type matters: a float 0.1 gives
  // "0.1", but the same value widened to double would need many more digits.
  Decimal number;
  number.negative = std::signbit(value);
  std::string text = fmt::format("{}", std::fabs(value));
  auto e = text.find('e');
  std::string mantissa = text.substr(0, e);
  int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
  auto dot = mantissa.find('.');
  int point = static_cast<int>(dot == std::string::npos ? mantissa.size() : dot);
  if (dot != std::string::npos) mantissa.erase(dot, 1);
  number.digits = mantissa;
  number.point = point + exponent;
  number.Trim();
  return number;
}

std::string Group(const std::string& digits) {
  std::string out;
  int count = static_cast<int>(digits.size());
  for (int i = 0; i < count; ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: "1234567" gets
    // one before the 2 and one before the 5.
    if (i > 0 && (count - i) % 3 == 0) out += ',';
    out += digits[static_cast<std::size_t>(i)];
  }
  return out;
}

// Expects a number already rounded to `decimals`, since further digits are cut off and not
// rounded. The sign is left to the caller.
std::string Fixed(const Decimal& number, int decimals, bool grouped) {
  std::string whole = number.IntegerDigits();
  if (whole.empty()) whole = "0";
  std::string out = grouped ? Group(whole) : whole;
  if (decimals > 0) out += "." + number.FractionDigits(decimals);
  return out;
}

std::string Exponent(int exponent, char letter, int minDigits, bool plusSign) {
  std::string out(1, letter);
  if (exponent < 0) {
    out += '-';
  } else if (plusSign) {
    out += '+';
  }
  std::string digits = std::to_string(std::abs(exponent));
  // Pads the digits alone, after the sign: exponent 5 with at least three digits gives "E+005".
  if (static_cast<int>(digits.size()) < minDigits) {
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  }
  return out + digits;
}

std::string Scientific(Decimal number, int decimals, char letter, int minExponentDigits) {
  // Rounding comes before the exponent is read because a carry can raise it: 9.99 with one decimal
  // becomes "1.0E+001".
  number.RoundToSignificant(decimals + 1);
  int exponent = number.IsZero() ? 0 : number.point - 1;
  std::string digits = number.digits;
  // Brings back zeros trimmed by the rounding. It also gives zero, which has no digits, a first
  // digit to print.
  digits.resize(static_cast<std::size_t>(decimals) + 1, '0');
  std::string out(1, digits[0]);
  if (decimals > 0) out += "." + digits.substr(1);
  return out + Exponent(exponent, letter, minExponentDigits, true);
}

// General form: fixed unless the exponent is at least `maxDigits` or below -4.
std::string General(const Decimal& number, int maxDigits, char letter) {
  if (number.IsZero()) return "0";
  int exponent = number.point - 1;
  // With `maxDigits` 7, 1234567 has exponent 6 and stays fixed, while 10000000 has 7 and becomes
  // "1E+07". 0.0001 stays fixed and 0.00001 becomes "1E-05".
  if (exponent >= maxDigits || exponent < -4) {
    std::string out(1, number.digits[0]);
    if (number.digits.size() > 1) out += "." + number.digits.substr(1);
    return out + Exponent(exponent, letter, 2, true);
  }
  std::string out = number.IntegerDigits();
  if (out.empty()) out = "0";
  // Counts the stored digits after the point, including zeros right behind it: 0.05 has 1 - (-1) =
  // 2.
  int fraction = static_cast<int>(number.digits.size()) - number.point;
  if (fraction > 0) out += "." + number.FractionDigits(fraction);
  return out;
}

// One numeric argument in the forms the formatters need. Which fields count depends on `type`:
// `bits` and `bytes` are filled for integers and stay 0 for floats.
struct Number {
  enum class Type { Integer, Float, Double } type;
  Decimal exact;  // the exact value (integers) or near-exact digits (floats)
  double value = 0;
  uint64_t bits = 0;  // two's complement of an integer, for hex
  int bytes = 0;
};

Number ToNumber(const FormatArg& arg) {
  Number number;
  switch (arg.kind()) {
    case FormatArg::Kind::Signed: {
      int64_t value = arg.AsSigned();
      number.type = Number::Type::Integer;
      // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating
      // it as signed would overflow.
      uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : uint64_t(value);
      number.exact = FromUnsigned(magnitude, value < 0);
      number.value = static_cast<double>(value);
      number.bits = static_cast<uint64_t>(value);
      number.bytes = arg.Bytes();
      break;
    }
    case FormatArg::Kind::Unsigned:
      number.type = Number::Type::Integer;
      number.exact = FromUnsigned(arg.AsUnsigned(), false);
      number.value = static_cast<double>(arg.AsUnsigned());
      number.bits = arg.AsUnsigned();
      number.bytes = arg.Bytes();
      break;
    case FormatArg::Kind::Float:
    case FormatArg::Kind::Double:
      number.type =
          arg.kind() == FormatArg::Kind::Float ? Number::Type::Float : Number::Type::Double;
      number.value = arg.AsDouble();
      number.exact = FromDoubleExact(arg.AsDouble());
      break;
    default: break;
  }
  return number;
}

// Leaves out the minus when the body shows nothing but zeros: -0.001 under "F2" gives "0.00".
std::string Signed(const Decimal& number, const std::string& body) {
  bool allZero = body.find_first_of("123456789") == std::string::npos;
  return number.negative && !allZero ? "-" + body : body;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

std::string DefaultNumberText(const Number& number) {
  if (number.type == Number::Type::Integer)
    return Signed(number.exact, Fixed(number.exact, 0, false));
  if (!std::isfinite(number.value)) return NonFinite(number.value);
  if (number.type == Number::Type::Float) {
    // The argument was widened to double, so it is narrowed again to find the shortest digits of
    // the float itself.
    Decimal shortest = FromShortest(static_cast<float>(number.value));
    // At least 7 places, or more when the value has more digits: 16777216 has eight and is written
    // in full, not with an exponent.
    int maxDigits = std::max(static_cast<int>(shortest.digits.size()), 7);
    return Signed(shortest, General(shortest, maxDigits, 'E'));
  }
  // Fixed while the digits reach the point: up to 15 places, or more when every digit counts.
  Decimal shortest = FromShortest(number.value);
  // The floor of 15 writes 1e14 out in full and turns 1e15 into "1E+15".
  int maxDigits = std::max(static_cast<int>(shortest.digits.size()), 15);
  return Signed(shortest, General(shortest, maxDigits, 'E'));
}

// Tells "N", which leaves the default to the letter, from "N0", which asks for no decimals. It
// relies on IsStandard having accepted the format, so there are one or two digits and the result
// is at most 99.
std::optional<int> StandardPrecision(std::string_view format) {
  if (format.size() == 1) return std::nullopt;
  int precision = 0;
  for (char c : format.substr(1)) precision = precision * 10 + (c - '0');
  return precision;
}

// A letter with up to two digits is a standard format. Anything else, such as "0.0" or "N100", is
// read as a custom one.
bool IsStandard(std::string_view format) {
  if (format.empty() || format.size() > 3) return false;
  char letter = format[0];
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
  for (char c : format.substr(1)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string FormatStandard(const Number& number, std::string_view format) {
  char letter = format[0];
  std::optional<int> precision = StandardPrecision(format);
  bool integer = number.type == Number::Type::Integer;
  if (!integer && !std::isfinite(number.value)) return NonFinite(number.value);
  switch (letter) {
    case 'D':
    case 'd': {
      if (!integer) Bad("D needs an integer", format);
      std::string digits = Fixed(number.exact, 0, false);
      int width = precision.value_or(0);
      // The width counts digits without the sign: -42 under "D5" gives "-00042".
      if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
      }
      return number.exact.negative ? "-" + digits : digits;
    }
    case 'X':
    case 'x': {
      if (!integer) Bad("X needs an integer", format);
      uint64_t bits = number.bits;
      // A negative value was sign-extended to 64 bits, so the extra ones are masked off: -1 in
      // four bytes prints as "FFFFFFFF". Eight bytes need no mask, and a shift by 64 would be
      // undefined.
      if (number.bytes < 8) bits &= (uint64_t(1) << (8 * number.bytes)) - 1;
      std::string digits = letter == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
      int width = precision.value_or(0);
      if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
      }
      return digits;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      Decimal value = number.exact;
      int decimals = precision.value_or(2);
      // Rounded before Fixed, which cuts, and before Signed, so that a value rounded away to zero
      // loses its minus.
      value.RoundToDecimals(decimals);
      return Signed(value, Fixed(value, decimals, letter == 'N' || letter == 'n'));
    }
    case 'P':
    case 'p': {
      Decimal value = number.exact;
      value.point += 2;
      int decimals = precision.value_or(2);
      value.RoundToDecimals(decimals);
      return Signed(value, Fixed(value, decimals, true) + "%");
    }
    case 'E':
    case 'e': {
      std::string body = Scientific(number.exact, precision.value_or(6), letter, 3);
      return Signed(number.exact, body);
    }
    case 'G':
    case 'g': {
      // "G0" means the same as "G": the shortest digits that read back as the value.
      if (!precision || *precision == 0) {
        std::string text = DefaultNumberText(number);
        if (letter == 'g') {
          auto e = text.find('E');
          if (e != std::string::npos) text[e] = 'e';
        }
        return text;
      }
      Decimal value = number.exact;
      // Rounded first, so General sees the exponent after a carry: 999.9 under "G3" becomes 1000,
      // whose exponent 3 reaches the limit, and prints "1E+03".
      value.RoundToSignificant(*precision);
      return Signed(value, General(value, *precision, letter == 'G' ? 'E' : 'e'));
    }
    case 'R':
    case 'r': return DefaultNumberText(number);
    default: Bad("unknown number format", format);
  }
}

// A custom number format: 0 and # digit places, one ".", "," for thousands (or, just before the
// point or the end, a division by 1000), "%" for percent, quoted or escaped literals, and up to
// three sections (positive;negative;zero).
struct Token {
  // `text` is used by Literal alone; the digit places and the point carry their meaning in `kind`.
  enum Kind { Zero, Hash, Point, Literal } kind;
  std::string text;
};

// Splits at semicolons outside quotes and escapes. The views point into `format`, and there is at
// least one, so the caller may read sections[0] without a test.
std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      // Steps over the escaped character, so "\;" does not end a section.
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

// Picks a section, splits it into tokens, scales and rounds the value to the places found, then
// walks the tokens again to fill in digits. Under "#,##0.00", 1234.5 has one required integer
// digit and two fraction digits and gives "1,234.50".
std::string FormatCustom(const Number& number, std::string_view whole) {
  if (number.type != Number::Type::Integer && !std::isfinite(number.value)) {
    return NonFinite(number.value);
  }
  auto sections = Sections(whole);
  std::string_view format = sections[0];
  bool signInSection = false;
  if (number.exact.IsZero() && sections.size() >= 3) {
    format = sections[2];
  } else if (number.exact.negative && sections.size() >= 2 && !sections[1].empty()) {
    format = sections[1];
    signInSection = true;
  }

  std::vector<Token> tokens;
  int percent = 0;
  int permille = 0;
  bool grouping = false;
  int scaleCommas = 0;
  bool seenPoint = false;
  int pendingCommas = 0;  // commas right after the last digit place of the integer part
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    auto literal = [&](std::string text) {
      if (!tokens.empty() && tokens.back().kind == Token::Literal) {
        tokens.back().text += text;
      } else {
        tokens.push_back({Token::Literal, std::move(text)});
      }
    };
    if (c == '0' || c == '#') {
      // A digit place after the commas shows that they stand between places, which asks for
      // grouping and not for scaling.
      if (pendingCommas > 0 && !seenPoint) grouping = true;
      pendingCommas = 0;
      tokens.push_back({c == '0' ? Token::Zero : Token::Hash, ""});
    } else if (c == '.') {
      if (!seenPoint) {
        // Commas right before the point each divide by 1000: "0,.0" shows 1500 as "1.5".
        scaleCommas += pendingCommas;
        pendingCommas = 0;
        seenPoint = true;
        tokens.push_back({Token::Point, ""});
      }
    } else if (c == ',') {
      if (!seenPoint) {
        // Commas ahead of the first digit place are dropped.
        bool afterDigit = false;
        for (auto& token : tokens)
          afterDigit |= token.kind == Token::Zero || token.kind == Token::Hash;
        if (afterDigit) ++pendingCommas;
      }
    } else if (c == '%') {
      ++percent;
      literal("%");
    } else if (format.substr(i).starts_with("\u2030")) {
      ++permille;
      literal("\u2030");
      // The sign takes three bytes in UTF-8; the loop's own step covers the third.
      i += 2;
    } else if (c == '\\') {
      // A backslash at the very end has nothing to escape and is ignored.
      if (i + 1 < format.size()) literal(std::string(1, format[++i]));
    } else if (c == '\'' || c == '"') {
      std::size_t end = format.find(c, i + 1);
      if (end == std::string_view::npos) Bad("unclosed quote in number format", whole);
      literal(std::string(format.substr(i + 1, end - i - 1)));
      i = end;
    } else {
      literal(std::string(1, c));
    }
  }
  // Without a point, commas at the end scale as well: "0," shows 12345 as "12".
  if (!seenPoint) scaleCommas += pendingCommas;

  Decimal value = number.exact;
  // Moving the point scales without loss: two places right for each percent sign, three right for
  // each per mille sign, three left for each scaling comma.
  value.point += 2 * percent + 3 * permille - 3 * scaleCommas;
  // Zero has no digits, so a point moved to 2 would make IntegerDigits return "00" and "0%" would
  // show "00%".
  if (value.IsZero()) value.point = 0;

  int integerPlaces = 0, minInteger = 0, fractionPlaces = 0, minFraction = 0;
  bool inFraction = false;
  bool seenZero = false;
  for (auto& token : tokens) {
    if (token.kind == Token::Point) {
      inFraction = true;
    } else if (token.kind == Token::Zero || token.kind == Token::Hash) {
      if (inFraction) {
        ++fractionPlaces;
        // Fraction digits are required up to the last 0, so ".0#0" needs three.
        if (token.kind == Token::Zero) minFraction = fractionPlaces;
      } else {
        ++integerPlaces;
        seenZero |= token.kind == Token::Zero;
        // Integer digits are required from the first 0 on, even at a later #: "#0#" needs two.
        if (seenZero) ++minInteger;
      }
    }
  }
  // Comes after the scaling, because the places count decimals of the number as shown.
  value.RoundToDecimals(fractionPlaces);

  std::string integerDigits = value.IntegerDigits();
  if (static_cast<int>(integerDigits.size()) < minInteger) {
    integerDigits.insert(0, static_cast<std::size_t>(minInteger) - integerDigits.size(), '0');
  }
  std::string fraction = value.FractionDigits(fractionPlaces);
  // Drops zeros that stand at # places only: 1.5 under "0.0##" starts as "500" and ends as "5".
  while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') {
    fraction.pop_back();
  }

  std::string out;
  int placeIndex = 0;
  int length = static_cast<int>(integerDigits.size());
  int fractionIndex = 0;
  bool emittedGrouped = false;
  inFraction = false;
  for (auto& token : tokens) {
    switch (token.kind) {
      case Token::Literal: out += token.text; break;
      case Token::Point:
        inFraction = true;
        // With no fraction digits left the point goes too: 3 under "0.##" gives "3".
        if (!fraction.empty()) out += '.';
        break;
      case Token::Zero:
      case Token::Hash:
        if (inFraction) {
          if (fractionIndex < static_cast<int>(fraction.size())) {
            out += fraction[static_cast<std::size_t>(fractionIndex)];
          }
          ++fractionIndex;
        } else if (grouping) {
          // The first integer place writes the whole grouped number and the others write nothing.
          if (!emittedGrouped) out += Group(integerDigits);
          emittedGrouped = true;
        } else {
          // The first place takes every digit the others leave; the rest take one each.
          int fromRight = integerPlaces - placeIndex;  // places from here to the point
          // Digits beyond the places must not be lost. Under "000-0000", 5551234 gives "555-1234",
          // and 15551234 puts two digits at the first place for "1555-1234".
          if (placeIndex == 0) {
            int take = length - (integerPlaces - 1);
            if (take > 0) out += integerDigits.substr(0, static_cast<std::size_t>(take));
          } else {
            int index = length - fromRight;
            // A negative index means the number has no digit for this place, as for 5 at the
            // second place of "###".
            if (index >= 0) out += integerDigits[static_cast<std::size_t>(index)];
          }
          ++placeIndex;
        }
        break;
    }
  }
  // An empty section shows nothing. Without this, -5 would still get its minus and come out as
  // "-".
  if (integerPlaces == 0 && fractionPlaces == 0 && tokens.empty()) return "";
  bool negative = number.exact.negative && !signInSection;
  // The test uses the rounded digits, so -0.4 under "0" gives "0". Otherwise the minus goes before
  // all the text, literals included: -5 under "$0" gives "-$5".
  bool allZero = (integerDigits + fraction).find_first_not_of('0') == std::string::npos;
  return negative && !allZero ? "-" + out : out;
}

std::string FormatNumber(const FormatArg& arg, std::string_view format) {
  Number number = ToNumber(arg);
  if (format.empty()) return DefaultNumberText(number);
  if (IsStandard(format)) return FormatStandard(number, format);
  return FormatCustom(number, format);
}

// Dates, in the invariant culture.
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

std::string_view StandardDatePattern(char letter) {
  switch (letter) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y': return "yyyy MMMM";
    // The empty view tells FormatDate that the letter is unknown.
    default: return {};
  }
}

std::string Padded(long long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return digits;
}

// Reads a run of one letter as a field whose length picks the form: for March, "M" gives 3, "MM"
// 03, "MMM" Mar and "MMMM" March. Quotes, escapes and "%" set `i` themselves and continue, so they
// bypass the step over the run at the end.
std::string FormatDatePattern(const DateTime& date, std::string_view pattern) {
  std::string out;
  int year = date.Year(), month = date.Month(), day = date.Day();
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    int count = static_cast<int>(run);
    switch (c) {
      case 'y':
        if (count <= 2) {
          // The last two digits of the year: 2007 gives "7" for "y" and "07" for "yy".
          out += Padded(year % 100, count);
        } else {
          out += Padded(year, count);
        }
        break;
      case 'M':
        if (count <= 2) {
          out += Padded(month, count);
        } else {
          std::string_view name = kMonthNames[month - 1];
          out += count == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'd':
        if (count <= 2) {
          out += Padded(day, count);
        } else {
          std::string_view name = kDayNames[date.DayOfWeek()];
          out += count == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'H': out += Padded(date.Hour(), std::min(count, 2)); break;
      // Maps 0 to 12, 12 to 12 and 13 to 1, so no hour shows as 0.
      case 'h': out += Padded((date.Hour() + 11) % 12 + 1, std::min(count, 2)); break;
      case 'm': out += Padded(date.Minute(), std::min(count, 2)); break;
      case 's': out += Padded(date.Second(), std::min(count, 2)); break;
      case 'f':
      case 'F': {
        if (count > 7) Bad("too many fraction digits in date format", pattern);
        // Padded to all seven places before the cut, which keeps leading zeros and does not round:
        // 5 ms is 50000 ticks, "0050000", and "fff" gives "005".
        std::string digits = Padded(date.Fraction(), 7).substr(0, static_cast<std::size_t>(count));
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // With the fraction gone, the point already written goes as well, so "ss.FFF" at a whole
          // second ends after the seconds.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't': {
        std::string_view marker = date.Hour() < 12 ? "AM" : "PM";
        out += count == 1 ? marker.substr(0, 1) : marker;
        break;
      }
      case 'g': out += "A.D."; break;
      case 'K':
      case 'z': {
        if (date.IsUtc()) {
          out += c == 'K' ? "Z" : "+00:00";
          break;
        }
        // The same moment in both zones differs in ticks by exactly the offset.
        int64_t offsetTicks = date.Ticks() - date.ToUtc().Ticks();
        int minutes = static_cast<int>(offsetTicks / (DateTime::kTicksPerSecond * 60));
        std::string sign = minutes < 0 ? "-" : "+";
        // The sign is taken beforehand, so hours and minutes divide as positive numbers: -90 gives
        // "-01:30".
        minutes = std::abs(minutes);
        if (c == 'z' && count == 1) {
          out += sign + std::to_string(minutes / 60);
        } else if (c == 'z' && count == 2) {
          out += sign + Padded(minutes / 60, 2);
        } else {
          out += sign + Padded(minutes / 60, 2) + ":" + Padded(minutes % 60, 2);
        }
        break;
      }
      case '\'':
      case '"': {
        std::size_t end = pattern.find(c, i + 1);
        if (end == std::string_view::npos) Bad("unclosed quote in date format", pattern);
        out += pattern.substr(i + 1, end - i - 1);
        i = end + 1;
        continue;
      }
      case '\\':
        if (i + 1 >= pattern.size()) Bad("date format ends in an escape", pattern);
        out += pattern[i + 1];
        i += 2;
        continue;
      case '%':
        // "%d" is the one-letter custom pattern "d".
        i += 1;
        continue;
      // Letters with no meaning here and separators such as "/" and ":" are copied as they stand.
      default: out.append(run, c); break;
    }
    i += run;
  }
  return out;
}

// Measures with Utf16Length and not in bytes. A positive width puts the blanks in front, a
// negative one behind; a longer text is returned whole, not cut.
std::string Pad(std::string text, int width) {
  int length = Utf16Length(text);
  int target = std::abs(width);
  if (length >= target) return text;
  std::string blanks(static_cast<std::size_t>(target - length), ' ');
  return width < 0 ? text + blanks : blanks + text;
}

}  // namespace

FormatArg& FormatArg::operator=(const FormatArg& other) {
  if (this == &other) return *this;
  kind_ = other.kind_;
  signed_ = other.signed_;
  unsigned_ = other.unsigned_;
  double_ = other.double_;
  date_ = other.date_;
  bytes_ = other.bytes_;
  // `text_` may view the object's own `owned_`. Copying that view would tie this object to the
  // other's buffer, so the string is copied and the view aimed at the copy. Any other view is
  // copied as it is, and its text must outlive this object too.
  if (other.text_.data() == other.owned_.data() && !other.owned_.empty()) {
    owned_ = other.owned_;
    text_ = owned_;
  } else {
    owned_.clear();
    text_ = other.text_;
  }
  return *this;
}

std::string ToText(double value) {
  return FormatValue(FormatArg(value));
}
std::string ToText(float value) {
  return FormatValue(FormatArg(value));
}

std::string FormatDate(const DateTime& date, std::string_view pattern) {
  if (pattern.empty()) pattern = "G";
  // A single character is taken as a standard format; a custom pattern of one letter has to be
  // written like "%d".
  if (pattern.size() == 1) {
    std::string_view standard = StandardDatePattern(pattern[0]);
    if (standard.empty()) Bad("unknown date format", pattern);
    // These patterns end in a literal Z or GMT, so a local date must be changed to UTC for that to
    // be true.
    DateTime shown =
        (pattern[0] == 'u' || pattern[0] == 'r' || pattern[0] == 'R') ? date.ToUtc() : date;
    return FormatDatePattern(shown, standard);
  }
  return FormatDatePattern(date, pattern);
}

// Null, booleans, characters and text ignore the format; a null gives an empty string.
std::string FormatValue(const FormatArg& value, std::string_view format) {
  switch (value.kind()) {
    case FormatArg::Kind::Null: return "";
    case FormatArg::Kind::Bool: return value.AsSigned() ? "True" : "False";
    case FormatArg::Kind::Char: return std::string(1, static_cast<char>(value.AsSigned()));
    case FormatArg::Kind::Text: return std::string(value.AsText());
    case FormatArg::Kind::Date: return FormatDate(value.AsDate(), format);
    default: return FormatNumber(value, format);
  }
}

// Copies plain text and replaces each item: "{0,-6:N1}|" with 2.5 gives "2.5   |". Doubled braces
// stand for one brace, and arguments that no item names are passed over.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16 * args.size());
  std::size_t i = 0;
  const std::size_t n = pattern.size();
  while (i < n) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Bad("unmatched } in pattern", pattern);
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A format item: {index[,width][:format]}
    ++i;
    auto skipBlanks = [&] {
      while (i < n && pattern[i] == ' ') ++i;
    };
    if (i >= n || pattern[i] < '0' || pattern[i] > '9') Bad("bad format item in pattern", pattern);
    long long index = 0;
    while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
      index = index * 10 + (pattern[i] - '0');
      if (index > kMaxWidth) Bad("format item index too large", pattern);
      ++i;
    }
    skipBlanks();
    int width = 0;
    if (i < n && pattern[i] == ',') {
      ++i;
      skipBlanks();
      bool left = false;
      if (i < n && pattern[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= n || pattern[i] < '0' || pattern[i] > '9') Bad("bad width in pattern", pattern);
      while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
        width = width * 10 + (pattern[i] - '0');
        if (width > kMaxWidth) Bad("width too large in pattern", pattern);
        ++i;
      }
      if (left) width = -width;
      skipBlanks();
    }
    std::string format;
    if (i < n && pattern[i] == ':') {
      ++i;
      while (true) {
        if (i >= n) Bad("unclosed format item in pattern", pattern);
        if (pattern[i] == '}') {
          // A doubled brace belongs to the format, and the first pair is taken from the left:
          // "{0:0}}}" has the format "0}" and then closes.
          if (i + 1 < n && pattern[i + 1] == '}') {
            format += '}';
            i += 2;
            continue;
          }
          break;
        }
        if (pattern[i] == '{') {
          if (i + 1 < n && pattern[i + 1] == '{') {
            format += '{';
            i += 2;
            continue;
          }
          Bad("{ inside a format item", pattern);
        }
        format += pattern[i++];
      }
    }
    if (i >= n || pattern[i] != '}') Bad("unclosed format item in pattern", pattern);
    ++i;
    // Checked after the item has been read to its end, so a malformed item is reported before a
    // missing argument.
    if (index >= static_cast<long long>(args.size())) {
      throw FormatError(
          fmt::format("pattern \"{}\" asks for argument {} of {}", pattern, index, args.size()));
    }
    std::string text = FormatValue(args[static_cast<std::size_t>(index)], format);
    out += width == 0 ? text : Pad(std::move(text), width);
  }
  return out;
}

}  // namespace vt
