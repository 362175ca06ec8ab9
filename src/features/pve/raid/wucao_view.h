#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/synthesis_peach.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::pve {

// The raid's requests (`PickPeachRequest.reqType`).
enum RaidRequest : int8_t { RaidAttackRequest = 1, RaidSecondRequest = 2 };

// One point of the raid's stage: its pictures, its garrison general when it holds one, and, on
// the one point that can be attacked, the tap that attacks it.
class WucaoItem : public core::VTRefBehaviour {
 public:
  enum Element {
    FirstAnimation = 1,
    LastAnimation = 6,
    NoGarrison = 50,
    AwardLabel = 51,
    GarrisonMark = 52,
    TapArea = 99,
    GarrisonPortrait = 100,
    GarrisonFrame = 103,
    AttackMark = 104,
    StageLabel = 107
  };
  enum Key { AttackKey = 100 };
  static constexpr int32_t kAttackable = 1;
  static constexpr int32_t kHidden = 2;
  static constexpr int32_t kAwardText = 1011;

  Ptr<messages::PickPeachPoint> Response;
  bool CanEmbattle = false;
  List<int32_t> Generals;

  void Init(const Ptr<messages::PickPeachPoint>& point);
  void ShowAward(const List<Ptr<messages::VTQ_ResourceResponse>>& awards, const std::string& name);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void SendAttack();
};

// The raid (scene 6811400): one stage of points on a picture, with its awards, the next stage's and
// the first clear's, the resource a fight consumes and the garrison's free places.
class WucaoView : public ui::VTSceneViewer<messages::PickPeachResponse> {
 public:
  static constexpr int kSceneId = 6811400;
  enum Element {
    CellTemplate = 1,
    AwardGrid = 2,
    NextAwardGrid = 3,
    ConsumeMount = 4,
    FirstAwardGrid = 6,
    FirstAwardPanel = 8,
    PointTemplate = 10,
    FirstSlot = 20,
    NameLabel = 500,
    NextNameLabel = 501,
    Portrait = 502,
    TalkLabel = 503,
    GarrisonLabel = 504,
    FreeLabel = 505,
    GarrisonShown = 510,
  };
  enum Key { EmbattleKey = 100, SecondKey = 101, CloseKey = 900 };
  static constexpr int32_t kGarrisonPlaces = 5;
  static constexpr int32_t kFreeText = 1011;
  static constexpr int32_t kFlagText = 6322;
  static constexpr int kPortraitResource = 31;
  static constexpr int kPortraitPriority = 50;

  std::vector<Ref<WucaoItem>> _items;
  std::vector<Ref<ui::ItemCellView>> awardCells;
  std::vector<Ref<ui::ItemCellView>> nextAwardCells;
  std::vector<Ref<ui::ItemCellView>> firstAwardCells;
  Ref<ui::ItemCellView> consumeItem;
  int32_t generalNum = 0;
  bool canEmbattle = false;
  List<int32_t> generals = List<int32_t>::Make();

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void BindAwards(int grid, std::vector<Ref<ui::ItemCellView>>& cells,
                  const List<Ptr<messages::VTQ_ResourceResponse>>& awards);
  void ShowTip(Ref<ui::ItemCellView> cell);
};

// The formation editor as the raid opens it: the raid's kind and the garrison's locked sites.
void OpenRaidFormation(bool canEmbattle, const List<int32_t>& generals, bool fromPoint,
                       Callback<void()> onSend);

}  // namespace vt::pve
