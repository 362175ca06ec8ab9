#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/ref.h"
#include "features/generals/not_own/general_not_own_desc_item.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralHalfImageItem;
}

namespace vt::generals {

// The view of a general the player does not own (scene 160003): its big card with the shards
// collected, where the shards are found, and what its soul, official rank, awakening and medal
// would bring, each on a tab.
class VTGeneralNotOwnView : public ui::VTSceneViewer<messages::VTQ_GeneralResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kGeneralNotOwned;
  enum Element {
    CardMount = 1,
    ShardBar = 2,
    ShardLabel = 3,
    SkillPage = 101,
    FetterPageFirst = 102,
    FindPageFirst = 103,
    FirstLayout = 500,
    SecondLayout = 501,
    FirstPanel = 502,
    LastPanel = 507,
    FetterPage = 600,
    FindPage = 601,
    SkillPageSecond = 602,
    SoulList = 603,
    OfficialList = 604,
    AwakenRows = 605,
    AwakenTemplate = 606,
    MedalList = 607,
    RowTemplate = 53,
    Frame = 2000,
    CloseButton = 900
  };
  enum Key {
    SkillKey = 1,
    FetterFirstKey = 2,
    FindFirstKey = 3,
    FindTab = 300,
    SkillTab = 301,
    SoulTab = 302,
    OfficialTab = 303,
    AwakenTab = 304,
    MedalTab = 305,
    FetterKey = 400,
    FindKey = 401,
    CloseKey = 900
  };
  static constexpr int32_t kBigCard = 100030001;
  static constexpr int kHaveNeedText = 1005;
  static constexpr int kSoulTypeText = 6180;
  static constexpr int32_t kMedalPotential = 10;
  static constexpr int32_t kAwakenPotential = 7;

  using DescData = generals::DescData;

  std::vector<DescData> _descDatas;
  std::vector<Ref<GeneralNotOwnDescItem>> _soulRows;
  std::vector<Ref<GeneralNotOwnDescItem>> _officialRows;
  std::vector<Ref<GeneralNotOwnDescItem>> _medalRows;

  void _OnFunction(int keyEvent) override;
  // Presses the tab `toggleId`; false when the view has none.
  bool OnSelectToggle(int toggleId);
  void ShowPanel(int showId);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  void OnCardLoaded(Ref<ui::VTGeneralHalfImageItem> card);
  void FillRows(int list, std::vector<Ref<GeneralNotOwnDescItem>>& rows, const std::string& text,
                size_t parts, bool soul);
  void FillAwaken();
  void ShowFindPage();
  void ShowFetterPage();
  // Shows the first layout's page `shown` (skills, fetters or places), hides the other two and
  // hands it the general.
  void ShowFirstLayoutPage(int shown);
  void ShowSkillTab();
};

}  // namespace vt::generals
