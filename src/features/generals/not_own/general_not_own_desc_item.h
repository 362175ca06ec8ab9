#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

// One line of a general's text page, "icon#type#name#text" or shorter, as its row shows it.
struct DescData {
  std::string IconId;
  std::string DescText;
  std::string TypeText;
  std::string NameText;
};

// The lines of a page's text (lines split at '\n', parts at '#') with `parts` parts each, for 2,
// 3 or 4 parts; other lines are left out.
std::vector<DescData> ParseDescLines(const std::string& text, size_t parts);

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
