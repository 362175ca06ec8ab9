/*
 * Makes pictures, a mesh and a sound from an id, with a name or a shape to steer some of them. The
 * id gives a hue through Colour and picks variants through Pick; the body functions write SVG
 * shapes for a fixed box, and Svg wraps them in a document of that size. Names become pen strokes,
 * or words that choose a shape or colour, not SVG text. There is no state and no randomness, so
 * the same arguments give the same result, and changing a table or formula here changes how
 * existing ids look.
 */
#include "figure_generator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace vt::packer {
namespace {

// Multiplying an id by this and keeping the fraction spreads neighbouring ids around the colour
// circle: ids 0, 1, 2 and 3 land at 0, 0.618, 0.236 and 0.854.
constexpr double kGoldenRatioFraction = 0.6180339887498949;
// Saturation and brightness are the same for each id, so Colour varies the hue alone and no id
// comes out grey or nearly black.
constexpr double kSaturation = 0.55;
constexpr double kBrightness = 0.85;
// FaceBody writes its coordinates for a box of 128 by 128. A new value here would change the view
// box but not those shapes; the same holds for the icon, town, screen and logo sizes below and
// their drawings.
constexpr int kPortraitSize = 128;
constexpr int kIconSize = 64;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kTownWidth = 160;
constexpr int kTownHeight = 120;
constexpr int kLogoWidth = 512;
constexpr int kLogoHeight = 192;
// Six sides give 2 * 6 + 2 = 14 vertices and 4 * 6 = 24 triangles in ColumnMeshJson.
constexpr int kColumnSides = 6;
constexpr float kColumnRadius = 0.35f;
constexpr float kColumnHeight = 1.8f;
// In samples per second. With 0.25 seconds of tone, 5512.5 is cut to 5512 samples, which at two
// bytes each is 11024 bytes of sound after a header of 44.
constexpr int kSampleRate = 22050;
constexpr double kToneSeconds = 0.25;
// In hertz, the pitch of step 0; step 12 doubles it to 440 and the last one, 23, reaches about
// 831.
constexpr double kLowestPitch = 220.0;
constexpr int kPitchSteps = 24;  // two octaves of semitones
// The fade at either end lasts 22050 * 0.02 = 441 samples.
constexpr double kFadeSeconds = 0.02;
// A share of the full 16-bit range: the loudest sample is about 0.3 * 32767 = 9830, far from
// clipping.
constexpr double kLoudness = 0.3;

// The theme's colours.
constexpr const char* kInk = "#1f1a17";
constexpr const char* kLacquer = "#9e2b25";
constexpr const char* kGold = "#c9a24a";
constexpr const char* kParchment = "#efe3c2";

// Stroke letters on a grid 4 wide and 6 high (y down): polylines split by '|', points by ' '.
constexpr double kGlyphWidth = 4;
// Text heights are divided by this to get the size of one grid unit, so a height of 12 makes each
// unit 2 pixels.
constexpr double kGlyphHeight = 6;
// One unit more than a letter's width, which leaves the gap between two letters. StrokeTextWidth
// takes that unit off again after the last one.
constexpr double kGlyphAdvance = 5;
constexpr double kSpaceAdvance = 3;
// Stroke thickness as a share of the letter height.
constexpr double kStrokeShare = 0.14;

// Gives the strokes of one character, or null when there are none for it. StrokeText reads the
// strings with a very plain parser, so a new entry must keep the form exactly: two numbers joined
// by one comma, a space between points, and a bar where the pen is lifted. Small letters are not
// listed because DrawnAs turns them into capitals first.
const char* GlyphOf(char c) {
  switch (c) {
    case 'A': return "0,6 2,0 4,6|1,4 3,4";
    case 'B': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6";
    case 'C': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5";
    case 'D': return "0,0 0,6 2,6 4,4 4,2 2,0 0,0";
    case 'E': return "4,0 0,0 0,6 4,6|0,3 3,3";
    case 'F': return "4,0 0,0 0,6|0,3 3,3";
    case 'G': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3 2,3";
    case 'H': return "0,0 0,6|4,0 4,6|0,3 4,3";
    case 'I': return "1,0 3,0|2,0 2,6|1,6 3,6";
    case 'J': return "4,0 4,5 3,6 1,6 0,5";
    case 'K': return "0,0 0,6|4,0 0,4|1,3 4,6";
    case 'L': return "0,0 0,6 4,6";
    case 'M': return "0,6 0,0 2,3 4,0 4,6";
    case 'N': return "0,6 0,0 4,6 4,0";
    case 'O':
    case '0': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
    case 'P': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3";
    case 'Q': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2,4 4,6";
    case 'R': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6";
    case 'S': return "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5";
    case 'T': return "0,0 4,0|2,0 2,6";
    case 'U': return "0,0 0,5 1,6 3,6 4,5 4,0";
    case 'V': return "0,0 2,6 4,0";
    case 'W': return "0,0 1,6 2,3 3,6 4,0";
    case 'X': return "0,0 4,6|4,0 0,6";
    case 'Y': return "0,0 2,3 4,0|2,3 2,6";
    case 'Z': return "0,0 4,0 0,6 4,6";
    case '1': return "1,1 2,0 2,6|1,6 3,6";
    case '2': return "0,1 1,0 3,0 4,1 4,2 0,6 4,6";
    case '3': return "0,1 1,0 3,0 4,1 4,2 3,3 1,3|3,3 4,4 4,5 3,6 1,6 0,5";
    case '4': return "3,6 3,0 0,4 4,4";
    case '5': return "4,0 0,0 0,3 3,3 4,4 4,5 3,6 0,6";
    case '6': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3";
    case '7': return "0,0 4,0 1,6";
    case '8': return "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3";
    case '9': return "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 1,6 0,5";
    case '-': return "1,3 3,3";
    case '.': return "2,5.6 2,6";
    case '\'': return "2,0 2,1.5";
    default: return nullptr;
  }
}

// The letter a byte of UTF-8 text is drawn as: capitals for small letters; nothing (but a
// letter's room) for a character the strokes do not cover, whose continuation bytes are skipped.
char DrawnAs(unsigned char c) {
  // In ASCII a small letter lies 32 above its capital: 'a' is 97 and 'A' is 65. Other bytes pass
  // through unchanged, and GlyphOf decides whether they have strokes.
  return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
}
bool IsContinuation(unsigned char c) {
  // In UTF-8 the bytes after a character's first one have the top bits 10. For the two bytes c3
  // a9, c3 & c0 is c0 and counts as a character, while a9 & c0 is 80 and is skipped, so the pair
  // takes the room of one letter.
  return (c & 0xc0) == 0x80;
}

// Both the measuring and the drawing of text step by this, which keeps centred text centred.
double Advance(unsigned char c) {
  return c == ' ' ? kSpaceAdvance : kGlyphAdvance;
}

// Channels run from 0 to 1; Hex turns them into bytes.
struct Rgb {
  double r, g, b;
};

// Turns the id's hue into red, green and blue by the usual six-sector conversion. For id 1 the hue
// is 0.618, so h is 3.708: sector 3 with f = 0.708, which gives the blue #6284d9. Going through
// unsigned keeps the hue from being negative for a negative id.
Rgb Colour(int id) {
  double hue =
      std::fmod(static_cast<double>(static_cast<unsigned>(id)) * kGoldenRatioFraction, 1.0);
  double h = hue * 6.0;
  int sector = static_cast<int>(h) % 6;
  double f = h - std::floor(h);
  // Of the three channels one is `v`, the brightest, and one is `p`, the darkest. The third climbs
  // through `t` in even sectors and falls through `q` in odd ones, so the colours meet without a
  // jump where sectors touch.
  double p = kBrightness * (1 - kSaturation);
  double q = kBrightness * (1 - kSaturation * f);
  double t = kBrightness * (1 - kSaturation * (1 - f));
  double v = kBrightness;
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

std::string Hex(Rgb c) {
  // Clamped first, so a channel pushed past 1 by shading still fits two hex digits. 0.3825 becomes
  // 97.54, is rounded to 98 and is written as 62.
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

// A factor below 1 darkens and keeps the hue, because the three channels shrink in the same
// proportion.
Rgb Shade(Rgb c, double factor) {
  return {c.r * factor, c.g * factor, c.b * factor};
}

// The variant `id` picks among `count`, a different digit of the id for each `salt`, so that the
// choices do not move together.
int Pick(int id, int count, int salt) {
  // Dividing by 3 once per salt drops that many base-3 digits, and 7 per salt shifts the start.
  // For id 5, count 3 and salt 1: 5 / 3 is 1, plus 7 is 8, and 8 % 3 gives 2. Higher salts change
  // more slowly, so ids 0 to 2 share a skin and ids 0 to 8 share a hair colour. Unsigned
  // arithmetic keeps the result between 0 and count - 1 even for a negative id, so it can index an
  // array.
  auto value = static_cast<unsigned>(id);
  for (int i = 0; i < salt; ++i) value /= 3;
  return static_cast<int>((value + static_cast<unsigned>(salt) * 7u) %
                          static_cast<unsigned>(count));
}

// The view box equals the size in pixels, so one unit in a body is one pixel at natural size. The
// body goes in as it is and must already be valid markup; names meet that because they arrive as
// path numbers.
std::string Svg(int width, int height, const std::string& body) {
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{1}' viewBox='0 0 {0} {1}'>"
      "{2}</svg>",
      width, height, body);
}

// Stroke letters in `colour`, centred on `centreX`, at most `maxWidth` wide.
std::string CentredText(std::string_view text, double centreX, double top, double height,
                        double maxWidth, const char* colour) {
  // Measured at the wanted height first, because the start of the text depends on its final width.
  double width = StrokeTextWidth(text, height);
  if (width > maxWidth && width > 0) {
    // Shrinks text that is too wide and moves it down by half the height it loses, so that its
    // middle stays put. Ten letters at height 14 are 49 * 14 / 6 = 114.3 wide; for a limit of 106
    // the height becomes 12.98 and the top moves down by 0.51. `width` must keep its old value
    // until `top` is worked out.
    height *= maxWidth / width;
    top += (height * width / maxWidth - height) / 2;
    width = maxWidth;
  }
  std::string path = StrokeText(text, centreX - width / 2, top, height);
  // Text that is empty or has no drawable letter adds no element at all, rather than a path
  // without data.
  if (path.empty()) return {};
  // Thickness follows the final height, so shrunken text gets thinner strokes: 14 high gives 1.96,
  // and the floor of 1 keeps tiny letters visible.
  return fmt::format(
      "<path d='{}' fill='none' stroke='{}' stroke-width='{:.2f}' stroke-linecap='round' "
      "stroke-linejoin='round'/>",
      path, colour, std::max(1.0, height * kStrokeShare));
}

// Writes the lowest byte first, as WAV files need on any machine. 22050 is 0x5622, so in four
// bytes it becomes 22 56 00 00.
void PutNumber(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
}

// Copies exactly four characters and no terminator, so a shorter tag has to be padded with a
// space, as "fmt " is.
void PutText(std::vector<std::uint8_t>& out, const char* text) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
}

// A head: skin, hair, beard and headgear by the id; a woman's has no beard, and her hair is
// dressed high with a pin and falls to her shoulders; a boy's has no beard nor helmet, a calm
// brow and his hair tied in two tufts.
std::string FaceBody(int id, bool woman, bool child) {
  // SVG paints elements in the order they are written, so the order of the pieces below is their
  // depth: robe and neck, ears, head, features, then beard and headgear. Moving a block changes
  // what covers what.
  static constexpr std::array<const char*, 3> kSkins = {"#eac6a0", "#d8a878", "#c48c5c"};
  static constexpr std::array<const char*, 4> kHair = {"#2b2420", "#4a3526", "#1b1b22", "#8f8a84"};
  static constexpr std::array<const char*, 6> kRobes = {kLacquer,  "#2f4f7a", "#3c6b4a",
                                                        "#5b3a6e", "#3a302a", "#7a5a2a"};
  // The count passed to Pick must equal the array's size: a larger one would read past the end,
  // and a smaller one would leave entries unused. Each choice has its own salt so that skin, hair
  // and robe do not change together.
  const char* skin = kSkins[static_cast<std::size_t>(Pick(id, 3, 1))];
  const char* hair = kHair[static_cast<std::size_t>(Pick(id, 4, 2))];
  const char* robe = kRobes[static_cast<std::size_t>(Pick(id, 6, 3))];
  std::string out;
  // Shoulders in the robe, the collar in gold, the neck.
  out += fmt::format(
      "<path d='M8 128 Q14 92 64 88 Q114 92 120 128 Z' fill='{0}' stroke='{1}' stroke-width='2'/>"
      "<path d='M48 90 L64 112 L80 90' fill='none' stroke='{2}' stroke-width='4'/>"
      "<rect x='55' y='74' width='18' height='20' fill='{3}' stroke='{1}' stroke-width='1.5'/>",
      robe, kInk, kGold, skin);
  // Ears, then the head over them.
  out += fmt::format(
      "<ellipse cx='42' cy='62' rx='5' ry='8' fill='{0}' stroke='{1}' stroke-width='1.5'/>"
      "<ellipse cx='86' cy='62' rx='5' ry='8' fill='{0}' stroke='{1}' stroke-width='1.5'/>"
      "<ellipse cx='64' cy='60' rx='22' ry='26' fill='{0}' stroke='{1}' stroke-width='2'/>",
      skin, kInk);
  // Brows (a stern or a calm look), eyes, nose and mouth.
  bool stern = !woman && !child && Pick(id, 2, 4) == 0;
  if (woman) {
    // Her hair falls behind her shoulders, drawn before the face over it.
    out.insert(0, fmt::format("<path d='M38 60 Q34 96 44 110 L84 110 Q94 96 90 60 Z' fill='{0}' "
                              "stroke='{1}' stroke-width='1.5'/>",
                              hair, kInk));
  }
  // The inner ends of the brows stay at y = 53 while the outer ends move: 48 slants them steeply
  // for a stern look, 52 leaves them almost level. Smaller y is higher up.
  out += fmt::format(
      "<path d='M48 {0} L60 53 M80 {0} L68 53' stroke='{1}' stroke-width='{3}' "
      "stroke-linecap='round' fill='none'/>"
      "<ellipse cx='55' cy='59' rx='3' ry='2.5' fill='{2}'/>"
      "<ellipse cx='73' cy='59' rx='3' ry='2.5' fill='{2}'/>"
      "<path d='M64 61 L61 69 L66 69' stroke='{2}' stroke-width='1.5' fill='none'/>"
      "<path d='M57 76 Q64 79 71 76' stroke='{4}' stroke-width='{5}' fill='none'/>",
      stern ? 48 : 52, hair, kInk, woman || child ? 2.0 : 3.5, woman ? kLacquer : kInk,
      woman ? 3 : 2);
  if (woman) {
    // Hair parted over the brow and gathered in a knot high on the head, held by a gold pin
    // with a red flower.
    out += fmt::format(
        "<path d='M40 60 Q38 32 64 30 Q90 32 88 60 Q84 44 70 40 Q64 48 58 40 Q44 44 40 60 Z' "
        "fill='{0}' stroke='{1}' stroke-width='1.5'/>"
        "<ellipse cx='64' cy='22' rx='16' ry='10' fill='{0}' stroke='{1}' stroke-width='1.5'/>"
        "<path d='M44 20 L86 26' stroke='{2}' stroke-width='3' stroke-linecap='round'/>"
        "<circle cx='84' cy='30' r='5' fill='{3}' stroke='{1}' stroke-width='1'/>",
        hair, kInk, kGold, kLacquer);
    // Leaves before the beard and headgear below, which are for grown men.
    return out;
  }
  if (child) {
    // Hair over the brow and two tufts tied up on either side of the crown.
    out += fmt::format(
        "<path d='M41 58 Q40 32 64 32 Q88 32 87 58 Q82 44 64 44 Q46 44 41 58 Z' fill='{0}' "
        "stroke='{1}' stroke-width='1.5'/>"
        "<circle cx='46' cy='32' r='8' fill='{0}' stroke='{1}' stroke-width='1.5'/>"
        "<circle cx='82' cy='32' r='8' fill='{0}' stroke='{1}' stroke-width='1.5'/>"
        "<path d='M50 38 L53 35 M78 38 L75 35' stroke='{2}' stroke-width='3' "
        "stroke-linecap='round'/>",
        hair, kInk, kLacquer);
    // Leaves here for the same reason, so a boy keeps his tufts uncovered.
    return out;
  }
  // The beard comes before the headgear, so a helmet or cap lies over it where they meet.
  switch (Pick(id, 3, 5)) {
    case 1:  // moustache and goatee
      out += fmt::format(
          "<path d='M54 74 Q64 69 74 74' stroke='{0}' stroke-width='3' fill='none'/>"
          "<path d='M59 81 Q64 96 69 81 Z' fill='{0}'/>",
          hair);
      break;
    case 2:  // a long beard
      out += fmt::format(
          "<path d='M44 66 Q46 100 64 114 Q82 100 84 66 Q76 80 64 80 Q52 80 44 66 Z' "
          "fill='{0}' stroke='{1}' stroke-width='1'/>",
          hair, kInk);
      break;
    default: break;  // clean-shaven
  }
  // Salt 0 uses the id undivided, so headgear changes with each step of the id: 0 gives a topknot,
  // 1 a helmet, 2 a cap and 3 a topknot again. It is the quickest way to tell neighbouring ids
  // apart.
  switch (Pick(id, 3, 0)) {
    case 0:  // hair in a topknot with a gold pin
      out += fmt::format(
          "<path d='M41 58 Q40 30 64 30 Q88 30 87 58 Q82 42 64 42 Q46 42 41 58 Z' fill='{0}' "
          "stroke='{1}' stroke-width='1.5'/>"
          "<circle cx='64' cy='26' r='9' fill='{0}' stroke='{1}' stroke-width='1.5'/>"
          "<rect x='50' y='24' width='28' height='4' rx='2' fill='{2}' stroke='{1}' "
          "stroke-width='1'/>",
          hair, kInk, kGold);
      break;
    case 1:  // an iron helmet with a red plume
      out += fmt::format(
          "<path d='M64 24 Q72 6 84 4 Q74 14 72 26 Z' fill='{2}' stroke='{0}' "
          "stroke-width='1.5'/>"
          "<path d='M36 60 Q36 24 64 22 Q92 24 92 60 L85 60 Q83 42 64 42 Q45 42 43 60 Z' "
          "fill='#7d848e' stroke='{0}' stroke-width='2'/>"
          "<rect x='40' y='40' width='48' height='6' rx='2' fill='{1}' stroke='{0}' "
          "stroke-width='1.5'/>",
          kInk, kGold, kLacquer);
      break;
    // Case 2 lands here, since Pick gives 0, 1 or 2 for a count of 3.
    default:  // a scholar's black cap tied with a band
      out += fmt::format(
          "<path d='M40 52 Q40 26 64 26 Q88 26 88 52 Z' fill='{0}' stroke='{0}' "
          "stroke-width='1'/>"
          "<path d='M40 50 L88 50' stroke='{1}' stroke-width='3'/>"
          "<path d='M86 48 Q98 56 96 70 M88 50 Q102 52 104 64' stroke='{0}' stroke-width='3' "
          "fill='none'/>",
          "#25211e", kGold);
      break;
  }
  return out;
}

// `tint` colours the shapes that have no colour of their own (a gem, a jade disc, a pill...).
std::string ItemBody(ItemShape shape, const std::string& tint) {
  // Each case returns shapes for a 64 by 64 box without the surrounding document. Shapes that
  // leave `tint` out, such as the sword, look the same for each id and name. The switch has no
  // default, which lets a compiler that checks enums point out a shape added without a drawing.
  switch (shape) {
    case ItemShape::Sword:
      // Drawn upright and then turned 45 degrees around the middle of the box, so its coordinates
      // are easiest to change as those of a vertical sword.
      return fmt::format(
          "<g transform='rotate(45 32 32)'><path d='M30 6 L32 3 L34 6 L35 40 L29 40 Z' "
          "fill='#e4e7ec' stroke='{0}' stroke-width='1.5'/>"
          "<rect x='21' y='40' width='22' height='5' rx='2' fill='{1}' stroke='{0}'/>"
          "<rect x='29.5' y='45' width='5' height='11' fill='#6b4226' stroke='{0}'/>"
          "<circle cx='32' cy='58' r='3.5' fill='{1}' stroke='{0}'/></g>",
          kInk, kGold);
    case ItemShape::Spear:
      return fmt::format(
          "<path d='M12 54 L46 20' stroke='#7a4e2a' stroke-width='4' stroke-linecap='round'/>"
          "<path d='M44 14 L56 8 L50 20 L44 22 L42 20 Z' fill='#e4e7ec' stroke='{0}' "
          "stroke-width='1.5'/>"
          "<path d='M42 22 Q36 30 38 36 Q42 30 46 26 Z' fill='{1}' stroke='{0}'/>",
          kInk, kLacquer);
    case ItemShape::Bow:
      return fmt::format(
          "<path d='M22 8 Q54 32 22 56' stroke='#7a4e2a' stroke-width='5' fill='none' "
          "stroke-linecap='round'/>"
          "<path d='M22 8 L22 56' stroke='{1}' stroke-width='1.5'/>"
          "<path d='M12 32 L50 32 M44 27 L50 32 L44 37' stroke='{0}' stroke-width='2.5' "
          "fill='none'/>",
          kInk, kParchment);
    case ItemShape::Shield:
      return fmt::format(
          "<path d='M32 7 L53 15 Q53 42 32 57 Q11 42 11 15 Z' fill='{1}' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M32 13 L47 19 Q47 39 32 50 Q17 39 17 19 Z' fill='none' stroke='{2}' "
          "stroke-width='2'/><circle cx='32' cy='30' r='6' fill='{2}' stroke='{0}'/>",
          kInk, kLacquer, kGold);
    // The plume is written first, so the dome covers its foot.
    case ItemShape::Helmet:
      return fmt::format(
          "<path d='M32 14 Q38 2 48 2 Q40 10 38 16 Z' fill='{2}' stroke='{0}'/>"
          "<path d='M10 44 Q10 14 32 13 Q54 14 54 44 Z' fill='#7d848e' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M6 44 L58 44 L54 52 L10 52 Z' fill='{1}' stroke='{0}' stroke-width='2'/>",
          kInk, kGold, kLacquer);
    case ItemShape::Armour:
      return fmt::format(
          "<path d='M16 14 L26 9 L32 15 L38 9 L48 14 L52 30 L45 32 L45 56 L19 56 L19 32 L12 30 Z' "
          "fill='#8a6a3a' stroke='{0}' stroke-width='2'/>"
          "<path d='M21 26 L43 26 M21 34 L43 34 M21 42 L43 42 M21 50 L43 50' stroke='{1}' "
          "stroke-width='2'/>",
          kInk, kGold);
    case ItemShape::Scroll:
      return fmt::format(
          "<rect x='14' y='16' width='36' height='32' fill='{2}' stroke='{0}' stroke-width='2'/>"
          "<rect x='8' y='12' width='8' height='40' rx='3' fill='#7a4e2a' stroke='{0}'/>"
          "<rect x='48' y='12' width='8' height='40' rx='3' fill='#7a4e2a' stroke='{0}'/>"
          "<path d='M20 24 L44 24 M20 31 L44 31 M20 38 L38 38' stroke='{0}' stroke-width='2'/>"
          "<rect x='38' y='38' width='7' height='7' fill='{1}'/>",
          kInk, kLacquer, kParchment);
    case ItemShape::Pouch:
      return fmt::format(
          "<path d='M22 22 Q8 54 32 57 Q56 54 42 22 Z' fill='#8a5a32' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M20 18 L44 18 L40 24 L24 24 Z' fill='#6b4226' stroke='{0}'/>"
          "<circle cx='32' cy='41' r='8' fill='{1}' stroke='{0}' stroke-width='1.5'/>"
          "<rect x='29' y='38' width='6' height='6' fill='#8a5a32'/>",
          kInk, kGold);
    // The facet lines are half-clear white rather than a fixed colour, so they show as a lighter
    // shade on whatever tint the gem has.
    case ItemShape::Gem:
      return fmt::format(
          "<path d='M20 12 L44 12 L54 26 L32 56 L10 26 Z' fill='{1}' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M10 26 L54 26 M20 12 L26 26 L32 56 L38 26 L44 12' stroke='#ffffff' "
          "stroke-opacity='0.7' stroke-width='1.5' fill='none'/>",
          kInk, tint);
    case ItemShape::Flask:
      return fmt::format(
          "<circle cx='32' cy='42' r='15' fill='#c98a3a' stroke='{0}' stroke-width='2'/>"
          "<circle cx='32' cy='20' r='9' fill='#c98a3a' stroke='{0}' stroke-width='2'/>"
          "<rect x='28' y='5' width='8' height='7' fill='#6b4226' stroke='{0}'/>"
          "<path d='M22 30 Q32 36 42 30' stroke='{1}' stroke-width='3' fill='none'/>",
          kInk, kLacquer);
    case ItemShape::Seal:
      return fmt::format(
          "<rect x='14' y='30' width='36' height='24' rx='3' fill='{1}' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M22 30 Q22 12 32 10 Q42 12 42 30 Z' fill='{2}' stroke='{0}' "
          "stroke-width='2'/>"
          "<rect x='20' y='36' width='24' height='12' fill='none' stroke='{3}' "
          "stroke-width='2'/>",
          kInk, tint, kGold, kParchment);
    case ItemShape::Banner:
      return fmt::format(
          "<path d='M16 6 L16 58' stroke='#7a4e2a' stroke-width='4' stroke-linecap='round'/>"
          "<path d='M18 8 L52 8 Q46 20 52 32 L18 32 Z' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<circle cx='32' cy='20' r='5' fill='{2}'/>",
          kInk, kLacquer, kGold);
    case ItemShape::Horse:
      return fmt::format(
          "<path d='M18 58 L22 38 Q18 22 30 12 L33 4 L37 12 Q50 18 54 34 L48 38 L40 31 L38 42 "
          "L42 58 Z' fill='#8a5a32' stroke='{0}' stroke-width='2'/>"
          "<path d='M30 12 Q22 24 24 40 L20 38 Q16 22 28 10 Z' fill='{0}'/>"
          "<circle cx='40' cy='20' r='2' fill='{0}'/>",
          kInk);
    case ItemShape::Letter:
      return fmt::format(
          "<rect x='8' y='16' width='48' height='34' rx='3' fill='{2}' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M8 18 L32 36 L56 18' fill='none' stroke='{0}' stroke-width='2'/>"
          "<circle cx='32' cy='36' r='6' fill='{1}' stroke='{0}'/>",
          kInk, kLacquer, kParchment);
    case ItemShape::Bubble:
      return fmt::format(
          "<path d='M10 12 H54 Q58 12 58 16 V40 Q58 44 54 44 H28 L16 54 L18 44 H10 Q6 44 6 40 "
          "V16 Q6 12 10 12 Z' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<circle cx='20' cy='28' r='3.5' fill='{0}'/><circle cx='32' cy='28' r='3.5' "
          "fill='{0}'/><circle cx='44' cy='28' r='3.5' fill='{0}'/>",
          kInk, kParchment);
    // One upright tooth is repeated eight times, turned by 45 degrees each time around the centre.
    // The teeth reach down to y = 18 and the wheel's edge is at 32 - 17 = 15, so the wheel, drawn
    // after them, hides their inner ends and leaves no gap.
    case ItemShape::Gear: {
      std::string teeth;
      for (int i = 0; i < 8; ++i)
        teeth += fmt::format(
            "<rect x='28' y='6' width='8' height='12' fill='{}' stroke='{}' "
            "stroke-width='1.5' transform='rotate({} 32 32)'/>",
            kGold, kInk, i * 45);
      return teeth + fmt::format(
                         "<circle cx='32' cy='32' r='17' fill='{1}' stroke='{0}' "
                         "stroke-width='2'/><circle cx='32' cy='32' r='7' fill='{2}' "
                         "stroke='{0}' stroke-width='2'/>",
                         kInk, kGold, "#3a302a");
    }
    case ItemShape::Chest:
      return fmt::format(
          "<path d='M8 26 Q8 12 32 12 Q56 12 56 26 Z' fill='#8a5a32' stroke='{0}' "
          "stroke-width='2'/>"
          "<rect x='8' y='26' width='48' height='26' fill='#8a5a32' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M8 26 H56 M20 13 V52 M44 13 V52' stroke='{1}' stroke-width='3'/>"
          "<rect x='28' y='22' width='8' height='10' fill='{1}' stroke='{0}'/>",
          kInk, kGold);
    case ItemShape::Lantern:
      return fmt::format(
          "<path d='M32 4 V10' stroke='{0}' stroke-width='2'/>"
          "<rect x='24' y='10' width='16' height='5' fill='{2}' stroke='{0}'/>"
          "<ellipse cx='32' cy='32' rx='18' ry='17' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<path d='M32 15 V49 M22 18 Q16 32 22 46 M42 18 Q48 32 42 46' stroke='{2}' "
          "stroke-width='1.5' fill='none'/>"
          "<rect x='24' y='49' width='16' height='5' fill='{2}' stroke='{0}'/>"
          "<path d='M32 54 V62' stroke='{1}' stroke-width='3'/>",
          kInk, kLacquer, kGold);
    case ItemShape::Bell:
      return fmt::format(
          "<path d='M14 46 Q16 14 32 12 Q48 14 50 46 Z' fill='{1}' stroke='{0}' "
          "stroke-width='2'/>"
          "<rect x='10' y='46' width='44' height='6' rx='3' fill='{1}' stroke='{0}' "
          "stroke-width='2'/>"
          "<circle cx='32' cy='56' r='4' fill='{2}' stroke='{0}'/>"
          "<path d='M32 6 V12' stroke='{0}' stroke-width='3'/>",
          kInk, kGold, kLacquer);
    case ItemShape::Herb:
      // A sprig with its leaves and a bud, its root tied with a red band.
      return fmt::format(
          "<path d='M32 56 Q29 38 32 14' stroke='#4a6b2a' stroke-width='3' fill='none'/>"
          "<ellipse cx='23' cy='28' rx='10' ry='5' transform='rotate(-35 23 28)' fill='#6fae4a' "
          "stroke='{0}' stroke-width='1.5'/>"
          "<ellipse cx='41' cy='24' rx='10' ry='5' transform='rotate(35 41 24)' fill='#6fae4a' "
          "stroke='{0}' stroke-width='1.5'/>"
          "<ellipse cx='22' cy='42' rx='9' ry='4.5' transform='rotate(-25 22 42)' "
          "fill='#5b9a3c' stroke='{0}' stroke-width='1.5'/>"
          "<ellipse cx='42' cy='38' rx='9' ry='4.5' transform='rotate(25 42 38)' "
          "fill='#5b9a3c' stroke='{0}' stroke-width='1.5'/>"
          "<circle cx='32' cy='12' r='4.5' fill='#e6d25a' stroke='{0}' stroke-width='1.5'/>"
          "<rect x='27' y='50' width='10' height='5' fill='{1}' stroke='{0}'/>",
          kInk, kLacquer);
    // Each line is drawn twice, 8 wide in ink and then 5 wide in the tint, which leaves an ink
    // outline of 1.5 on each side. Both passes must keep the same coordinates.
    case ItemShape::Key:
      return fmt::format(
          "<circle cx='22' cy='22' r='10' fill='none' stroke='{0}' stroke-width='8'/>"
          "<circle cx='22' cy='22' r='10' fill='none' stroke='{1}' stroke-width='5'/>"
          "<path d='M29 29 L52 52 M44 44 L50 38 M49 49 L55 43' stroke='{0}' stroke-width='8' "
          "stroke-linecap='round'/>"
          "<path d='M29 29 L52 52 M44 44 L50 38 M49 49 L55 43' stroke='{1}' stroke-width='5' "
          "stroke-linecap='round'/>",
          kInk, tint);
    // The hole is painted in a dark colour, not cut out, so the background does not show through
    // it.
    case ItemShape::Coin:
      // A round coin with its square hole.
      return fmt::format(
          "<circle cx='32' cy='32' r='23' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<circle cx='32' cy='32' r='18' fill='none' stroke='{0}' stroke-width='1.5' "
          "stroke-opacity='0.6'/>"
          "<rect x='26' y='26' width='12' height='12' fill='#3a302a' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M32 16 V22 M32 42 V48 M16 32 H22 M42 32 H48' stroke='{0}' "
          "stroke-width='2.5'/>",
          kInk, tint);
    case ItemShape::Pill:
      // A round pill on the open box it is kept in.
      return fmt::format(
          "<path d='M10 40 L54 40 L49 56 L15 56 Z' fill='#8a5a32' stroke='{0}' stroke-width='2'/>"
          "<path d='M10 40 L54 40' stroke='{2}' stroke-width='3'/>"
          "<circle cx='32' cy='28' r='14' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<circle cx='27' cy='23' r='4' fill='#ffffff' fill-opacity='0.65'/>",
          kInk, tint, kGold);
    case ItemShape::Book:
      // A thread-bound book: a blue cover, its title slip and the stitches down its spine.
      return fmt::format(
          "<rect x='50' y='12' width='5' height='43' fill='{1}' stroke='{0}' stroke-width='1.5'/>"
          "<rect x='12' y='9' width='40' height='47' rx='2' fill='#35557f' stroke='{0}' "
          "stroke-width='2'/>"
          "<rect x='33' y='15' width='12' height='28' fill='{1}' stroke='{0}' stroke-width='1.5'/>"
          "<path d='M36 21 H42 M36 27 H42 M36 33 H42' stroke='{0}' stroke-width='1.5'/>"
          "<path d='M19 9 V56' stroke='{1}' stroke-width='1.5'/>"
          "<path d='M12 18 H19 M12 28 H19 M12 38 H19 M12 48 H19' stroke='{1}' "
          "stroke-width='2'/>",
          kInk, kParchment);
    // A stroke 14 wide on a radius of 15 covers the ring from 8 to 22, exactly between the two ink
    // circles. Nothing fills the middle, so the background shows through the hole.
    case ItemShape::Disc:
      // A flat disc with a round hole, carved with a ring of grains.
      return fmt::format(
          "<circle cx='32' cy='32' r='15' fill='none' stroke='{1}' stroke-width='14'/>"
          "<circle cx='32' cy='32' r='22' fill='none' stroke='{0}' stroke-width='2'/>"
          "<circle cx='32' cy='32' r='8' fill='none' stroke='{0}' stroke-width='2'/>"
          "<circle cx='32' cy='32' r='15' fill='none' stroke='#ffffff' stroke-opacity='0.55' "
          "stroke-width='2' stroke-dasharray='2 4'/>",
          kInk, tint);
    case ItemShape::Sack:
      // A sack of grain tied at its neck, with the granary's red stamp.
      return fmt::format(
          "<path d='M26 16 Q24 6 30 8 Q32 3 34 8 Q40 6 38 16 Z' fill='#d9b877' stroke='{0}' "
          "stroke-width='1.5'/>"
          "<path d='M22 18 Q8 40 13 54 Q32 60 51 54 Q56 40 42 18 Z' fill='#c9a86a' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M22 19 Q32 24 42 19' stroke='{1}' stroke-width='3' fill='none'/>"
          // The stamp is the sign of a field, its lines meeting the square's sides: a short
          // cross inside it would read as a healer's mark.
          "<rect x='25' y='33' width='14' height='14' fill='none' stroke='{1}' "
          "stroke-width='2'/><path d='M25 40 H39 M32 33 V47' stroke='{1}' stroke-width='2'/>",
          kInk, kLacquer);
    case ItemShape::Token:
      // A tally tablet on a red cord, notched with marks.
      return fmt::format(
          "<path d='M32 3 V13' stroke='{2}' stroke-width='3'/>"
          "<rect x='19' y='12' width='26' height='45' rx='5' fill='{1}' stroke='{0}' "
          "stroke-width='2'/>"
          "<rect x='23' y='17' width='18' height='35' rx='3' fill='none' stroke='{0}' "
          "stroke-width='1.5'/>"
          "<circle cx='32' cy='16' r='2.5' fill='{0}'/>"
          "<path d='M27 27 H37 M27 34 H37 M27 41 H37' stroke='{0}' stroke-width='2.5'/>",
          kInk, tint, kLacquer);
    case ItemShape::Drum:
      // A war drum with its two sticks.
      return fmt::format(
          "<path d='M38 16 L55 4 M26 16 L9 4' stroke='#7a4e2a' stroke-width='3.5' "
          "stroke-linecap='round'/>"
          "<circle cx='55' cy='4' r='3' fill='{1}'/><circle cx='9' cy='4' r='3' fill='{1}'/>"
          "<ellipse cx='32' cy='48' rx='21' ry='8' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<rect x='11' y='24' width='42' height='24' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<rect x='12.5' y='40' width='39' height='8' fill='{1}'/>"
          "<ellipse cx='32' cy='24' rx='21' ry='8' fill='{2}' stroke='{0}' stroke-width='2'/>"
          "<path d='M14 33 H50' stroke='{3}' stroke-width='2' stroke-dasharray='2 4'/>",
          kInk, kLacquer, kParchment, kGold);
    // The loose end starts at y = 42 and the roll reaches down to 44, so the roll, drawn later,
    // hides the join.
    case ItemShape::Cloth:
      // A bolt of cloth, its end hanging loose.
      return fmt::format(
          "<path d='M10 42 L10 57 L26 52 L26 42 Z' fill='{1}' stroke='{0}' stroke-width='1.5'/>"
          "<rect x='10' y='18' width='40' height='26' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<path d='M19 18 V44 M31 18 V44' stroke='{2}' stroke-width='2'/>"
          "<ellipse cx='50' cy='31' rx='7' ry='13' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<ellipse cx='50' cy='31' rx='3' ry='6' fill='none' stroke='{0}' stroke-width='1.5'/>"
          "<path d='M14 22 H46' stroke='#ffffff' stroke-opacity='0.5' stroke-width='2'/>",
          kInk, tint, kGold);
    // The food ends at y = 32 and the bowl starts at 31, so drawing the bowl last hides the flat
    // underside of the heap and the top of the foot.
    case ItemShape::Bowl:
      // A bowl heaped with food, with chopsticks across it.
      return fmt::format(
          "<path d='M12 32 Q15 15 32 15 Q49 15 52 32 Z' fill='#d99a4e' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M22 22 Q26 18 30 21 M36 20 Q40 17 44 22' stroke='#8a4f22' stroke-width='2' "
          "fill='none'/>"
          "<path d='M40 5 L60 28 M45 3 L62 24' stroke='#7a4e2a' stroke-width='2.5' "
          "stroke-linecap='round'/>"
          "<rect x='24' y='50' width='16' height='6' rx='2' fill='#e9eef2' stroke='{0}' "
          "stroke-width='1.5'/>"
          "<path d='M7 31 H57 Q55 51 32 53 Q9 51 7 31 Z' fill='#e9eef2' stroke='{0}' "
          "stroke-width='2'/>"
          "<path d='M10 38 Q32 44 54 38' stroke='#2f4f7a' stroke-width='3' fill='none'/>",
          kInk);
    // Tail and fin come before the body, which covers their inner ends.
    case ItemShape::Fish:
      // A fish fresh from the water, its tail spread, in the id's colour.
      return fmt::format(
          "<path d='M46 32 L60 20 L58 32 L60 44 Z' fill='{1}' stroke='{0}' stroke-width='2' "
          "stroke-linejoin='round'/>"
          "<path d='M26 20 Q32 10 40 19' fill='{1}' stroke='{0}' stroke-width='1.5'/>"
          "<ellipse cx='29' cy='32' rx='23' ry='13' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<path d='M14 38 Q30 46 46 36' stroke='#ffffff' stroke-opacity='0.45' "
          "stroke-width='3' fill='none'/>"
          "<path d='M22 24 Q26 32 22 40' stroke='{0}' stroke-width='1.5' fill='none'/>"
          "<circle cx='14' cy='29' r='3' fill='#ffffff' stroke='{0}' stroke-width='1'/>"
          "<circle cx='14' cy='29' r='1.4' fill='{0}'/>",
          kInk, tint);
    case ItemShape::Ingot:
      // Two cast bars of metal, one laid across the other.
      return fmt::format(
          "<path d='M8 50 L14 38 H42 L48 50 Z' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<path d='M20 36 L26 22 H52 L58 36 Z' fill='{1}' stroke='{0}' stroke-width='2'/>"
          "<path d='M27 25 H50' stroke='#ffffff' stroke-opacity='0.6' stroke-width='2'/>"
          "<path d='M16 41 H40' stroke='#ffffff' stroke-opacity='0.6' stroke-width='2'/>",
          kInk, tint);
    // The middle splinter is drawn after the two beside it and overlaps them by a unit, so it
    // stands in front.
    case ItemShape::Crystal:
      // A broken-off cluster of crystal splinters on a stone foot, in the id's colour.
      return fmt::format(
          "<path d='M10 54 Q32 46 54 54 L50 58 H14 Z' fill='#8a8178' stroke='{0}' "
          "stroke-width='1.5'/>"
          "<path d='M14 53 L12 32 L19 26 L24 51 Z' fill='{1}' stroke='{0}' stroke-width='1.5' "
          "stroke-linejoin='round'/>"
          "<path d='M40 51 L46 22 L53 28 L50 53 Z' fill='{1}' stroke='{0}' stroke-width='1.5' "
          "stroke-linejoin='round'/>"
          "<path d='M23 52 L26 14 L33 5 L40 14 L41 52 Z' fill='{1}' stroke='{0}' "
          "stroke-width='2' stroke-linejoin='round'/>"
          "<path d='M33 5 L33 50 M26 14 L33 20 L40 14' stroke='#ffffff' stroke-opacity='0.6' "
          "stroke-width='1.5' fill='none'/>"
          "<path d='M46 22 L48 50' stroke='#ffffff' stroke-opacity='0.5' stroke-width='1.2'/>",
          kInk, tint);
  }
  // Reached for a value without a case above; an empty body still makes a valid, blank icon.
  return {};
}

// The shapes an id may choose from when IconSvg is given none. Pick takes the id modulo the 13
// entries, so adding, removing or moving one changes the icons of existing ids. Shapes that are
// not listed here appear only when a caller asks for them.
constexpr ItemShape kAllShapes[] = {
    ItemShape::Sword,  ItemShape::Spear,  ItemShape::Bow,   ItemShape::Shield, ItemShape::Helmet,
    ItemShape::Armour, ItemShape::Scroll, ItemShape::Pouch, ItemShape::Gem,    ItemShape::Flask,
    ItemShape::Seal,   ItemShape::Banner, ItemShape::Horse};
// Exact names of single shapes, in small letters. As a kind, a name from this table settles the
// shape before the item's own name is looked at. A new shape needs an entry here to be reachable
// by name.
constexpr std::pair<const char*, ItemShape> kShapeNames[] = {
    {"sword", ItemShape::Sword},   {"spear", ItemShape::Spear},   {"bow", ItemShape::Bow},
    {"shield", ItemShape::Shield}, {"helmet", ItemShape::Helmet}, {"armour", ItemShape::Armour},
    {"scroll", ItemShape::Scroll}, {"pouch", ItemShape::Pouch},   {"gem", ItemShape::Gem},
    {"flask", ItemShape::Flask},   {"seal", ItemShape::Seal},     {"banner", ItemShape::Banner},
    {"horse", ItemShape::Horse},   {"letter", ItemShape::Letter}, {"bubble", ItemShape::Bubble},
    {"gear", ItemShape::Gear},     {"chest", ItemShape::Chest},   {"lantern", ItemShape::Lantern},
    {"bell", ItemShape::Bell},     {"herb", ItemShape::Herb},     {"key", ItemShape::Key},
    {"coin", ItemShape::Coin},     {"pill", ItemShape::Pill},     {"book", ItemShape::Book},
    {"disc", ItemShape::Disc},     {"sack", ItemShape::Sack},     {"token", ItemShape::Token},
    {"drum", ItemShape::Drum},     {"cloth", ItemShape::Cloth},   {"bowl", ItemShape::Bowl},
    {"ingot", ItemShape::Ingot},   {"fish", ItemShape::Fish},     {"crystal", ItemShape::Crystal}};

// The broad kinds of the item tables, with the shape an item of the kind takes when its name
// tells nothing.
constexpr std::pair<const char*, ItemShape> kBroadKinds[] = {
    {"material", ItemShape::Sack},   {"treasure", ItemShape::Chest},
    {"gift", ItemShape::Chest},      {"consumable", ItemShape::Flask},
    {"medicine", ItemShape::Pill},   {"food", ItemShape::Bowl},
    {"currency", ItemShape::Coin},   {"equipment", ItemShape::Armour},
    {"weapon", ItemShape::Sword},    {"shard", ItemShape::Crystal},
    {"mount", ItemShape::Horse},     {"document", ItemShape::Scroll},
    {"festival", ItemShape::Lantern}};

// The words of item names that tell what the item is, in small letters; a plural or a
// possessive is read as its word.
constexpr std::pair<const char*, ItemShape> kShapeWords[] = {
    {"herb", ItemShape::Herb},       {"herbal", ItemShape::Herb},
    {"ginseng", ItemShape::Herb},    {"root", ItemShape::Herb},
    {"key", ItemShape::Key},         {"coin", ItemShape::Coin},
    {"money", ItemShape::Coin},      {"copper", ItemShape::Coin},
    {"cash", ItemShape::Coin},       {"silver", ItemShape::Coin},
    {"gold", ItemShape::Coin},       {"pill", ItemShape::Pill},
    {"elixir", ItemShape::Pill},     {"pellet", ItemShape::Pill},
    {"book", ItemShape::Book},       {"manual", ItemShape::Book},
    {"poem", ItemShape::Book},       {"annals", ItemShape::Book},
    {"classic", ItemShape::Book},    {"art", ItemShape::Book},
    {"stratagems", ItemShape::Book}, {"scroll", ItemShape::Scroll},
    {"slip", ItemShape::Scroll},     {"map", ItemShape::Scroll},
    {"edict", ItemShape::Scroll},    {"sword", ItemShape::Sword},
    {"blade", ItemShape::Sword},     {"sabre", ItemShape::Sword},
    {"dagger", ItemShape::Sword},    {"spear", ItemShape::Spear},
    {"halberd", ItemShape::Spear},   {"lance", ItemShape::Spear},
    {"pike", ItemShape::Spear},      {"glaive", ItemShape::Spear},
    {"bow", ItemShape::Bow},         {"crossbow", ItemShape::Bow},
    {"arrow", ItemShape::Bow},       {"shield", ItemShape::Shield},
    {"helm", ItemShape::Helmet},     {"helmet", ItemShape::Helmet},
    {"crown", ItemShape::Helmet},    {"armour", ItemShape::Armour},
    {"armor", ItemShape::Armour},    {"mail", ItemShape::Armour},
    {"suit", ItemShape::Armour},     {"robe", ItemShape::Armour},
    {"pouch", ItemShape::Pouch},     {"purse", ItemShape::Pouch},
    {"bag", ItemShape::Pouch},       {"gem", ItemShape::Gem},
    {"ruby", ItemShape::Gem},        {"pearl", ItemShape::Gem},
    {"crystal", ItemShape::Crystal}, {"stone", ItemShape::Gem},
    {"shard", ItemShape::Crystal},   {"jewel", ItemShape::Gem},
    {"jade", ItemShape::Disc},       {"disc", ItemShape::Disc},
    {"pendant", ItemShape::Disc},    {"mirror", ItemShape::Disc},
    {"flask", ItemShape::Flask},     {"wine", ItemShape::Flask},
    {"jar", ItemShape::Flask},       {"potion", ItemShape::Flask},
    {"gourd", ItemShape::Flask},     {"tonic", ItemShape::Flask},
    {"seal", ItemShape::Seal},       {"signet", ItemShape::Seal},
    {"banner", ItemShape::Banner},   {"flag", ItemShape::Banner},
    {"standard", ItemShape::Banner}, {"horse", ItemShape::Horse},
    {"steed", ItemShape::Horse},     {"saddle", ItemShape::Horse},
    {"whip", ItemShape::Horse},      {"letter", ItemShape::Letter},
    {"envelope", ItemShape::Letter}, {"chest", ItemShape::Chest},
    {"box", ItemShape::Chest},       {"casket", ItemShape::Chest},
    {"treasury", ItemShape::Chest},  {"coffer", ItemShape::Chest},
    {"lantern", ItemShape::Lantern}, {"lamp", ItemShape::Lantern},
    {"bell", ItemShape::Bell},       {"gong", ItemShape::Bell},
    {"horn", ItemShape::Bell},       {"drum", ItemShape::Drum},
    {"token", ItemShape::Token},     {"tally", ItemShape::Token},
    {"medal", ItemShape::Token},     {"badge", ItemShape::Token},
    {"merit", ItemShape::Token},     {"tablet", ItemShape::Token},
    {"grain", ItemShape::Sack},      {"rice", ItemShape::Sack},
    {"millet", ItemShape::Sack},     {"wheat", ItemShape::Sack},
    {"supplies", ItemShape::Sack},   {"provisions", ItemShape::Sack},
    {"fodder", ItemShape::Sack},     {"feed", ItemShape::Sack},
    {"sack", ItemShape::Sack},       {"silk", ItemShape::Cloth},
    {"cloth", ItemShape::Cloth},     {"brocade", ItemShape::Cloth},
    {"satin", ItemShape::Cloth},     {"cake", ItemShape::Bowl},
    {"bun", ItemShape::Bowl},        {"dumpling", ItemShape::Bowl},
    {"fish", ItemShape::Bowl},       {"lamb", ItemShape::Bowl},
    {"boar", ItemShape::Bowl},       {"duck", ItemShape::Bowl},
    {"pork", ItemShape::Bowl},       {"meat", ItemShape::Bowl},
    {"loin", ItemShape::Bowl},       {"soup", ItemShape::Bowl},
    {"tea", ItemShape::Bowl},        {"noodles", ItemShape::Bowl},
    {"dish", ItemShape::Bowl},       {"meal", ItemShape::Bowl},
    {"food", ItemShape::Bowl},       {"ingot", ItemShape::Ingot},
    {"iron", ItemShape::Ingot},      {"bar", ItemShape::Ingot}};

// Colour words of item names and the colour each gives.
constexpr std::pair<const char*, const char*> kColourWords[] = {
    {"red", "#c8413a"},     {"crimson", "#c8413a"}, {"ruby", "#c8413a"},  {"vermilion", "#d8553a"},
    {"scarlet", "#c8413a"}, {"jade", "#5fb585"},    {"green", "#5fb585"}, {"emerald", "#3fa36a"},
    {"gold", "#e0b84e"},    {"golden", "#e0b84e"},  {"azure", "#4f7fc8"}, {"blue", "#4f7fc8"},
    {"bronze", "#b07a3c"},  {"silver", "#cfd3da"},  {"iron", "#8a9098"},  {"steel", "#a3aab3"},
    {"purple", "#8a5fc8"},  {"white", "#f0ebdf"},   {"black", "#3a3634"}};

// The words of `text` in small letters, a possessive's "'s" left off.
std::vector<std::string> WordsOf(std::string_view text) {
  // Letters and apostrophes build up a word and any other byte ends it. "Horse's Saddle-Bag 2"
  // gives "horse", "saddle" and "bag": the hyphen splits, the digit leaves nothing behind, and the
  // flush takes off the possessive.
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    // The size check leaves a lone "'s" as it is instead of cutting it down to nothing.
    if (word.size() > 2 && word.ends_with("'s")) word.resize(word.size() - 2);
    if (!word.empty()) words.push_back(std::move(word));
    // A moved-from string has no promised content, so it is cleared before the next word is built
    // in it.
    word.clear();
  };
  for (char c : text) {
    // The character functions take values of unsigned char; a plain char may be negative for bytes
    // above 127, which they do not allow.
    auto byte = static_cast<unsigned char>(c);
    if (std::isalpha(byte) || c == '\'') {
      word += static_cast<char>(std::tolower(byte));
    } else {
      flush();
    }
  }
  // The text seldom ends in a separator, so the last word is still waiting here.
  flush();
  return words;
}

