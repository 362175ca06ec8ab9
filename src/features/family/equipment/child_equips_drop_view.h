#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/children_suit_battle.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::family {

// One stage of an opened map: its name, whether it is open, its stars and whether it is chosen.
class ChildEquipsDropItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Unselected = 1,
    OpenName = 2,
    ClosedName = 3,
    Selected = 4,
    FirstStar = 51,
    StarAnimationBase = 100
  };
  static constexpr int kStars = 3;

  Ptr<messages::ChildrenSuitBattle> Resp;
  Callback<void(Ref<ChildEquipsDropItem>)> OnSelectItem;
  int32_t _initStarNum = 0;
  std::optional<int> _animNode;

  void Init(const Ptr<messages::ChildrenSuitBattle>& stage);
  void UpdateData(bool isUpdate);
  void SelectItem(bool isSelect);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
};

// One map of the equipment drops: its name, how many of its stages carry stars, and its picture.
class ChildEquipsDropTypeItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, CountLabel = 2, Picture = 3, Button = 4 };
  static constexpr int32_t kStarredText = 6281;

  Ptr<messages::ChildrenSuitMap> Resp;
  Callback<void(Ref<ChildEquipsDropTypeItem>)> OnClickItem;

  void Init(const Ptr<messages::ChildrenSuitMap>& map);
  void FillData();
  int FindCurrent() const;
  void UpdateData(const Ptr<messages::ChildrenSuitMap>& newMap);
  void SetGuildId(int id);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);
};

// The stages of the opened map: the chosen stage's text, rewards and stars, the fight key (1)
// that opens the formation editor, and key 2.
class ChildEquipsDropPanel : public core::VTRefBehaviour {
 public:
  enum Element {
    StageParent = 1,
    StageTemplate = 2,
    RewardMount = 3,
    DescLabel = 4,
    BelowThreshold = 5,
    AtThreshold = 6,
    StageScroll = 7,
    StarThreshold = 50,
    MapName = 100,
    MapCount = 101,
    MapPicture = 102,
    FlyCard = 222,
    FlyTarget = 223,
    InAnimation = 1000,
    OutAnimation = 1001
  };
  enum Key { FightKey = 1, OtherKey = 2, BackKey = 900 };
  enum Request : int8_t { FightReq = 1, OtherReq = 2 };
  static constexpr float kFlySeconds = 0.2f;

  Callback<void()> OnBackAction;
  std::vector<Ref<ChildEquipsDropItem>> childEquipsDropItems;
  Ref<ChildEquipsDropItem> _currentSelect;
  Ref<ChildEquipsDropTypeItem> _currentLevel;
  Ref<ui::ResourcePrefabControl> _resourcePrefabControl;
  bool _loading = false;

  void Init(Ref<ChildEquipsDropTypeItem> card);
  void SelectLevelItem();
  void UpdateData();
  void ButtonState();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnBack() override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnSelect(Ref<ChildEquipsDropItem> cell);
  void ShowRewards();
  void CopyCard();
  void OpenFormation();
};

// The equipment-drop stages (scene 60916): a card per map; a card opens its stages in the stage
// panel (element 500), where the current stage is chosen by itself.
class ChildEquipsDropView : public ui::VTSceneViewer<messages::VTQ_ChildrenSuitBattleResponse> {
 public:
  static constexpr int kSceneId = 60916;
  enum Element {
    TimesLabel = 1,
    CardParent = 2,
    CardTemplate = 3,
    CardScroll = 4,
    StagePanel = 500,
    OpenAnimation = 2000,
    CloseAnimation = 2001
  };
  enum Key { DropKey = 1, CloseKey = 900 };
  enum Request : int8_t { StagesReq = 0, DropReq = 3 };
  static constexpr int32_t kGuideBase = 6091601;

  std::vector<Ref<ChildEquipsDropTypeItem>> childEquipsDropTypeItems;
  Ref<ChildEquipsDropTypeItem> _current;

  void TypeItemClick(Ref<ChildEquipsDropTypeItem> card);
  void OpenSubPanel();
  void _OnFunction(int keyEvent) override;
  // The map cards answer taps only while no map's stages lie over them.
  void SetMapsTappable(bool tappable);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  Ref<ChildEquipsDropPanel> Panel();
  void ClosePanel();
};

}  // namespace vt::family
