/*
 * Switches grey and shine by changing which material a widget draws with, or a value inside it.
 * For sprites, a registry maps a material's id and the wanted state to a living material, in both
 * directions between an atlas material and its altered copy. A sprite therefore moves to a shared
 * copy and later back to the atlas material through the same lookup. Textures work on their own
 * material without the registry, and labels change only their colour and gradient.
 */
#include "ui/toolkit/core/vt_pral_utils.h"

#include <algorithm>

#include "base/log.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

// Gives exactly 0 or 1, which is why the setters can compare shader values with == and !=.
float Amount(bool on) {
  return on ? 1.0f : 0.0f;
}

Ptr<engine::Material> CopyWith(const engine::Material& source, std::string_view property,
                               float value) {
  Ptr<engine::Material> copy = engine::Material::Copy(source);
  copy->SetFloat(property, value);
  return copy;
}

}  // namespace

// Holds the material weakly: a copy lives only as long as something else, such as a sprite, owns
// it. Entries are appended without a check for duplicates, so callers look with FindRefMat first.
void VTPralUtils::AddRefMat(int sourceId, bool gray, bool shiny, const Ptr<engine::Material>& mat) {
  sRefMats.push_back({sourceId, std::weak_ptr<engine::Material>(mat.Shared()), gray, shiny});
}

Ptr<engine::Material> VTPralUtils::FindRefMat(int sourceId, bool gray, bool shiny) {
  int dead = -1;
  // Walks from the newest entry, so the latest living match wins. A living match returns at once
  // and leaves dead entries in place; otherwise one dead match at most is removed per call.
  for (int i = static_cast<int>(sRefMats.size()) - 1; i >= 0; --i) {
    const RefMaterial& entry = sRefMats[static_cast<std::size_t>(i)];
    if (entry.sourceInstanceId != sourceId || entry.gray != gray || entry.shiny != shiny) {
      continue;
    }
    if (std::shared_ptr<engine::Material> alive = entry.refMat.lock()) {
      return Ptr<engine::Material>(alive);
    }
    dead = i;  // the walk goes on; the dead entry nearest the front is the one taken out
  }
  if (dead >= 0) sRefMats.erase(sRefMats.begin() + dead);
  return nullptr;
}

int VTPralUtils::GetRand(int min, int max) {
  if (min == max) return max;
  // Both ends are included: (1, 6) has a range of 6, and the remainder 0 to 5 gives 1 to 6. The
  // floor of 1 prevents a division by zero for (5, 4), and a max below min yields min.
  int range = std::max(max - min + 1, 1);
  // Dropping the top bit keeps the number from turning negative, which would make the remainder
  // negative and the result fall below min.
  int next = static_cast<int>(sRand() & 0x7fffffffu);
  return min + next % range;
}

void VTPralUtils::SetSpriteGray(const Ref<UISprite>& sprite, bool gray, bool recursion) {
  UISprite* s = sprite.Get();
  // Without an atlas the call ends here, so the children are not visited either, even with
  // recursion on.
  if (s == nullptr || s->atlas() == nullptr) return;
  float g = Amount(gray);
  Ptr<engine::Material> atlasMat = s->atlas()->spriteMaterial();
  Ptr<engine::Material> current = s->material();
  if (current && current == atlasMat) {
    if (atlasMat->GetFloat(ShaderPropertyGrayAmount) != g) {
      // The shine is part of the key, so a shining sprite gets a grey copy that still shines.
      bool shiny = atlasMat->GetFloat(ShaderPropertyEnableShiny) == 1;
      Ptr<engine::Material> found = FindRefMat(atlasMat->InstanceId(), gray, shiny);
      if (!found) {
        found = CopyWith(*atlasMat, ShaderPropertyGrayAmount, g);
        AddRefMat(atlasMat->InstanceId(), gray, shiny, found);
        // The way back. With atlas material 7 and grey copy 12, (7, grey) leads to 12 and (12, not
        // grey) leads to 7; without this second entry, un-greying would make another copy instead
        // of returning to the atlas material.
        AddRefMat(found->InstanceId(), !gray, shiny, atlasMat);
      }
      s->SetMaterial(found);
    }
  } else if (current) {
    // Reached by sprites already on a copy, or on a material of their own. The registry leads the
    // former back to the atlas material; a copy made here is not registered, so it stays with this
    // one sprite.
    if (current->GetFloat(ShaderPropertyGrayAmount) != g) {
      bool shiny = current->GetFloat(ShaderPropertyEnableShiny) == 1;
      Ptr<engine::Material> found = FindRefMat(current->InstanceId(), gray, shiny);
      s->SetMaterial(found ? found : CopyWith(*current, ShaderPropertyGrayAmount, g));
    }
  }
  if (recursion) {
    engine::Transform& t = s->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) SetSpriteGray(&t.GetChild(i), gray, true);
  }
}