// Walks a table from the top and returns the value of the first entry whose text equals the key,
// so of two equal entries the later one is never found. The match is exact, case included; callers
// that read item names make small letters first through WordsOf. The array's size is deduced, so a
// table can grow without a count to update.
template <typename Value, std::size_t N>
std::optional<Value> Lookup(const std::pair<const char*, Value> (&table)[N], std::string_view key) {
  // A string_view against a C string compares the characters, not the addresses.
  for (const auto& [text, value] : table)
    if (key == text) return value;
  return std::nullopt;
}

// The shape a word names, read as its singular when it is a plural.
std::optional<ItemShape> ShapeOfWord(std::string_view word) {
  // The word is tried whole first, because some entries end in an s themselves, such as "annals"
  // or "supplies". Only then is one final s cut: "swords" finds nothing and is tried again as
  // "sword". A plural formed in another way needs an entry of its own.
  if (auto shape = Lookup(kShapeWords, word)) return shape;
  if (word.size() > 3 && word.ends_with('s'))
    return Lookup(kShapeWords, word.substr(0, word.size() - 1));
  return std::nullopt;
}

// The shape the last telling word of `words` names.
std::optional<ItemShape> LastShapeOf(const std::vector<std::string>& words) {
  // Searched from the end because in these names the thing comes last and its material before it:
  // "Iron Sword" is a sword, although "iron" alone would give an ingot.
  for (auto word = words.rbegin(); word != words.rend(); ++word)
    if (auto shape = ShapeOfWord(*word)) return shape;
  return std::nullopt;
}

