#pragma once

#include <cstdint>
#include <vector>

#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/campaign/capture/capture_meng_huo_troops.h"
#include "protocol/family/capture_meng_huo.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::campaign {

class CaptureMengHuoBattleView;
class ICaptureMengHuoParent;

using GeneralStates = Map<int32_t, Ptr<messages::CaptureMengHuoGeneralInfo>>;

// One troop in a column of the capture battle: its six sites with their generals' health, and
// its fighting value.
class CaptureMengHuoBattleItem : public core::VTRefBehaviour {
 public:
  enum Element {
    EnterAnim = 10,
    BattleAnim = 11,
    LostAnim = 12,
    FirstSite = 100,
    PowerLabel = 110
  };
  static constexpr int kSites = 6;
  static constexpr int32_t kIconCard = 100020000;
  // The card's square sits at its top; scaled into a site, it is lowered to the site's middle.
  static constexpr float kIconScale = 0.8f;
  static constexpr double kIconRise = -11;
  static constexpr int kCardName = 2;
  // The fighting value in plain decimal digits.
  static constexpr const char* kPowerFormat = "{0}";

  TroopIds _generalIds;
  bool _isSelf = false;
  int64_t _power = 0;
  Map<int32_t, Ref<ui::VTGeneralIconItem>> _generalIconItems =
      Map<int32_t, Ref<ui::VTGeneralIconItem>>::Make();

  const Ref<CaptureMengHuoBattleView>& Parent() const { return parent_; }
  void SetParent(Ref<CaptureMengHuoBattleView> value) { parent_ = std::move(value); }

  void Init(const TroopIds& data, bool isSelf);
  void SetGeneralPower();
  void PlayEnterAnim(Callback<void()> onAnimEnd);
  void PlayBattleAnim(Callback<void()> onAnimEnd);
  void PlayLostAnim(Callback<void()> onAnimEnd);
  // Redraws the health bars; true when the troop is wiped out.
  bool UpdateData();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Play(int element, Callback<void()> onAnimEnd);
  void OnIconArrived(Ref<ui::VTGeneralIconItem> icon, int32_t generalId);
  Ref<CaptureMengHuoBattleView> parent_;
  // Counts the troop's placings, so that icons of an earlier troop arriving late are dropped.
  int32_t initSerial_ = 0;
};

// The capture event's battle (scene 62909): the player's troops that can still fight against
// the boss's, bout by bout. Each press of the fight control asks the server for one bout; its
// answer tells from the new health which front troop was wiped out, and that troop leaves its
// column. The troop editor and the medicament bag open from here.
class CaptureMengHuoBattleView : public ui::VTSceneViewer<messages::VTQ_CaptureMengHuoResponse> {
 public:
  static constexpr int kSceneId = 62909;
  // The troops a column shows: the player's (`self`) or the boss's.
  size_t ShownTroops(bool self) const;
  enum Element {
    ScrollView = 1,
    OpponentPortrait = 2,
    FightCollider = 3,
    SelfGrid = 30,
    TargetGrid = 40,
    SelfItemTemplate = 10,
    TargetItemTemplate = 20,
    ResultLabel = 61,
    ReplyAnim = 300,
    NoTroopAnim = 301,
    PassSites = 349,
    PassPanel = 350,
    PassOpenAnim = 351,
    PassCloseAnim = 352,
  };
  enum Key { PropKey = 1, TeamKey = 2, FightKey = 5, WarReportKey = 105, CloseKey = 900 };
  // Bout outcomes.
  enum Code : int32_t { SelfWiped = 0, TargetWiped = 1, BothStand = 2, NoOutcome = 2147483647 };
  static constexpr int32_t kSelfWipedText = 7081;
  static constexpr int32_t kTargetWipedText = 7080;
  static constexpr int32_t kBothStandText = 7144;

  GeneralStates _targetGeneralAttributes;
  TroopList _selfCanUseTroops = TroopList::Make();
  int32_t _code = NoOutcome;
  std::vector<Ref<CaptureMengHuoBattleItem>> _selfBattleList;
  std::vector<Ref<CaptureMengHuoBattleItem>> _tarBattleList;
  bool _isBattleing = false;
  bool _isWaitBattleResp = false;

  Ptr<ICaptureMengHuoParent> Parent() const;

  Ptr<messages::CaptureMengHuoGeneralInfo> GetSelfAttributesByGeneralId(int32_t gId) const;
  Ptr<messages::CaptureMengHuoGeneralInfo> GetTargetAttributesByGeneralId(int32_t gId) const;
  void UpdateAttributesValue();
  void FillTroops(int gridId, int gridItemId, const TroopList& battleList,
                  std::vector<Ref<CaptureMengHuoBattleItem>>& list, bool isSelf);
  void LoopAnim();
  void ProcessBattleResultAnim();
  void OnClosePassAni();

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void ShowOpponent(const messages::VTQ_CaptureMengHuoResponse& reply);
  void FillSelf(const TroopList& battleList);
  void StartBout();
  void EndBout();
  void RemoveFront(std::vector<Ref<CaptureMengHuoBattleItem>>& list, int gridId, bool selfSide);
  static bool AnyActive(const std::vector<Ref<CaptureMengHuoBattleItem>>& list);
  static Ref<CaptureMengHuoBattleItem> Front(
      const std::vector<Ref<CaptureMengHuoBattleItem>>& list);
  void OpenSide(int sceneId, int8_t op);
  void SetFightEnabled(bool enabled);
  bool hintHidden_ = false;
};

}  // namespace vt::campaign