void VTPralUtils::SetSpriteGray(engine::Transform* t, bool gray, bool recursion) {
  if (t == nullptr) return;
  // The sprite call gets no recursion because the loop below visits the children; otherwise they
  // would be walked twice. Objects without a sprite are passed through, so sprites deeper down are
  // still reached.
  if (Ref<UISprite> sprite = t->Object().GetComponent<UISprite>())
    SetSpriteGray(sprite, gray, false);
  if (!recursion) return;
  for (int i = 0; i < t->ChildCount(); ++i) SetSpriteGray(&t->GetChild(i), gray, true);
}

void VTPralUtils::SetTextureGray(const Ref<UITexture>& texture, bool gray) {
  UITexture* t = texture.Get();
  if (t == nullptr) return;
  float g = Amount(gray);
  Ptr<engine::Material> mat = t->material();
  if (!mat) {
    Ptr<engine::Shader> shader = t->shader();
    if (!shader) return;
    auto made = MakePtr<engine::Material>(shader, "UITexture");
    made->SetFloat(ShaderPropertyGrayAmount, g);
    t->SetMaterial(made);
    return;
  }
  if (mat->GetFloat(ShaderPropertyGrayAmount) == g) return;
  // A copy is set rather than the value changed in place, so other holders of the old material
  // keep their look.
  t->SetMaterial(CopyWith(*mat, ShaderPropertyGrayAmount, g));
  t->RemoveFromPanel();
  t->MarkAsChanged();
}

void VTPralUtils::SetLabelGray(const Ref<UILabel>& label) {
  UILabel* l = label.Get();
  if (l == nullptr) return;
  // The flag is set only if a gradient was on, so greying twice does not lose it: the second call
  // finds the gradient off and leaves the flag alone.
  if (l->applyGradient()) {
    l->mGrayGradient = true;
    l->SetApplyGradient(false);
  }
  l->SetColor(GrayOf(l->color()));
}

glm::vec4 VTPralUtils::GrayOf(const glm::vec4& color) {
  // The weights add up to 1, so a grey colour stays as it is. Pure red gives 0.299, which IsLight
  // calls dark; yellow gives 0.886, which it calls light.
  float gray = color.r * 0.299f + color.g * 0.587f + color.b * 0.114f;
  return {gray, gray, gray, color.a};
}

bool VTPralUtils::IsLight(const glm::vec4& color) {
  return GrayOf(color).r >= 0.5f;
}

void VTPralUtils::SetLabelNomal(const Ref<UILabel>& label) {
  UILabel* l = label.Get();
  if (l == nullptr) return;
  // Only a gradient that SetLabelGray switched off comes back; a label that had none stays
  // without.
  if (l->mGrayGradient) {
    l->mGrayGradient = false;
    l->SetApplyGradient(true);
  }
  // White, not the label's own colour from its template: as the screens expect.
  l->SetColor(glm::vec4(1));
}

void VTPralUtils::SetSpriteShiny(const Ref<UISprite>& sprite, bool shiny) {
  UISprite* s = sprite.Get();
  if (s == nullptr || s->atlas() == nullptr) {
    LogError("{}{}", kShinyError, s != nullptr ? s->Object().Name() : "");
    return;
  }
  float e = Amount(shiny);
  Ptr<engine::Material> atlasMat = s->atlas()->spriteMaterial();
  Ptr<engine::Material> current = s->material();
  if (!current) return;
  Ptr<engine::Material> result;
  if (current == atlasMat) {
    if (atlasMat->GetFloat(ShaderPropertyEnableShiny) == e) return;
    // Same scheme as for grey with the roles swapped: the grey state is carried into the key, so
    // switching the shine does not undo the greying.
    bool gray = atlasMat->GetFloat(ShaderPropertyGrayAmount) == 1;
    result = FindRefMat(atlasMat->InstanceId(), gray, shiny);
    if (!result) {
      result = CopyWith(*atlasMat, ShaderPropertyEnableShiny, e);
      AddRefMat(atlasMat->InstanceId(), gray, shiny, result);
      AddRefMat(result->InstanceId(), gray, !shiny, atlasMat);
    }
  } else {
    if (current->GetFloat(ShaderPropertyEnableShiny) == e) return;
    bool gray = current->GetFloat(ShaderPropertyGrayAmount) == 1;
    result = FindRefMat(current->InstanceId(), gray, shiny);
    if (!result) result = CopyWith(*current, ShaderPropertyEnableShiny, e);
  }
  s->SetMaterial(result);
}

void VTPralUtils::SetTextureShiny(const Ref<UITexture>& texture, bool shiny) {
  UITexture* t = texture.Get();
  if (t == nullptr) return;
  float e = Amount(shiny);
  Ptr<engine::Material> mat = t->material();
  if (!mat) {
    Ptr<engine::Shader> shader = t->shader();
    if (!shader) return;
    auto made = MakePtr<engine::Material>(shader, "UITexture");
    made->SetFloat(ShaderPropertyEnableShiny, e);
    t->SetMaterial(made);
    return;
  }
  if (mat->GetFloat(ShaderPropertyEnableShiny) == e) return;
  // Textures change their material in place: the draw call's copy follows at its refill.
  mat->SetFloat(ShaderPropertyEnableShiny, e);
  t->RemoveFromPanel();
  t->MarkAsChanged();
}

}  // namespace vt::ui