// The colour a colour word of `name` gives, or `fallback`.
std::string TintOf(std::string_view name, const std::string& fallback) {
  // Here the first colour word wins, unlike the shape search, so "Red Gold Pendant" is red.
  // Plurals are not tried. The fallback is returned as given when no word matches.
  for (const auto& word : WordsOf(name))
    if (auto colour = Lookup(kColourWords, word)) return *colour;
  return fallback;
}
// The spellings FigureNamed accepts; each value must also have a case in PictureSvg to get its own
// picture.
constexpr std::pair<const char*, Figure> kFigureNames[] = {
    {"face", Figure::Face},           {"item", Figure::Item}, {"logo", Figure::Logo},
    {"landscape", Figure::Landscape}, {"city", Figure::City}, {"town", Figure::Town},
    {"taken_town", Figure::TakenTown}};

// A sky from `top` to `bottom` colour in soft bands down to `depth`, then the bottom colour
// (gradients are not drawn alike by every renderer).
std::string SkyBands(Rgb top, Rgb bottom, int depth) {
  // The whole screen is first filled with the bottom colour, so whatever lies below `depth`
  // already has it. The bands then blend towards it in twelfths: the first is pure `top` and the
  // last is 11/12 of the way, so the step into the fill is as small as the others.
  constexpr int kBands = 12;
  std::string out = fmt::format("<rect width='{}' height='{}' fill='{}'/>", kScreenWidth,
                                kScreenHeight, Hex(bottom));
  for (int i = 0; i < kBands; ++i) {
    double t = static_cast<double>(i) / kBands;
    Rgb c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
          top.b + (bottom.b - top.b) * t};
    // A depth of 480 makes bands 40 apart and 41 high. The extra pixel slips under the next band
    // and hides the hairline that could show between two touching rectangles. Multiplying before
    // dividing keeps rounding from adding up from band to band.
    out += fmt::format("<rect y='{}' width='{}' height='{}' fill='{}'/>", depth * i / kBands,
                       kScreenWidth, depth / kBands + 1, Hex(c));
  }
  return out;
}

