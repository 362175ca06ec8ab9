#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/generals/not_own/general_not_own_desc_item.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class AttributeLabelItem;
class UINavigationItem;
}  // namespace vt::ui

namespace vt::generals {
class GeneralNotOwnDescItem;
}

namespace vt::family {

// A child general shown read-only (scene 60917), often another player's: its head, and the pages
// of its bonuses (tab 100), learned abilities (101) and soul entries (102).
class ChildDetailInfoView : public ui::VTSceneViewerNoneResponse, public ui::IChildDetailInfoView {
 public:
  static constexpr int kSceneId = app::SceneIds::kChildDetailInfo;
  enum Element { Head = 1, FirstTab = 100, LastTab = 199, PageOffset = 100, CloseButton = 900 };
  enum HeadElement {
    HeadCard = 1,
    HeadSkillDesc = 100,
    HeadSkillIcon = 101,
    HeadPower = 102,
    HeadName = 103
  };
  enum PageElement {
    PageLevel = 1,
    PageClan = 2,
    PageCategory = 3,
    PageCategorySprite = 4,
    RowTemplate = 5,
    RowParent = 6
  };
  enum Tab { BasicTab = 100, AbilityTab = 101, SoulTab = 102 };
  static constexpr int32_t kSkillTypeNames = 10018;
  static constexpr int32_t kSoulTypeText = 6180;

  using DescData = generals::DescData;

  std::vector<DescData> _descDatas;
  std::vector<Ref<generals::GeneralNotOwnDescItem>> _abilityRows;
  std::vector<Ref<generals::GeneralNotOwnDescItem>> _soulRows;
  Ptr<messages::VTQ_GeneralResponse> _current;
  // Each tab button with its page, in tab order.
  std::vector<std::pair<Ref<ui::UINavigationItem>, Ref<core::IVTRefData>>> btnMap;
  std::vector<Ref<ui::AttributeLabelItem>> labelItems;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& child) override;
  void OpenDefulatPanel(int tabId);
  void ButtonClick(Ref<ui::UINavigationItem> tab);

  // The soul entries of a soul text: lines of four parts split at '#'; other lines are skipped.
  static std::vector<DescData> SoulEntries(const std::string& soulText);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void BindButton();
  void FillRows(core::IVTRefData& page, std::vector<Ref<generals::GeneralNotOwnDescItem>>& rows,
                bool soul);
};

}  // namespace vt::family
