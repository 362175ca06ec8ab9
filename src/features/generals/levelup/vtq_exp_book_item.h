#pragma once

#include <any>
#include <cstdint>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/describe/value.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "state/player_mgr.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

class VTQGeneralUpgradePage;

// One kind of experience book on the level-up page: its icon, description and count, and the
// button that uses books while it is held. The count turns red at none; the red dot shows while
// a book is left and the general may still rise.
class VTQExpBookItem : public core::VTRefBehaviour, public state::IPlayerUpdateListener {
 public:
  enum Element { IconSprite = 1, CountLabel = 2, DescriptionLabel = 3, Hold = 10, Button = 100 };
  static constexpr int32_t kBookRecords = 22011;
  static constexpr int32_t kBookExp = 22010;

  Ref<VTQGeneralUpgradePage> ParentView;
  int32_t ItemID = 0;
  int32_t mBookCount = 0;

  const Ptr<messages::VTQ_ResourceResponse>& BookData();
  int32_t AdditionExp();
  int32_t BookCount() const { return mBookCount; }
  void SetBookCount(int32_t value);
  const Ptr<messages::VTQ_GeneralResponse>& General() const { return general; }
  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& value);
  void UpdateNewTag(int32_t generalLevel);
  void UpdateBookNum();

  // The long-press handler's steps and its end, with the counts it delivered.
  void OnHandleLongPress(int num);
  void OnHandleRelease(int totalNum);
  // The same, called by name with the handler's counts.
  void OnHoldStep(const engine::Value& num);
  void OnHoldEnd(const engine::Value& totalNum);
  void StopUseExpBook();
  void FindExpBook();

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  Ptr<messages::VTQ_ResourceResponse> bookData;
  int32_t additionExp = 0;
  bool bookRead = false;
  Ptr<messages::VTQ_GeneralResponse> general;
};

}  // namespace vt::generals