// Pine trees along the foot of a picture, `count` of them from `left`, `step` apart.
std::string Pines(double left, double step, int count, double base, double height,
                  const char* colour) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    double x = left + step * i;
    // Heights repeat in threes, at 0.8, 0.9 and 1.0 of the given one, so that the row does not
    // look stamped.
    double h = height * (0.8 + 0.1 * (i % 3));
    // A tree is two triangles of the same width, the upper one starting at 0.4 of h and ending at
    // 1.25 of h. With a height of 140 the third tree, rooted at 720, has its tip at 720 - 175 =
    // 545, so a tree rises above the nominal height.
    out += fmt::format(
        "<path d='M{0:.0f} {1:.0f} L{2:.0f} {3:.0f} L{4:.0f} {1:.0f} Z M{0:.0f} {5:.0f} "
        "L{2:.0f} {6:.0f} L{4:.0f} {5:.0f} Z' fill='{7}'/>",
        x - h * 0.3, base, x, base - h, x + h * 0.3, base - h * 0.4, base - h * 1.25, colour);
  }
  return out;
}

// A gate tower of a city wall: a gatehouse over the arch and a curved roof, centred on `x` with
// its foot at `base`, `scale` times its usual size.
std::string GateTower(double x, double base, double scale, const char* wall, const char* roof) {
  // Distances are written at the usual size and scaled here, measured from the centre and the
  // foot; at a scale of 0.55 the gatehouse is 99 wide instead of 180. Stroke widths are not
  // scaled.
  auto s = [&](double v) { return v * scale; };
  // The numbers in braces are places in the argument list, counted in the notes beside it. An
  // argument inserted in the middle shifts those after it, so new ones belong at the end. The arch
  // bends towards a point 110 above the foot but, as a quadratic curve does, rises only half as
  // far, to 55, which keeps it inside the wall of 90.
  return fmt::format(
      "<rect x='{0:.0f}' y='{1:.0f}' width='{2:.0f}' height='{3:.0f}' fill='{8}' stroke='{9}' "
      "stroke-width='2'/>"
      "<path d='M{4:.0f} {5:.0f} Q{6:.0f} {7:.0f} {10:.0f} {5:.0f} Z' fill='{9}'/>"
      "<rect x='{11:.0f}' y='{12:.0f}' width='{13:.0f}' height='{14:.0f}' fill='{15}' "
      "stroke='{9}' stroke-width='2'/>"
      "<path d='M{16:.0f} {12:.0f} Q{17:.0f} {18:.0f} {19:.0f} {20:.0f} L{21:.0f} {20:.0f} "
      "Q{22:.0f} {18:.0f} {23:.0f} {12:.0f} Z' fill='{24}' stroke='{9}' stroke-width='2'/>",
      x - s(90), base - s(90), s(180), s(90),                    // 0-3 gatehouse wall
      x - s(26), base, x, base - s(110), wall, kInk, x + s(26),  // 4-10 arch
      x - s(70), base - s(140), s(140), s(50), "#8c3a2c",        // 11-15 hall
      x - s(110), x - s(60), base - s(150), x - s(10), base - s(178), x + s(10), x + s(60),
      x + s(110), roof);  // 16-24 roof
}

