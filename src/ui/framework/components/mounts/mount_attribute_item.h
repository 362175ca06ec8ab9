#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}
namespace vt::messages {
class MountsAddTemaAtt;
}

namespace vt::ui {

// One team attribute of a mount: its slot's condition and what it adds, as the server wrote
// them. Every mount screen lists its attributes in these rows.
class MountAttributeItem : public core::VTRefBehaviour {
 public:
  enum Element { LimitLabel = 1, AddLabel = 2 };
  enum Key { PressKey = 100 };

  Callback<void(Ref<MountAttributeItem>)> OnClickItem;

  int32_t _addId() const { return addId_; }
  const std::string& _limit_desc() const { return limitDesc_; }
  const std::string& _add_desc() const { return addDesc_; }

  void Init(const Ptr<messages::MountsAddTemaAtt>& attribute);
  // A row of the attribute library: one text.
  void InitSecond(const std::string& text);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  int32_t addId_ = 0;
  std::string limitDesc_;
  std::string addDesc_;
};

}  // namespace vt::ui
