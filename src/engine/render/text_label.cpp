/*
 * Lays text out lazily: setters and the font's rebuild callback only mark the label dirty, and
 * Refresh, run from PrepareFrame, does one layout however many changes came before. The label
 * listens to the font it currently holds, so changing the font moves the subscription too.
 */
#include "engine/render/text_label.h"

#include "engine/render/render_module.h"

namespace vt::engine {

TextLabel::TextLabel() : mesh_(MakePtr<Mesh>("Text")) {}

TextLabel::~TextLabel() {
  // The listener is bound to this object, and a font that outlives the label would otherwise call
  // into a destroyed one.
  if (font_) font_->RemoveRebuiltListener(Bind(this, &TextLabel::OnAtlasRebuilt));
}

void TextLabel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void TextLabel::SetFont(Ptr<Font> font) {
  if (font == font_) return;
  if (font_) font_->RemoveRebuiltListener(Bind(this, &TextLabel::OnAtlasRebuilt));
  font_ = std::move(font);
  if (font_) font_->AddRebuiltListener(Bind(this, &TextLabel::OnAtlasRebuilt));
  // Together with OnEnable this lets font and material arrive in either order.
  if (Ptr<Material> material = SharedMaterial(); material && font_) {
    material->SetMainTexture(font_->AtlasTexture());
  }
  Changed();
}

void TextLabel::SetFontSize(int size) {
  settings_.fontSize = size;
  Changed();
}

void TextLabel::SetStyle(FontStyle style) {
  settings_.style = style;
  Changed();
}

void TextLabel::SetCharacterSize(float unitsPerPixel) {
  settings_.unitsPerPixel = unitsPerPixel;
  Changed();
}

void TextLabel::SetAnchor(TextAnchor anchor) {
  settings_.anchor = anchor;
  Changed();
}

void TextLabel::SetAlignment(TextAlignment alignment) {
  settings_.alignment = alignment;
  Changed();
}

void TextLabel::SetColor(glm::vec4 color) {
  settings_.color = color;
  Changed();
}

void TextLabel::SetLineSpacing(float spacing) {
  settings_.lineSpacing = spacing;
  Changed();
}

void TextLabel::Refresh() {
  if (!dirty_) return;
  // Cleared before the layout, so an atlas rebuild reported during it marks the label dirty again
  // instead of being lost.
  dirty_ = false;
  if (!font_) {
    mesh_->Clear();
    return;
  }
  LayOutText(*font_, text_, settings_, *mesh_);
}

void TextLabel::OnAtlasRebuilt() {
  dirty_ = true;
}

void TextLabel::OnEnable() {
  // Text draws with the text shader over the font's atlas unless given another material.
  if (!SharedMaterial()) {
    if (RenderModule* module = RenderModule::For(Scene())) {
      auto material = MakePtr<Material>(module->FindShader(shader_names::kText), "Text");
      if (font_) material->SetMainTexture(font_->AtlasTexture());
      SetSharedMaterial(material);
    }
  }
  Renderer::OnEnable();
}

void TextLabel::OnCloned(const Component& source, const CloneMap& map) {
  Renderer::OnCloned(source, map);
  const auto& from = static_cast<const TextLabel&>(source);
  text_ = from.text_;
  settings_ = from.settings_;
  // Goes through SetFont rather than assigning font_, so that the clone subscribes to the atlas
  // itself.
  SetFont(from.font_);
  // SetFont returns early when the font is unchanged, as when both are null, so the copied text
  // and settings need their own mark.
  dirty_ = true;
}

}  // namespace vt::engine