// A walled town on a transparent ground: corner towers, a gate tower whose roof takes the id's
// colour, and crenellated walls; a taken town has dark walls, fires and black banners.
std::string TownSvg(int id, bool taken) {
  static constexpr std::array<const char*, 4> kRoofs = {"#2f3b45", "#2e5a50", "#3a2f2a", "#5a2a26"};
  const char* wall = taken ? "#6e6153" : "#cdb284";
  // A taken town has one fixed roof, so its id makes no difference to the picture. Otherwise ids
  // change roof in groups of three: 0 to 2 give (0 + 7) % 4 = 3, the last colour.
  const char* roof = taken ? "#1b1816" : kRoofs[static_cast<std::size_t>(Pick(id, 4, 1))];
  const char* flag = taken ? "#1b1816" : kLacquer;
  std::string out = fmt::format(
      "<ellipse cx='80' cy='110' rx='74' ry='9' fill='{0}' fill-opacity='0.18'/>"
      "<rect x='18' y='56' width='124' height='48' fill='{1}' stroke='{0}' stroke-width='2'/>",
      kInk, wall);
  for (int i = 0; i < 10; ++i) {
    // Skips the battlements numbered 1, 4 and 7 of the ten.
    if (taken && i % 3 == 1) continue;  // broken battlements
    out += fmt::format(
        "<rect x='{}' y='49' width='8' height='8' fill='{}' stroke='{}' "
        "stroke-width='1.5'/>",
        20 + i * 12, wall, kInk);
  }
  // The towers are 24 wide and span 6 to 30 and 130 to 154, mirrored around the middle at 80. Each
  // roof reaches 4 further on both sides and still fits in the width of 160.
  for (int x : {6, 130}) {
    out += fmt::format(
        "<rect x='{0}' y='42' width='24' height='62' fill='{1}' stroke='{2}' stroke-width='2'/>"
        "<path d='M{3} 42 L{4} 30 L{5} 42 Z' fill='{6}' stroke='{2}' stroke-width='1.5'/>",
        x, wall, kInk, x - 4, x + 12, x + 28, roof);
  }
  // Drawn after the wall and its battlements, so the gate covers those in the middle, from 54 to
  // 106.
  out += fmt::format(
      "<rect x='54' y='46' width='52' height='58' fill='{1}' stroke='{0}' stroke-width='2'/>"
      "<path d='M68 104 L68 82 Q80 66 92 82 L92 104 Z' fill='{0}'/>"
      "<rect x='60' y='30' width='40' height='16' fill='#8c3a2c' stroke='{0}' stroke-width='1.5'/>"
      "<path d='M44 32 Q62 28 74 14 L86 14 Q98 28 116 32 Z' fill='{2}' stroke='{0}' "
      "stroke-width='2'/>"
      "<path d='M80 14 L80 0' stroke='{0}' stroke-width='2'/>"
      "<path d='M80 1 L96 4 L80 9 Z' fill='{3}' stroke='{0}' stroke-width='1'/>",
      kInk, wall, roof, flag);
  // The fires come last so that they burn in front of the wall's top edge.
  if (taken) {
    out += fmt::format(
        "<path d='M30 56 Q26 44 34 36 Q34 46 40 48 Q42 40 40 34 Q50 44 44 56 Z' fill='#e0722e' "
        "stroke='{0}' stroke-width='1'/>"
        "<path d='M116 56 Q112 46 120 40 Q122 48 126 50 Q130 44 128 38 Q136 48 130 56 Z' "
        "fill='#e0722e' stroke='{0}' stroke-width='1'/>",
        kInk);
  }
  return Svg(kTownWidth, kTownHeight, out);
}

}  // namespace

