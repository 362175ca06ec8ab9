#pragma once

#include <string>

#include "engine/fonts/font.h"
#include "engine/fonts/text_layout.h"
#include "engine/render/renderer.h"

namespace vt::engine {

// Text in the scene: a label laid out from a dynamic font and drawn as a mesh in the object's
// space, for names over role models and numbers in the world. It lays itself out again when
// its text or settings change and when the font's atlas is rebuilt.
class TextLabel final : public Renderer {
 public:
  TextLabel();
  ~TextLabel() override;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  const Ptr<Font>& GetFont() const { return font_; }
  void SetFont(Ptr<Font> font);
  int FontSize() const { return settings_.fontSize; }
  void SetFontSize(int size);
  FontStyle Style() const { return settings_.style; }
  void SetStyle(FontStyle style);
  // World units per font pixel.
  float CharacterSize() const { return settings_.unitsPerPixel; }
  void SetCharacterSize(float unitsPerPixel);
  TextAnchor Anchor() const { return settings_.anchor; }
  void SetAnchor(TextAnchor anchor);
  TextAlignment Alignment() const { return settings_.alignment; }
  void SetAlignment(TextAlignment alignment);
  glm::vec4 Color() const { return settings_.color; }
  void SetColor(glm::vec4 color);
  float LineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float spacing);

  // Lays the text out now when something changed.
  void Refresh();

  void PrepareFrame() override { Refresh(); }
  const Ptr<Mesh>& DrawMesh() const override { return mesh_; }

 protected:
  void OnEnable() override;
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  void OnAtlasRebuilt();
  void Changed() { dirty_ = true; }

  std::string text_;
  Ptr<Font> font_;
  TextLayoutSettings settings_;
  Ptr<Mesh> mesh_;
  bool dirty_ = true;
};

}  // namespace vt::engine
