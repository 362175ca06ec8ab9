/*
 * Translates between an atlas component and the property values of a template, in both directions.
 * DescribeAtlas pairs a getter with a setter for each property; the sprite pair goes through a
 * list of maps whose keys must be spelled the same on both sides. Setting the shader builds a new
 * material, while setting the sprites replaces the whole list.
 */
#include "app/components/atlas_description.h"

#include <string>

#include "engine/describe/value.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"

namespace vt::app {
namespace {

using engine::Value;
using engine::ValueList;
using engine::ValueMap;

// A key that is absent or null reads as 0, so a template may leave out borders that are zero.
int IntOf(const ValueMap& sprite, const std::string& key) {
  const Value* value = sprite.Find(key);
  return value != nullptr && !value->IsNull() ? static_cast<int>(value->AsInt()) : 0;
}

std::string ShaderOf(const ui::UIAtlas& atlas) {
  Ptr<engine::Material> material = atlas.material;
  // An atlas without a material, or with a material that has no shader, is described by an empty
  // name.
  if (!material || !material->GetShader()) return {};
  return material->GetShader()->Name();
}

void SetShader(ui::UIAtlas& atlas, const std::string& name) {
  // The shader is looked up in the render module of the atlas's own scene, so the result depends
  // on where the object lives.
  const engine::RenderModule* module = engine::RenderModule::For(atlas.Object().Scene());
  Ptr<engine::Shader> shader = module != nullptr ? module->FindShader(name) : nullptr;
  // Without a renderer (a tool, a test without one) the atlas still keeps its sprites; the
  // material is made once a shader can be found.
  if (!shader) return;
  // The material is made anew and named after the object. The picture of the old one is carried
  // over, because otherwise a change of shader would lose a texture that was already assigned.
  auto material = MakePtr<engine::Material>(shader, atlas.Object().Name());
  if (atlas.material) material->SetMainTexture(atlas.material->MainTexture());
  atlas.SetSimpleSpriteMaterial(material);
}

ValueList SpritesOf(const ui::UIAtlas& atlas) {
  ValueList list = ValueList::Make();
  for (const ui::UISpriteData& s : atlas.mSprites) {
    // A fresh map for each sprite; one map reused across the loop could leave the entries sharing
    // their contents.
    ValueMap sprite = ValueMap::Make();
    sprite.Set("name", Value(s.name));
    sprite.Set("x", Value(s.x));
    sprite.Set("y", Value(s.y));
    sprite.Set("width", Value(s.width));
    sprite.Set("height", Value(s.height));
    sprite.Set("borderLeft", Value(s.borderLeft));
    sprite.Set("borderBottom", Value(s.borderBottom));
    sprite.Set("borderRight", Value(s.borderRight));
    sprite.Set("borderTop", Value(s.borderTop));
    list.Add(Value(sprite));
  }
  return list;
}

void SetSprites(ui::UIAtlas& atlas, const ValueList& list) {
  // Cleared before the null check, so a null list leaves the atlas with no sprites.
  atlas.mSprites.clear();
  if (list) {
    for (const Value& item : list) {
      const ValueMap& sprite = item.AsMap();
      const Value* name = sprite.Find("name");
      ui::UISpriteData data;
      data.name = name != nullptr ? name->AsString() : std::string();
      data.SetRect(IntOf(sprite, "x"), IntOf(sprite, "y"), IntOf(sprite, "width"),
                   IntOf(sprite, "height"));
      // The borders go in the order left, bottom, right, top, the same order in which SpritesOf
      // writes them.
      data.SetBorder(IntOf(sprite, "borderLeft"), IntOf(sprite, "borderBottom"),
                     IntOf(sprite, "borderRight"), IntOf(sprite, "borderTop"));
      atlas.mSprites.push_back(std::move(data));
    }
  }
  // The vector was filled directly, so the atlas has to be told, even when the new list is empty.
  atlas.MarkSpriteListAsChanged();
}

}  // namespace

void DescribeAtlas(engine::ComponentDescriber<ui::UIAtlas>& d) {
  d.Property("shader", &ShaderOf, &SetShader)
      .Property(
          "pixelSize", [](const ui::UIAtlas& a) { return a.mPixelSize; },
          [](ui::UIAtlas& a, float size) { a.mPixelSize = size; })
      .Property("sprites", &SpritesOf, &SetSprites);
}

}  // namespace vt::app