// Gives the figure for an exact name, case included, or nothing, which leaves it to the caller to
// report an unknown one.
std::optional<Figure> FigureNamed(std::string_view name) {
  for (const auto& [text, figure] : kFigureNames)
    if (name == text) return figure;
  return std::nullopt;
}

// Knows only the names of single shapes; broad kinds such as "food" give nothing here.
std::optional<ItemShape> ItemShapeNamed(std::string_view name) {
  return Lookup(kShapeNames, name);
}

// True for a kind that gives ItemShapeOf a shape even when the item's name says nothing, so the
// two must read the same tables.
bool IsItemKind(std::string_view kind) {
  return Lookup(kShapeNames, kind) || Lookup(kBroadKinds, kind);
}

// Tries the clues from the surest to the vaguest: a kind that names a shape, the head of the name,
// the whole name, and last the broad kind's usual shape. The result is empty only when the kind is
// in neither table and no word of the name is known.
std::optional<ItemShape> ItemShapeOf(std::string_view kind, std::string_view name) {
  if (auto shape = Lookup(kShapeNames, kind)) return shape;
  // The thing an item is, is the last word of its name before an "of" or a colon ("Seal of Wu",
  // "Stratagem Slip: Feint East"); the words after them only when those before tell nothing
  // ("Plan: Qilin Spear", "Handful of jade").
  std::string_view head = name.substr(0, name.find(':'));
  // The spaces around "of" keep it from matching inside a longer word. The colon has been cut off
  // before, so an "of" after it plays no part.
  if (std::size_t of = head.find(" of "); of != std::string_view::npos) head = head.substr(0, of);
  // "Box of Rice" stops here with "box" and becomes a chest; searching the whole name at once
  // would find "rice" first and draw a sack.
  if (auto shape = LastShapeOf(WordsOf(head))) return shape;
  // "Plan: Qilin Spear" gets this far because "plan" is not a known word, and the spear after the
  // colon decides.
  if (auto shape = LastShapeOf(WordsOf(name))) return shape;
  return Lookup(kBroadKinds, kind);
}

