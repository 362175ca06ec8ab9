#pragma once

#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/render/material.h"
#include "engine/scene/transform.h"

namespace vt::ui {

class UISprite;
class UITexture;
class UILabel;

// Greys out sprites and textures and switches their shine. Sprites of one atlas that are grey
// (or shining) share one copy of the atlas material, found again through a registry of weakly
// held copies, so greying a hundred icons makes one material, and un-greying returns them to
// the atlas' own.
class VTPralUtils {
 public:
  static constexpr std::string_view ShaderPropertyGrayAmount = "_Gray_Amount";
  static constexpr std::string_view ShaderPropertyEnableShiny = "_Enable_Shiny";
  static constexpr const char* kShinyError = "SetSpriteShiny Error ";

  // For a widget drawn with the material of id `sourceInstanceId`, in the state (gray, shiny):
  // use `refMat` instead.
  struct RefMaterial {
    int sourceInstanceId = 0;
    std::weak_ptr<engine::Material> refMat;
    bool gray = false;
    bool shiny = false;
  };

  static void SetSpriteGray(const Ref<UISprite>& sprite, bool gray, bool recursion);
  static void SetSpriteGray(engine::Transform* t, bool gray, bool recursion);
  static void SetTextureGray(const Ref<UITexture>& texture, bool gray);
  // Greys a label (switching its gradient off, remembered) to the grey of its own colour, and
  // back to white.
  static void SetLabelGray(const Ref<UILabel>& label);
  // The grey of `color` by the weights the grey sprite shader uses: it keeps the colour's
  // lightness, so that light words on a ground that greys stay light on it and dark words stay
  // dark, and a greyed text reads as well as it did.
  static glm::vec4 GrayOf(const glm::vec4& color);
  // Whether a text in `color` is light (drawn on dark grounds).
  static bool IsLight(const glm::vec4& color);
  static void SetLabelNomal(const Ref<UILabel>& label);
  static void SetSpriteShiny(const Ref<UISprite>& sprite, bool shiny);
  static void SetTextureShiny(const Ref<UITexture>& texture, bool shiny);

  static void AddRefMat(int sourceId, bool gray, bool shiny, const Ptr<engine::Material>& mat);
  static Ptr<engine::Material> FindRefMat(int sourceId, bool gray, bool shiny);
  static int GetRand(int min, int max);

  static const std::vector<RefMaterial>& refMats() { return sRefMats; }
  // Forgets the registry (a new run, a test).
  static void Reset() { sRefMats.clear(); }

 private:
  static inline std::vector<RefMaterial> sRefMats;
  static inline std::mt19937 sRand{std::random_device{}()};
};

}  // namespace vt::ui
