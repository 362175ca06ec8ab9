#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/player_attribute.h"
#include "state/package_mgr.h"
#include "state/player_mgr.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::data {
class VTPlayerAttribute;
}

namespace vt::messages {
class VTQ_BagResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {

// A counter of one numbered player attribute (money, gold, food, the icon, titles...) and
// optionally a second that is its maximum. It follows the player store and shows each change as
// a coloured difference, or rolls its number there.
class VTPlayerAttributeItem : public core::VTRefBehaviour, public state::IPlayerUpdateListener {
 public:
  enum Element {
    ValueLabel = 1,
    IconSprite = 3,
    ValueBar = 5,
    HalfImage = 8,
    HalfImageLarge = 80,
    ShortSwitch = 9,
    DeltaLabel = 10,
    DeltaAnimation = 11,
    RollingNumber = 12,
    TitleSprites = 400
  };
  enum Key { AddKey = 1 };
  static constexpr int kIcons = 100015;
  static constexpr int kPrivilegeText = 7033;
  static constexpr int kNoPrivilegeText = 7034;
  static constexpr int kRatioText = 1005;

  // Configuration as JSON text of the attribute record, or the record itself.
  void SetConfigure(const std::string& json);
  void SetConfigure(const Ptr<data::VTPlayerAttribute>& record);
  void Register();
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  messages::PlayerAttribute attribute = static_cast<messages::PlayerAttribute>(0);
  messages::PlayerAttribute maxAttribute = static_cast<messages::PlayerAttribute>(0);
  Callback<void(messages::PlayerAttribute, state::AttributeValueType, const std::any&)>
      OnChangeCallBack;
  Callback<void(Ref<VTPlayerAttributeItem>)> OnChange;
  int64_t CurVal() const { return curVal; }
  int64_t MaxVal() const { return maxVal; }

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void Counter(int64_t n);
  void Refresh();
  bool ShortNumbers();
  void ShowDelta(int64_t delta);
  void Unregister();

  int64_t curVal = 0;
  int64_t maxVal = 0;
  bool mInited = false;
  std::string lastText;
  messages::PlayerAttribute registered = static_cast<messages::PlayerAttribute>(0);
  messages::PlayerAttribute registeredMax = static_cast<messages::PlayerAttribute>(0);
};

// A counter of the owned count of one bag item, with the change shown as a coloured difference.
class VTPlayerBagItem : public core::VTRefBehaviour,
                        public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  enum Element { CountLabel = 1, IconSprite = 3, DeltaLabel = 10, DeltaAnimation = 11 };
  enum Key { AddKey = 1 };

  const Ptr<messages::VTQ_ResourceResponse>& Response() const { return response; }
  void Init(const Ptr<messages::VTQ_ResourceResponse>& record);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  int32_t CurNumber() const { return curNumber; }

  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
  }
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  int32_t ItemId() const;

  Ptr<messages::VTQ_ResourceResponse> response;
  int32_t curNumber = -1;
  int32_t listenedItem = 0;
};

}  // namespace vt::ui
