#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "app/screens/scene_ids.h"
#include "features/player/compare/player_compare_parts.h"
#include "protocol/combat/duel.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::player {

// The comparison of two players side by side: their portraits and names, a column of buttons for
// each side's generals or children with one for the players themselves, and the rows the server
// computes, flying in one after the other with coloured values, a balance bar and detail lines.
class PlayerCompareView : public ui::VTSceneViewer<messages::VTQ_CompareResponse>,
                          public ui::IPlayerCompareView {
 public:
  static constexpr int kSceneId = app::SceneIds::kPlayerCompare;
  enum Element {
    MineButtons = 1,
    OtherButtons = 2,
    RowTable = 3,
    RowScroll = 4,
    CharacterTemplate = 10,
    SideButtonTemplate = 11,
    RowTemplate = 20,
    DetailTemplate = 21,
    FirstRowX = 30,
    FirstRowY = 31,
    SelfPortrait = 100,
    SelfName = 101,
    OtherPortrait = 102,
    OtherName = 103,
    GeneralsTab = 300,
    ChildrenTab = 301,
    CloseButton = 900
  };
  // The generals tab hands any code but 1.
  enum Key { GeneralsKey = 0, ChildrenKey = 1, GeneralsTabKey = 2, CloseKey = 900 };
  enum Request : int8_t { ComparePlayers = 0, ComparePair = 1 };
  enum Answer : int8_t { Sides = 0, PairRows = 1 };
  static constexpr float kFlySeconds = 0.1f;
  static constexpr int kRowsOnScreen = 6;

  std::vector<Ref<PlayerCompareButton>> mineButtons;
  std::vector<Ref<PlayerCompareButton>> otherButtons;
  Ref<PlayerCompareButton> characterButton;
  Ref<PlayerCompareButton> leftClick;
  Ref<PlayerCompareButton> rightClick;
  std::vector<Ref<PlayerCompareDetailItem>> detailItems;
  int32_t _userId = 0;
  int32_t _targetUserId = 0;
  int8_t CompareGeneralType = 0;
  glm::vec3 firstPos{478.0f, -50.5f, 0.0f};
  float metric = 100.0f;
  glm::vec3 startPos{0.0f};
  int i = 0;
  // The open detail panels by row (at most one).
  std::vector<std::pair<Ref<PlayerCompareDetailItem>, Ref<PlayerCompareDetailDataPanel>>>
      detailPanelDict;

  // ui::IPlayerCompareView.
  void SetCompareGeneralType(int8_t generalType) override { CompareGeneralType = generalType; }
  void Init(const std::map<ui::PlayerCompareType, ui::PlayerDetail>& compareDict) override;

  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;
  // Where row k lands.
  glm::vec3 RowPosition(int k) const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ResetButtonUnSelect(bool showCbtn);
  void ClickCharacterButton(Ref<PlayerCompareButton> button);
  void ButtonClick(Ref<PlayerCompareButton> button);
  void BindSide(int parent, std::vector<Ref<PlayerCompareButton>>& buttons,
                const List<Ptr<messages::CompareGeneralMsg>>& records,
                PlayerCompareButton::CompareButtonDir dir);
  void FreshenData();
  void PlayDetailItemAnimation();
  void ItemDetailClcik(Ref<PlayerCompareDetailItem> obj);
  void CloseDetailPanels();
  void SendCompare(int8_t reqType, int32_t target, int32_t selfGeneral, int32_t targetGeneral);
  List<Ptr<messages::CompareMsg>> rows_;
};

}  // namespace vt::player
