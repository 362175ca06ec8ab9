#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::packer {

// Simple figures derived from a number, for the numbered portraits, icons, pictures, models and
// sounds that have no art of their own. Each is a plausible drawing of what it stands for, never
// the bare number, which a player would read as a placeholder: a face with the general's name, an
// item's shape by its kind, a landscape, a city or the game's name. The number only chooses the
// variant (colours, headgear, beard), so that neighbouring ids look different. Letters are drawn
// as strokes (paths), so that every SVG renderer shows them, with or without fonts.

// What a generated picture shows.
enum class Figure {
  Face,       // a general's head and shoulders, with the name on a ribbon when there is one
  Item,       // an item or function icon, shaped by its kind
  Logo,       // the game's name on a lacquer plate
  Landscape,  // mountains, a river and a walled town, behind the login
  City,       // a city gate at dusk, behind loading
  Town,       // a walled town seen from the road, for a city on a map
  TakenTown,  // the same town held by an occupier: dark walls, fires and black banners
};

// The shapes an item or function icon can take.
enum class ItemShape {
  Sword,
  Spear,
  Bow,
  Shield,
  Helmet,
  Armour,
  Scroll,
  Pouch,
  Gem,
  Flask,
  Seal,
  Banner,
  Horse,
  Letter,
  Bubble,
  Gear,
  Chest,
  Lantern,
  Bell,
  Herb,
  Key,
  Coin,
  Pill,
  Book,
  Disc,
  Sack,
  Token,
  Drum,
  Cloth,
  Bowl,
  Ingot,
  Fish,
  Crystal
};

// Names as a generated.yaml entry's `figure:` writes them ("face", "sword", "landscape"...);
// nothing for an unknown name.
std::optional<Figure> FigureNamed(std::string_view name);
std::optional<ItemShape> ItemShapeNamed(std::string_view name);

// Whether `kind` is a kind an item table may give: a shape's own name ("sword", "herb") or a
// broad kind ("material", "treasure", "food", ...) whose items its names tell apart.
bool IsItemKind(std::string_view kind);
// The shape of an item of `kind` called `name`: the shape a kind names, else the thing its name
// is ("Healing Herb" a herb, "Chest Key" a key, "Seal of Wu" a seal, "Plan: Qilin Spear" a
// spear), else the broad kind's own shape; nothing when neither tells.
std::optional<ItemShape> ItemShapeOf(std::string_view kind, std::string_view name);

// "#rrggbb": hues spread by the golden ratio, so neighbouring numbers look different.
std::string FigureColour(int id);

// A general's portrait: a face whose headgear, beard and robe follow the id, and the name on a
// ribbon across its foot when `name` is not empty. Letters outside A-Z, 0-9 and a few marks
// take their room but draw nothing. A woman's face has no beard; a child's (a boy, or with
// `woman` a girl) has neither beard nor helmet.
std::string PortraitSvg(int id, std::string_view name = {}, bool woman = false, bool child = false);
// An item or function icon: the shape of its kind on a rounded tile in the id's colour; with no
// kind the id chooses one. A colour word of `name` ("Red Gem", "Jade Seal", "Silver Coins")
// colours the shapes that have no colour of their own (gem, disc, pill, cloth, token, ingot,
// seal, coin, key); without one they take the id's hue, a seal its lacquer and a coin or a key
// its gold. Without `tile` the shape stands on a clear ground, as the
// hand-drawn item icons that the item cells frame by quality do.
std::string IconSvg(int id, std::optional<ItemShape> shape = std::nullopt,
                    std::string_view name = {}, bool tile = true);
// A picture other than a face or an item: the logo writes `text` (the game's name), the others
// ignore it.
std::string PictureSvg(int id, Figure figure, std::string_view text = {});
// A six-sided column in the number's colour, as mesh JSON:
//   {"format": "vt-mesh", "version": 1, "positions": [x, y, z, ...],
//    "colors": [r, g, b, a, ...], "indices": [...]}
std::string ColumnMeshJson(int id);
// A short tone whose pitch follows the number: 16-bit mono PCM WAV.
std::vector<std::uint8_t> ToneWav(int id);

// `text` in stroke letters as SVG path data, `height` high with its first letter's left edge at
// (`x`, `y` top), each letter `height` * 2/3 wide plus a gap; `*width` receives the width taken.
std::string StrokeText(std::string_view text, double x, double y, double height,
                       double* width = nullptr);
// The width StrokeText would take.
double StrokeTextWidth(std::string_view text, double height);

}  // namespace vt::packer
