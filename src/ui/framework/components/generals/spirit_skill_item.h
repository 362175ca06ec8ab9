#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralSoulResponse;
class VTQ_GeneralSoulSkillResponse;
}  // namespace vt::messages

namespace vt::ui {

// One fighting-spirit skill of a general's soul: its icon (a click hands the item to its page),
// its level or the soul level that unlocks it, a mark when it can be raised, and the tag of
// skills that serve the whole army. The fighting-spirit page fills it with `SetData`, the soul's
// mini item with `Init`.
class SpiritSkillItem : public core::VTRefBehaviour {
 public:
  enum Element {
    SkillIcon = 1,
    UnlockHint = 2,
    AllTagText = 3,
    AllTagPicture = 4,
    LevelLabel = 5,
    ConditionLabel = 6,
    UpgradeMark = 7,
    // The "Lv." caption with the level, hidden with it while the skill is locked.
    LevelRow = 8,
  };
  enum Key { IconKey = 1 };
  static constexpr int kUnlockText = 7011;
  static constexpr int kAllTagText = 6180;
  static constexpr int32_t kGuideBase = 1600021400;
  static constexpr int8_t kAllKind = 1;
  static constexpr int kTokenGoods = 10;

  bool IsLock = false;
  Callback<void(Ref<SpiritSkillItem>)> OnClickCallBack;
  const Ptr<messages::VTQ_GeneralSoulSkillResponse>& Data() const { return mData; }

  void SetIndex(int32_t value);
  void SetData(const Ptr<messages::VTQ_GeneralSoulSkillResponse>& skill,
               const Ptr<messages::VTQ_GeneralSoulResponse>& soul);
  void Init(const Ptr<messages::VTQ_GeneralSoulSkillResponse>& skill,
            const Ptr<messages::VTQ_GeneralSoulResponse>& soul);
  void TagState(bool locked, bool all);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowIcon(bool locked);
  void ShowLock(core::IVTRefData& table, bool locked);
  bool UnlockableNow(const messages::VTQ_GeneralSoulResponse& soul);

  Ptr<messages::VTQ_GeneralSoulSkillResponse> mData;
};

}  // namespace vt::ui
