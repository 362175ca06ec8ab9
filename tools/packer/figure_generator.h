#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vt::packer {

// Simple figures derived from a number, for the numbered portraits, icons, models and sounds
// that have no art of their own: a colour taken from the number, and its digits drawn as
// seven-segment shapes (paths, so every SVG renderer shows them, with or without fonts).

// "#rrggbb": hues spread by the golden ratio, so neighbouring numbers look different.
std::string FigureColour(int id);

// A coloured disc with the number's digits across it.
std::string PortraitSvg(int id);
// A rounded square with the digits, for item and function icons.
std::string IconSvg(int id);
// A six-sided column in the number's colour, as mesh JSON:
//   {"format": "vt-mesh", "version": 1, "positions": [x, y, z, ...],
//    "colors": [r, g, b, a, ...], "indices": [...]}
std::string ColumnMeshJson(int id);
// A short tone whose pitch follows the number: 16-bit mono PCM WAV.
std::vector<std::uint8_t> ToneWav(int id);

}  // namespace vt::packer
