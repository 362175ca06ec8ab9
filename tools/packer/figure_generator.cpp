#include "figure_generator.h"

#include <array>
#include <cmath>
#include <numbers>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace vt::packer {
namespace {

constexpr double kGoldenRatioFraction = 0.6180339887498949;
constexpr double kSaturation = 0.55;
constexpr double kBrightness = 0.85;
constexpr int kPortraitSize = 128;
constexpr int kIconSize = 64;
constexpr int kColumnSides = 6;
constexpr float kColumnRadius = 0.35f;
constexpr float kColumnHeight = 1.8f;
constexpr int kSampleRate = 22050;
constexpr double kToneSeconds = 0.25;
constexpr double kLowestPitch = 220.0;
constexpr int kPitchSteps = 24;  // two octaves of semitones
constexpr double kFadeSeconds = 0.02;
constexpr double kLoudness = 0.3;
constexpr double kLightLuminance = 0.6;

struct Rgb {
  double r, g, b;
};

Rgb Colour(int id) {
  double hue =
      std::fmod(static_cast<double>(static_cast<unsigned>(id)) * kGoldenRatioFraction, 1.0);
  double h = hue * 6.0;
  int sector = static_cast<int>(h) % 6;
  double f = h - std::floor(h);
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

// Segments a..g of a seven-segment digit: top, top right, bottom right, bottom, bottom left,
// top left, middle.
constexpr std::array<std::uint8_t, 10> kDigitSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                         0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// The digits of `id` as rectangles in a box of `width` x `height` at (`x`, `y`).
std::string DigitPaths(int id, double x, double y, double width, double height) {
  std::string digits = std::to_string(id);
  double cell = width / static_cast<double>(digits.size());
  double w = std::min(cell * 0.8, height * 0.55);
  double h = height;
  double t = w * 0.18;  // stroke thickness
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] == '-') {
      out +=
          fmt::format("<rect x='{:.1f}' y='{:.1f}' width='{:.1f}' height='{:.1f}'/>",
                      x + cell * static_cast<double>(i) + (cell - w) / 2, y + h / 2 - t / 2, w, t);
      continue;
    }
    std::uint8_t segments = kDigitSegments[static_cast<std::size_t>(digits[i] - '0')];
    double left = x + cell * static_cast<double>(i) + (cell - w) / 2;
    struct Segment {
      double sx, sy, sw, sh;
    };
    const Segment shapes[7] = {
        {left, y, w, t},                      // a
        {left + w - t, y, t, h / 2},          // b
        {left + w - t, y + h / 2, t, h / 2},  // c
        {left, y + h - t, w, t},              // d
        {left, y + h / 2, t, h / 2},          // e
        {left, y, t, h / 2},                  // f
        {left, y + h / 2 - t / 2, w, t},      // g
    };
    for (int s = 0; s < 7; ++s) {
      if ((segments & (1 << s)) == 0) continue;
      out += fmt::format("<rect x='{:.1f}' y='{:.1f}' width='{:.1f}' height='{:.1f}'/>",
                         shapes[s].sx, shapes[s].sy, shapes[s].sw, shapes[s].sh);
    }
  }
  return out;
}

void PutNumber(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
}

void PutText(std::vector<std::uint8_t>& out, const char* text) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
}

// Dark digits on light colours and light ones on dark, so every number stays readable.
const char* DigitColour(int id) {
  Rgb c = Colour(id);
  double luminance = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
  return luminance > kLightLuminance ? "#1e1e1e" : "#ffffff";
}

}  // namespace

std::string FigureColour(int id) {
  Rgb c = Colour(id);
  auto byte = [](double v) { return static_cast<int>(std::lround(v * 255)); };
  return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

std::string PortraitSvg(int id) {
  constexpr double kSize = kPortraitSize;
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 {0} {0}'>"
      "<circle cx='{1}' cy='{1}' r='{2}' fill='{3}' stroke='#1e1e1e' stroke-width='4'/>"
      "<g fill='{5}'>{4}</g></svg>",
      kPortraitSize, kSize / 2, kSize / 2 - 4, FigureColour(id),
      DigitPaths(id, kSize * 0.18, kSize * 0.34, kSize * 0.64, kSize * 0.32), DigitColour(id));
}

std::string IconSvg(int id) {
  constexpr double kSize = kIconSize;
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 {0} {0}'>"
      "<rect x='2' y='2' width='{1}' height='{1}' rx='10' fill='{2}' stroke='#1e1e1e' "
      "stroke-width='3'/><g fill='{4}'>{3}</g></svg>",
      kIconSize, kSize - 4, FigureColour(id),
      DigitPaths(id, kSize * 0.14, kSize * 0.3, kSize * 0.72, kSize * 0.4), DigitColour(id));
}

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
      double shade = ring == 0 ? 0.7 : 1.0;
      colors.insert(colors.end(), {c.r * shade, c.g * shade, c.b * shade, 1.0});
    }
  }
  int bottomCentre = 2 * kColumnSides;
  int topCentre = bottomCentre + 1;
  positions.insert(positions.end(), {0.0, 0.0, 0.0, 0.0, kColumnHeight, 0.0});
  colors.insert(colors.end(), {c.r * 0.7, c.g * 0.7, c.b * 0.7, 1.0, c.r, c.g, c.b, 1.0});
  for (int side = 0; side < kColumnSides; ++side) {
    int next = (side + 1) % kColumnSides;
    int b0 = side, b1 = next, t0 = side + kColumnSides, t1 = next + kColumnSides;
    indices.insert(indices.end(), {b0, t0, b1, b1, t0, t1});
    indices.insert(indices.end(), {bottomCentre, b1, b0, topCentre, t0, t1});
  }
  return nlohmann::json{{"format", "vt-mesh"},
                        {"version", 1},
                        {"positions", positions},
                        {"colors", colors},
                        {"indices", indices}}
      .dump();
}

std::vector<std::uint8_t> ToneWav(int id) {
  int step = static_cast<int>(static_cast<unsigned>(id) % kPitchSteps);
  double pitch = kLowestPitch * std::pow(2.0, step / 12.0);
  int samples = static_cast<int>(kSampleRate * kToneSeconds);
  std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
  std::vector<std::uint8_t> out;
  PutText(out, "RIFF");
  PutNumber(out, 36 + dataBytes, 4);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutNumber(out, 16, 4);
  PutNumber(out, 1, 2);  // PCM
  PutNumber(out, 1, 2);  // mono
  PutNumber(out, kSampleRate, 4);
  PutNumber(out, kSampleRate * 2, 4);
  PutNumber(out, 2, 2);
  PutNumber(out, 16, 2);
  PutText(out, "data");
  PutNumber(out, dataBytes, 4);
  int fade = static_cast<int>(kSampleRate * kFadeSeconds);
  for (int i = 0; i < samples; ++i) {
    double envelope =
        std::min({1.0, i / static_cast<double>(fade), (samples - i) / static_cast<double>(fade)});
    double value = std::sin(2 * std::numbers::pi * pitch * i / kSampleRate) * envelope * kLoudness;
    auto sample = static_cast<std::int16_t>(std::lround(value * 32767));
    PutNumber(out, static_cast<std::uint16_t>(sample), 2);
  }
  return out;
}

}  // namespace vt::packer
