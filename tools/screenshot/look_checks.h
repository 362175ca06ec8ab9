#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content_stage.h"
#include "engine/render/image.h"

namespace vt::engine {
class Camera;
class SceneObject;
}  // namespace vt::engine

// What a player would call unfinished on a screen, found in what it draws: text too small to read,
// cut, broken inside a word by its wrapping or running out of its panel, buttons on one another or
// off the window, a window with no way out, a list shown empty without saying so, a bare id or an
// unformatted pattern where words belong, text too faint on what is drawn around it, a picture
// drawn over a text, a list cut at its edge with no scroll bar to tell of more, an overlay whose
// only way on is an unmarked click on its shade. Each problem is one line naming the element by
// its path under the shown root.
namespace vt::screenshot {

struct LookRules {
  // The smallest readable text on a 1280 x 720 window, in pixels: the font draws capitals at
  // about three quarters of its size, so 16 px shows 12 px letters.
  float minTextPixels = 16;
  // How far text and buttons may stray over a side before it counts, in pixels.
  float tolerance = 2;
  // A bare number this long reads as an id unless the server or the opener said it.
  int longNumberDigits = 5;
  // The least contrast, as drawn, between a text's strokes and the ground around it: measured on
  // the picture, it takes in colours a screen sets at run time, tints and a fade caught midway.
  // Antialiased strokes of the theme's 16-20 px texts measure well below their colour (an ink
  // outlined "Lv.20" at 2.7:1), so this lies under the colours' 4.5:1.
  float leastDrawnContrast = 2.5f;
  // The share of a text's glyphs a picture drawn over them may cover before it counts.
  float coveredShare = 0.15f;
};

// The faults of what `root` draws through `camera` (a window of `width` x `height` pixels);
// `heard` is everything the server and the opener said to the screen.
std::vector<std::string> CheckLooks(engine::SceneObject& root, engine::Camera& camera, int width,
                                    int height, std::string_view heard,
                                    const LookRules& rules = {});

// What only the drawn `picture` (a capture of the frame the scene stands in) shows: text that
// stands out from the ground around it by less than the rules allow. `alone` tells a part shown
// without the window it lies in, whose ground the stage does not draw.
std::vector<std::string> CheckDrawn(engine::SceneObject& root, engine::Camera& camera,
                                    const engine::Image& picture, bool alone,
                                    const LookRules& rules = {});

// Whether a window or dialog shows a way out: shown afresh for each of its visible buttons, one of
// them tapped must close it (a close button, a back button, an answer), or it must close by itself
// within seconds (a passing notice). Empty when one does or when `content` is neither a dialog
// nor a screen framed as a window; otherwise the problem.
std::string CheckWayOut(ContentStage& stage, const ContentId& content);

// Everything of both, for one id as the stage shows it; "did not show" when it never showed.
std::vector<std::string> CheckContent(ContentStage& stage, const ContentId& content);

}  // namespace vt::screenshot
