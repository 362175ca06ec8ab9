#pragma once

#include <cstdint>
#include <string>

#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

// One row describing what a general's soul, rank or medal brings: picture, kind, name and text.
// A click opens the small skill tip with the row's name, text and picture.
class GeneralNotOwnDescItem : public core::VTRefBehaviour {
 public:
  enum Element { IconTexture = 1, TypeLabel = 2, NameLabel = 3, DescLabel = 4 };
  static constexpr int32_t kSkillTip = 1600020505;
  static constexpr int kTextureUIImage = 33;

  int32_t icon = 0;
  std::string typeText;
  std::string nameText;
  std::string descText;

  void FillData(int32_t iconId, const std::string& type, const std::string& name,
                const std::string& desc);
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::generals
