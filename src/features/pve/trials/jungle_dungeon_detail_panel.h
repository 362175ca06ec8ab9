#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/trials.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
class VTGeneralHalfImageItem;
}  // namespace vt::ui

namespace vt::pve {

// The trials' requests (`VTQ_DungeonTrialsRequest.reqType`) and answers.
enum TrialsRequest : int8_t {
  TrialsListRequest = 0,
  TrialsOpenRequest = 1,
  TrialsFightRequest = 2,
  TrialsFirstActionRequest = 3,
  TrialsSecondActionRequest = 4,
};
enum TrialsAnswer : int32_t {
  TrialsListAnswer = 0,
  TrialsGeneralsAnswer = 1,
  TrialsUpdateAnswer = 2
};

// One general of a trial: the level it asks, its name, the trial's title and a mark once beaten.
class JunglePassItem : public core::VTRefBehaviour {
 public:
  enum Element { LevelLabel = 1, NameLabel = 2, BeatenMark = 3, TitleLabel = 5 };
  enum Key { SelectKey = 1 };
  static constexpr int32_t kLevelText = 7009;

  Ptr<messages::VTQ_DungeonTrialsGeneralResponse> Response;
  std::string Title;
  vt::Callback<void(Ref<JunglePassItem>)> Callback;

  void Init(const Ptr<messages::VTQ_DungeonTrialsGeneralResponse>& general);
  void UpdateState();
  bool Beaten() const { return Response && Response->State() == 1; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// One enemy of a general's line-up, shown on a half card.
class JungleMonsterItem : public core::VTRefBehaviour {
 public:
  // The enemy's own half card: a general's list card has no level or troop class to fill and
  // would stand half empty under the name.
  static constexpr int32_t kCardComponent = 6906002;
  static constexpr int32_t kSoldierSprites = 100032;
  static constexpr int32_t kProfessionBase = 1000;

  Ref<ui::VTGeneralHalfImageItem> generalHalfImageItem;

  void Init(const Ptr<messages::VTQ_DungeonTrialsMonsterResponse>& monster);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Fill();
  void OnCardLoaded(Ref<ui::VTGeneralHalfImageItem> card);

  Ptr<messages::VTQ_DungeonTrialsMonsterResponse> monster_;
  bool loading_ = false;
};

// An opened trial: its generals in order, the chosen one's enemies and rewards, its fight
// counter and condition, and the fight and the trial's two other actions.
class JungleDungeonDetailPanel : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6906001;
  enum Element {
    SelectFrame = 1,
    BeatenGroup = 2,
    OpenGroup = 3,
    FightCountLabel = 4,
    ConditionLabel = 5,
    PassScroll = 9,
    PassGrid = 10,
    PassTemplate = 11,
    MonsterGrid = 20,
    MonsterTemplate = 21,
    AwardMount = 30,
    FrameParking = 9999,
    OpenAnim = 1000,
    CloseAnim = 1001,
  };
  enum Key { FightKey = 100, FirstActionKey = 101, SecondActionKey = 120, CloseKey = 900 };
  static constexpr int32_t kFightCountText = 1005;
  static constexpr int32_t kConditionText = 7039;

  std::vector<Ref<JunglePassItem>> passItems;
  Ref<JunglePassItem> current;
  std::vector<Ref<JungleMonsterItem>> monsterItems;
  Ref<ui::ResourcePrefabControl> control;
  std::string passItemTitle;

  void InitParentData(const Ptr<messages::VTQ_DungeonTrialsResponse>& trial);
  void Init(const List<Ptr<messages::VTQ_DungeonTrialsGeneralResponse>>& generals);
  void UpdateData(const Ptr<messages::VTQ_DungeonTrialsGeneralResponse>& general);
  void ItemClick(Ref<JunglePassItem> row);
  void Hide();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void ShowAwards();
  void Send(int8_t reqType);
  void SendFight();

  bool loadingAwards_ = false;
};

}  // namespace vt::pve
