#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/official_rank.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class ConsumablePrefabControl;
class EmptyItem;
}  // namespace vt::ui

namespace vt::generals {

class GeneralOfficialRandPage;

// One rank of the official ladder with the attribute it adds; grey while the rank is not held.
class OfficialRankAttrItem : public core::VTRefBehaviour {
 public:
  enum Element { RankSprite = 1, AttributeName = 2, AttributeValue = 3 };
  static constexpr int kAttributeNames = 100011;

  Ref<GeneralOfficialRandPage> ParentView;
  const Ptr<messages::VTQ_GeneralOfficialResponse>& Data() const { return mData; }
  void SetData(const Ptr<messages::VTQ_GeneralOfficialResponse>& data);
  void SetGray(bool gray);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_GeneralOfficialResponse> mData;
};

// The last rank of a tier: its name and the skill it brings (a click shows the skill), or the
// attribute it adds when it brings none.
class OfficialRankSkillItem : public core::VTRefBehaviour {
 public:
  enum Element { SkillIcon = 1, RankName = 2, RankSprite = 3, AttributeName = 4, ValueOrSkill = 5 };
  enum Key { SkillKey = 1 };

  Ref<GeneralOfficialRandPage> ParentView;
  Callback<void(Ref<OfficialRankSkillItem>)> CallBack;
  const Ptr<messages::VTQ_GeneralOfficialResponse>& Data() const { return mData; }
  void SetData(const Ptr<messages::VTQ_GeneralOfficialResponse>& data);
  void SetGray(bool gray);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_GeneralOfficialResponse> mData;
};

// The official-rank tab of a general (component 16000203, the detail hub's key 13): the ranks
// of the current tier with their bonuses, the tier's last rank with its skill, the cost of the
// next rank and the button that takes it, and the tier's skill icons.
class GeneralOfficialRandPage
    : public core::VTRefThriftBehaviour<messages::VTQ_GeneralOfficialAllResponse>,
      public ui::IGeneralPage {
 public:
  static constexpr int32_t kComponentId = 16000203;
  static constexpr int16_t kOfficialResponse = 312;
  enum Element {
    TipParent = 1,
    TierSkillTemplate = 10,
    TierSkillList = 11,
    TierSprite = 20,
    TierText = 21,
    // The attribute cells of the tier's ranks but the last, in order.
    FirstAttrItem = 30,
    LastAttrItem = 37,
    SkillItemElement = 40,
    OfficialName = 41,
    UpgradeButton = 42,
    CostPoint = 43,
    OpenAnimation = 500,
  };
  enum Key { UpgradeKey = 1, TotalKey = 2 };
  enum Request : int8_t { LoadRanks = 0, RankUp = 1 };
  enum Answer : int8_t { WholeTier = 0, OneRank = 1 };
  static constexpr int kRankUpHint = 6036;
  static constexpr int kUpgradeText = 6037;
  static constexpr int kNormalText = 6038;
  static constexpr int kNoTierText = 6244;
  static constexpr int kTierText = 7090;
  // The button is the page's main action (lacquer, light words) while the next rank can be
  // taken, and the theme's secondary look (gold, ink words) otherwise.
  static constexpr const char* kHighlightSprite = "button";
  static constexpr const char* kNormalSprite = "button_gold";
  static constexpr int32_t kRankUpTip = 1600020302;
  static constexpr int32_t kTotalTip = 1600020301;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  const Ptr<messages::VTQ_GeneralResponse>& General() const { return general_; }
  int32_t GeneralId() const { return generalId_; }
  void SetGeneralId(int32_t id);
  void OnClickUpgrade();
  void ShowTotalAttr();
  void ShowMiniSkillTip(Ref<OfficialRankSkillItem> skillCell);
  // The button's two looks: highlighted while the next rank can be taken.
  void SetHighLightUpgrade(bool highlighted);
  void _OnFunction(int keyEvent) override;

  const Ptr<messages::VTQ_GeneralOfficialAllResponse>& OfficialRankData() const {
    return officialRankData;
  }
  std::vector<Ref<OfficialRankAttrItem>> AttrItems() const;
  Ref<OfficialRankSkillItem> SkillItem() const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void SetData(const Ptr<messages::VTQ_GeneralOfficialAllResponse>& data);
  void UpdateData(const Ptr<messages::VTQ_GeneralOfficialResponse>& officialData);
  void SetCost(const Ptr<messages::VTQ_GeneralOfficialResponse>& data, bool highlighted);
  void ShowTierHeader(const std::string& entry);
  void FillSkillData(const List<protocol::String>& entries);
  void ShowSkill(const std::string& name, const std::string& desc, int32_t icon);
  void PlayRankUp();

  Ptr<messages::VTQ_GeneralResponse> general_;
  int32_t generalId_ = 0;
  Ptr<messages::VTQ_GeneralOfficialAllResponse> officialRankData;
  Ref<ui::ConsumablePrefabControl> control;
  bool loadingCosts = false;
  Ptr<messages::VTQ_GeneralOfficialResponse> pendingCost;
  bool startAnimation = true;
  std::vector<Ref<ui::EmptyItem>> skills;
};

}  // namespace vt::generals
