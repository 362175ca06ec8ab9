/*
 * Shrinks pictures and lays them out in a grid, each above a light band with its number drawn from
 * a built-in digit bitmap, so no font is needed. The splitter cuts a long list into runs of whole
 * rows and has the single-sheet builder draw each run. That builder paints the background first,
 * then copies pixels row by row and prints the numbers over the band. Images are tightly packed,
 * four bytes per pixel.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <array>
#include <string>

namespace vt::screenshot {
namespace {

constexpr int kColumns = 3;
// The band under each thumbnail, and the digits' size: cells of a 3 x 5 grid, `kDot` pixels each.
constexpr int kBand = 48;
constexpr int kDot = 6;
constexpr std::uint8_t kInk = 0x1f;
constexpr std::uint8_t kPaper = 0xef;

// The digits 0 to 9 on a 3 x 5 grid, a row of three bits per line, top line first.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

// Clips the rectangle to the image, so a number wider than its sheet loses its outer dots rather
// than writing out of bounds.
void Fill(engine::Image& image, int x0, int y0, int w, int h, std::uint8_t value) {
  for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) {
      std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = value;
      pixel[3] = 0xff;
    }
  }
}

// `text` of digits centred on (centreX, top), dark on the band.
void PrintDigits(engine::Image& image, const std::string& text, int centreX, int top) {
  // A digit is three dots wide plus one dot of gap. The last gap is left out when centring: two
  // digits span 2 * 24 - 6 = 42 pixels and start 21 left of the centre.
  const int advance = 4 * kDot;
  int x = centreX - (static_cast<int>(text.size()) * advance - kDot) / 2;
  for (char c : text) {
    // The character indexes the table directly, so the text must hold only '0' to '9'.
    const auto& rows = kDigits[static_cast<std::size_t>(c - '0')];
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        // The highest of the three bits is the left column: 5 (binary 101) inks the left and right
        // dots.
        if ((rows[static_cast<std::size_t>(row)] >> (2 - column) & 1) != 0) {
          Fill(image, x + column * kDot, top + row * kDot, kDot, kDot, kInk);
        }
      }
    }
    x += advance;
  }
}

}  // namespace

engine::Image Halved(const engine::Image& image) {
  engine::Image half;
  // An odd last column or row is dropped, so 5 x 5 becomes 2 x 2 and the sampling below stays
  // inside the source.
  half.width = image.width / 2;
  half.height = image.height / 2;
  half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const std::size_t row = (static_cast<std::size_t>(y) * 2) + dy;
            const std::size_t column = (static_cast<std::size_t>(x) * 2) + dx;
            sum += image.rgba[((row * image.width + column) * 4) + c];
          }
        }
        half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] =
            static_cast<std::uint8_t>(sum / 4);
      }
    }
  }
  return half;
}

engine::Image ContactSheet(const std::vector<Thumbnail>& thumbnails) {
  engine::Image sheet;
  if (thumbnails.empty()) return sheet;
  // The first picture sets the cell size for the whole sheet; larger ones are cropped to it and
  // smaller ones leave background showing.
  const int w = thumbnails[0].picture.width, h = thumbnails[0].picture.height;
  const int columns = std::min<int>(kColumns, static_cast<int>(thumbnails.size()));
  // Rounds up: 7 thumbnails in 3 columns take (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(thumbnails.size()) + columns - 1) / columns;
  sheet.width = w * columns;
  sheet.height = (h + kBand) * rows;
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
  Fill(sheet, 0, 0, sheet.width, sheet.height, kPaper);
  for (std::size_t i = 0; i < thumbnails.size(); ++i) {
    const engine::Image& picture = thumbnails[i].picture;
    const int ox = static_cast<int>(i) % columns * w;
    const int oy = static_cast<int>(i) / columns * (h + kBand);
    for (int y = 0; y < h && y < picture.height; ++y) {
      std::copy_n(&picture.rgba[static_cast<std::size_t>(y) * picture.width * 4],
                  static_cast<std::size_t>(std::min(w, picture.width)) * 4,
                  &sheet.rgba[(static_cast<std::size_t>(oy + y) * sheet.width + ox) * 4]);
    }
    PrintDigits(sheet, std::to_string(thumbnails[i].id), ox + w / 2,
                oy + h + (kBand - 5 * kDot) / 2);
  }
  return sheet;
}

std::vector<engine::Image> ContactSheets(const std::vector<Thumbnail>& thumbnails, int mostHeight) {
  std::vector<engine::Image> sheets;
  if (thumbnails.empty()) return sheets;
  const int rowHeight = thumbnails[0].picture.height + kBand;
  // With pictures 360 high a row takes 408, so 16384 allows 40 rows, or 120 thumbnails a sheet.
  const std::size_t rows = static_cast<std::size_t>(std::max(1, mostHeight / rowHeight));
  const std::size_t perSheet = rows * kColumns;
  for (std::size_t first = 0; first < thumbnails.size(); first += perSheet) {
    const std::size_t last = std::min(thumbnails.size(), first + perSheet);
    sheets.push_back(ContactSheet({thumbnails.begin() + static_cast<std::ptrdiff_t>(first),
                                   thumbnails.begin() + static_cast<std::ptrdiff_t>(last)}));
  }
  return sheets;
}

}  // namespace vt::screenshot