// Width in pixels of the text as StrokeText draws it, without the gap after the last letter. At a
// height of 6 one unit is one pixel, so "AB C" takes 5 + 5 + 3 + 5 = 18, less 1, which is 17. The
// two functions must skip and count the same bytes.
double StrokeTextWidth(std::string_view text, double height) {
  double unit = height / kGlyphHeight;
  double width = 0;
  bool any = false;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (IsContinuation(byte)) continue;
    width += Advance(byte) * unit;
    any = true;
  }
  // Empty text has no gap to take off, so it returns 0 instead of a negative width.
  return any ? width - (kGlyphAdvance - kGlyphWidth) * unit : 0;
}

std::string StrokeText(std::string_view text, double x, double y, double height, double* width) {
  double unit = height / kGlyphHeight;
  std::string out;
  double at = x;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (IsContinuation(byte)) continue;
    // Without strokes the body is skipped but the pen below still moves, so an uncovered character
    // leaves a blank of one letter's room and the total agrees with StrokeTextWidth.
    if (const char* glyph = GlyphOf(DrawnAs(byte))) {
      bool start = true;
      for (const char* p = glyph; *p;) {
        // A bar lifts the pen: the next point is written as a move, so no line joins the two
        // polylines.
        if (*p == '|') {
          start = true;
          ++p;
          continue;
        }
        if (*p == ' ') {
          ++p;
          continue;
        }
        char* end = nullptr;
        // The first call stops at the comma and the second starts one character after it, then
        // leaves `end` behind the point, where the loop goes on. This relies on GlyphOf's strict
        // format.
        double gx = std::strtod(p, &end);
        double gy = std::strtod(end + 1, &end);
        p = end;
        out += fmt::format("{}{:.1f} {:.1f} ", start ? 'M' : 'L', at + gx * unit, y + gy * unit);
        start = false;
      }
    }
    at += Advance(byte) * unit;
  }
  // Each point was written with a space after it; the last one is taken off.
  if (!out.empty()) out.pop_back();
  if (width) *width = StrokeTextWidth(text, height);
  return out;
}

// The plain colour of an id as a hex string, the same one that portraits and icons shade: id 0
// gives #d96262.
std::string FigureColour(int id) {
  return Hex(Colour(id));
}

// Layers a disc in the id's colour, the face and, when there is a name, a ribbon with the name in
// strokes. The face must come between them, so that the ribbon lies across the shoulders.
std::string PortraitSvg(int id, std::string_view name, bool woman, bool child) {
  constexpr double kSize = kPortraitSize;
  // The radius is 64 - 3 = 61 and half of the 4 wide outline lies outside it, so the disc ends at
  // 63, just inside the picture's edge.
  std::string body =
      fmt::format("<circle cx='{0}' cy='{0}' r='{1}' fill='{2}' stroke='{3}' stroke-width='4'/>",
                  kSize / 2, kSize / 2 - 3, Hex(Shade(Colour(id), 0.75)), kInk);
  body += FaceBody(id, woman, child);
  if (!name.empty()) {
    body += fmt::format(
        "<path d='M2 98 L126 98 L120 110 L126 122 L2 122 L8 110 Z' fill='{}' stroke='{}' "
        "stroke-width='2'/>",
        kLacquer, kGold);
    // The ribbon runs from y = 98 to 122, and letters 14 high from 103 end at 117, clear of both
    // edges. The limit of 106 keeps long names away from the notched ends.
    body += CentredText(name, kSize / 2, 103, 14, 106, kParchment);
  }
  return Svg(kPortraitSize, kPortraitSize, body);
}

std::string IconSvg(int id, std::optional<ItemShape> shape, std::string_view name, bool tile) {
  // An id without a shape picks from the 13 in the table by remainder: id 14 gives 1, the spear. A
  // given shape always wins.
  ItemShape drawn = shape.value_or(
      kAllShapes[static_cast<std::size_t>(Pick(id, static_cast<int>(std::size(kAllShapes)), 0))]);
  std::string body;
  // The backdrop is a dark shade of the id's colour, which keeps a shape tinted with the full
  // colour readable on it. Without a tile the area around the shape stays transparent.
  if (tile) {
    body = fmt::format(
        "<rect x='2' y='2' width='60' height='60' rx='10' fill='{}' stroke='{}' stroke-width='3'/>",
        Hex(Shade(Colour(id), 0.55)), kInk);
  }
  // Coins and keys are gold and a seal is lacquer unless their name says otherwise; the rest
  // take the id's hue.
  bool golden = drawn == ItemShape::Coin || drawn == ItemShape::Key;
  std::string tint = golden ? kGold : drawn == ItemShape::Seal ? kLacquer : Hex(Colour(id));
  // A colour word in the name goes before the tint chosen above: a key is gold, but a "Jade Key"
  // is green. For a shape that does not use the tint, neither has an effect.
  body += ItemBody(drawn, TintOf(name, tint));
  return Svg(kIconSize, kIconSize, body);
}

