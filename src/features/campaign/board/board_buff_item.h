#pragma once

#include <cstdint>
#include <string>

#include "core/components/vt_ref_behaviour.h"

namespace vt::campaign::board {

// A collected buff in a board's buff strip; a tap shows its description.
class BoardBuffItem : public core::VTRefBehaviour {
 public:
  enum Element { IconTexture = 1 };
  // The shared dialog that shows an icon with a text.
  static constexpr int32_t kDescriptionDialog = 1600020505;

  int32_t IconId = 0;

  void Init(int32_t iconId, const std::string& desc);
  void Show();
  void Hide();
  const std::string& Desc() const { return _desc; }
  void _OnFunction(int keyEvent) override;

 private:
  std::string _desc;
};

}  // namespace vt::campaign::board