std::string PictureSvg(int id, Figure figure, std::string_view text) {
  // Sends each figure to its own drawing. The text is used for a face's ribbon and for the logo,
  // and ignored by the others.
  switch (figure) {
    case Figure::Face: return PortraitSvg(id, text);
    case Figure::Item: return IconSvg(id);
    case Figure::Town: return TownSvg(id, false);
    case Figure::TakenTown: return TownSvg(id, true);
    case Figure::Logo: {
      std::string body = fmt::format(
          "<rect x='4' y='28' width='504' height='136' rx='16' fill='{0}' stroke='{1}' "
          "stroke-width='6'/>"
          "<rect x='16' y='40' width='480' height='112' rx='10' fill='none' stroke='{2}' "
          "stroke-width='3'/>"
          "<path d='M256 4 L276 28 L236 28 Z M256 188 L276 164 L236 164 Z' fill='{2}' "
          "stroke='{1}' stroke-width='2'/>",
          kLacquer, kInk, kGold);
      // An ink shadow under the gold letters lifts them off the plate.
      std::string shadow = CentredText(text, 259, 75, 46, 440, kInk);
      // Both calls share the text, height and width limit, so a long title shrinks alike in each
      // and the shadow stays 3 to the right and 3 below.
      body += shadow + CentredText(text, 256, 72, 46, 440, kGold);
      return Svg(kLogoWidth, kLogoHeight, body);
    }
    // Painted from far to near: sky, sun, ranges of hills, river, mist, town and pines. The id
    // changes nothing, so each landscape is the same.
    case Figure::Landscape: {
      std::string body = SkyBands({0.91, 0.77, 0.55}, {0.97, 0.92, 0.82}, 480);
      body +=
          "<circle cx='980' cy='170' r='70' fill='#e39a4c' fill-opacity='0.8'/>"
          "<path d='M0 360 L120 250 L210 320 L330 190 L460 330 L560 260 L700 350 L820 220 "
          "L960 330 L1080 240 L1280 350 L1280 720 L0 720 Z' fill='#a7b39e'/>"
          "<path d='M0 430 L160 340 L300 410 L430 330 L600 430 L760 350 L900 440 L1050 360 "
          "L1280 450 L1280 720 L0 720 Z' fill='#7d957c'/>"
          "<path d='M0 540 Q300 470 640 520 Q960 570 1280 500 L1280 720 L0 720 Z' "
          "fill='#5b7a58'/>"
          "<path d='M760 720 Q700 640 820 590 Q960 540 1280 560 L1280 610 Q980 600 880 640 "
          "Q800 680 860 720 Z' fill='#7fa8b6'/>"
          "<rect x='0' y='455' width='1280' height='22' fill='#ffffff' fill-opacity='0.25'/>";
      // A walled town on the hill, its gate towards the viewer.
      body += fmt::format(
          "<rect x='190' y='470' width='360' height='60' fill='#b79a74' stroke='{0}' "
          "stroke-width='2'/>",
          kInk);
      // Twelve battlements 30 apart start at 192 and end at 192 + 330 + 18 = 540, within the
      // wall's span of 190 to 550.
      for (int i = 0; i < 12; ++i)
        body += fmt::format(
            "<rect x='{}' y='460' width='18' height='12' fill='#b79a74' "
            "stroke='{}' stroke-width='1.5'/>",
            192 + i * 30, kInk);
      // The gate stands on the wall's foot at y = 530 and in its middle, 190 + 360 / 2 = 370;
      // moving the wall means moving these numbers too.
      body += GateTower(370, 530, 0.55, "#b79a74", "#3a302a");
      // Both groups are rooted at 720, the bottom edge, and stand near the sides, which leaves the
      // middle of the picture open.
      body += Pines(40, 46, 4, 720, 140, "#2f4a33") + Pines(1090, 50, 4, 720, 130, "#2f4a33");
      // No birds in the sky: screens lay their cards and panels over this art, and a stroke
      // showing in a gap between them reads as a stray mark.
      (void)id;
      return Svg(kScreenWidth, kScreenHeight, body);
    }
    case Figure::City: {
      std::string body = SkyBands({0.16, 0.13, 0.22}, {0.85, 0.54, 0.32}, 480);
      body +=
          "<circle cx='1030' cy='130' r='46' fill='#f3e4bd'/>"
          "<circle cx='1046' cy='120' r='42' fill='#3a2c40' fill-opacity='0.35'/>"
          "<path d='M0 470 L180 400 L360 450 L560 380 L760 440 L960 390 L1280 460 L1280 720 "
          "L0 720 Z' fill='#4a3442'/>";
      body += fmt::format(
          "<rect x='0' y='470' width='1280' height='250' fill='#5a4334' stroke='{0}' "
          "stroke-width='3'/>",
          kInk);
      // 32 battlements 40 apart fill the width of 1280 exactly, so the row runs evenly from edge
      // to edge.
      for (int i = 0; i < 32; ++i)
        body += fmt::format(
            "<rect x='{}' y='452' width='24' height='20' fill='#5a4334' "
            "stroke='{}' stroke-width='2'/>",
            6 + i * 40, kInk);
      // Lines at 520, 570, 620 and 670 mark the courses of the wall. They come before the gate,
      // which would otherwise have them across its front.
      for (int row = 0; row < 4; ++row)
        body += fmt::format("<path d='M0 {0} L1280 {0}' stroke='#4a372b' stroke-width='2'/>",
                            520 + row * 50);
      body += GateTower(640, 620, 1.3, "#5a4334", "#2a2026");
      // The poles stand 220 to either side of the gate's centre at 640, and the lanterns further
      // down 120 to either side. Both flags fly to the right, so the banners are repeated, not
      // mirrored.
      for (double x : {420.0, 860.0}) {
        body += fmt::format(
            "<path d='M{0} 470 L{0} 300' stroke='{1}' stroke-width='5'/>"
            "<path d='M{0} 304 L{2} 304 Q{3} 330 {2} 356 L{0} 356 Z' fill='{4}' stroke='{1}' "
            "stroke-width='2'/>",
            x, kInk, x + 70, x + 58, kLacquer);
      }
      for (double x : {520.0, 760.0})
        body += fmt::format(
            "<ellipse cx='{}' cy='420' rx='12' ry='15' fill='#f2a23c' "
            "stroke='{}' stroke-width='2'/>",
            x, kInk);
      (void)id;
      return Svg(kScreenWidth, kScreenHeight, body);
    }
  }
  // Every case above returns, so only a value without a case comes here, and it gets an icon
  // picked by its id.
  return IconSvg(id);
}

// Describes a six-sided column as flat lists: three numbers per position, four per colour and
// three indices per triangle. The vertices are numbered 0 to 5 for the bottom ring, 6 to 11 for
// the top ring, 12 for the bottom centre and 13 for the top centre. The index code depends on that
// order, and positions and colours must be added in step.
std::string ColumnMeshJson(int id) {
  Rgb c = Colour(id);
  nlohmann::json positions = nlohmann::json::array();
  nlohmann::json colors = nlohmann::json::array();
  nlohmann::json indices = nlohmann::json::array();
  // Two rings of vertices (bottom, top) and a centre for each cap.
  for (int ring = 0; ring < 2; ++ring) {
    for (int side = 0; side < kColumnSides; ++side) {
      double angle = 2 * std::numbers::pi * side / kColumnSides;
      positions.insert(positions.end(),
                       {kColumnRadius * std::cos(angle), static_cast<float>(ring) * kColumnHeight,
                        kColumnRadius * std::sin(angle)});
      // The bottom ring is darker, and since colours blend between vertices the sides shade
      // gradually from foot to top.
      double shade = ring == 0 ? 0.7 : 1.0;
      colors.insert(colors.end(), {c.r * shade, c.g * shade, c.b * shade, 1.0});
    }
  }
  // The centres are added after both rings, so their numbers follow from the number of sides: 12
  // and 13.
  int bottomCentre = 2 * kColumnSides;
  int topCentre = bottomCentre + 1;
  positions.insert(positions.end(), {0.0, 0.0, 0.0, 0.0, kColumnHeight, 0.0});
  colors.insert(colors.end(), {c.r * 0.7, c.g * 0.7, c.b * 0.7, 1.0, c.r, c.g, c.b, 1.0});
  for (int side = 0; side < kColumnSides; ++side) {
    // The remainder joins the last side to the first: after side 5 comes vertex 0 again.
    int next = (side + 1) % kColumnSides;
    int b0 = side, b1 = next, t0 = side + kColumnSides, t1 = next + kColumnSides;
    // Each side is a four-cornered face cut into two triangles that share an edge. For side 0 the
    // corners are 0, 1, 6 and 7, and the triangles are 0, 6, 1 and 1, 6, 7.
    indices.insert(indices.end(), {b0, t0, b1, b1, t0, t1});
    // One slice of each cap, from its centre to the same edge of the ring; six slices close it.
    indices.insert(indices.end(), {bottomCentre, b1, b0, topCentre, t0, t1});
  }
  return nlohmann::json{{"format", "vt-mesh"},
                        {"version", 1},
                        {"positions", positions},
                        {"colors", colors},
                        {"indices", indices}}
      .dump();
}

// Builds a whole WAV file in memory: a 44-byte header and then one 16-bit sample after another.
// The lengths in the header are worked out before any sound is written, so the sample loop must
// add exactly `samples` values of two bytes.
std::vector<std::uint8_t> ToneWav(int id) {
  // Ids 24 apart share a tone. Unsigned keeps the step from being negative for a negative id.
  int step = static_cast<int>(static_cast<unsigned>(id) % kPitchSteps);
  // Twelve equal steps double the pitch, so step 12 gives 440 hertz and step 7 about 330.
  double pitch = kLowestPitch * std::pow(2.0, step / 12.0);
  int samples = static_cast<int>(kSampleRate * kToneSeconds);
  std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
  std::vector<std::uint8_t> out;
  PutText(out, "RIFF");
  // The size in this field leaves out the tag and the field itself. What follows is 4 bytes of
  // "WAVE", 24 of the format chunk and 8 of the data chunk's header, 36 in all, and then the
  // samples: 36 + 11024 = 11060.
  PutNumber(out, 36 + dataBytes, 4);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  // The length of the format chunk's content, the six fields from here to the "data" tag.
  PutNumber(out, 16, 4);
  PutNumber(out, 1, 2);  // PCM
  PutNumber(out, 1, 2);  // mono
  PutNumber(out, kSampleRate, 4);
  // Bytes per second, 44100, followed by bytes per sample frame and bits per sample. All three
  // follow from one channel of 16 bits and have to change together with it.
  PutNumber(out, kSampleRate * 2, 4);
  PutNumber(out, 2, 2);
  PutNumber(out, 16, 2);
  PutText(out, "data");
  PutNumber(out, dataBytes, 4);
  int fade = static_cast<int>(kSampleRate * kFadeSeconds);
  for (int i = 0; i < samples; ++i) {
    // The smallest of three values: full strength, a ramp up and a ramp down. Sample 0 is silent,
    // sample 441 is the first at full strength, and the last one is down to 1/441. Without the
    // ramps the wave would be cut off in mid-swing and be heard as a click.
    double envelope =
        std::min({1.0, i / static_cast<double>(fade), (samples - i) / static_cast<double>(fade)});
    double value = std::sin(2 * std::numbers::pi * pitch * i / kSampleRate) * envelope * kLoudness;
    auto sample = static_cast<std::int16_t>(std::lround(value * 32767));
    // Going through uint16 first keeps the bit pattern of a negative sample: -2 becomes fffe and
    // is written as fe ff, the two's complement form that 16-bit samples have.
    PutNumber(out, static_cast<std::uint16_t>(sample), 2);
  }
  return out;
}

}  // namespace vt::packer
