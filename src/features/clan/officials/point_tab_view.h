#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/clan_fight/troops/point_tab_screen.h"
#include "protocol/clan/clan_building.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
class Value;
}  // namespace vt::engine

namespace vt::clan {

// A tabbed screen of one clan-fight point, whose goto message sets the point (and, for some,
// the title).
class PointTabView : public clan_fight::PointTabScreen {
 public:
  // The heading that names the point.
  static constexpr int PointTitle = TitleLabel;

  void HandleGotoMsg(const std::string& msg) override;

 protected:
  void NavigationItemPostProcess() override;
  void ReadyFinish(engine::SceneObject& subComponent) override;
  // How a goto message sets the point.
  virtual void TakePoint(const std::string& msg);
  virtual void TitleOnGoto() {}
};

// The camp of a point: its officers, fiefs and the player's office there.
class CampViewer : public PointTabView {
 public:
  static constexpr int kSceneId = 6808405;
  static constexpr int8_t kTabGroup = 31;
  static constexpr int kStationedTitle = 6348;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabGroup; }
  void TitleOnGoto() override;
};

// The player's own point: whichever point he holds, else the one he is stationed on.
class MilitaryViewer : public PointTabView {
 public:
  static constexpr int kSceneId = 6808406;
  static constexpr int8_t kTabGroup = 32;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabGroup; }
  void TakePoint(const std::string& msg) override;
  bool TitleFromPoint() const override { return false; }
};

// One bonus of the player's office: its sprite and its text.
class PositionItem : public core::VTRefBehaviour {
 public:
  enum Element { BonusSprite = 1, BonusText = 2 };

  void Init(const Ptr<messages::ClanBuildOfficeAdd>& clanBuildOfficeAdd);

  static void Describe(engine::ComponentRegistry& registry);
};

// The office the player holds at a point and its bonuses, as a tab of the point screens.
class PositionPanel : public ui::VTRefThriftComponentView<messages::VTQ_ClanBuildingResponse> {
 public:
  static constexpr int32_t kComponentId = 6808411;
  enum Element {
    BonusList = 1,
    PointName = 2,
    OfficeTitle = 3,
    BonusTemplate = 100,
    HeaderLabel = 999
  };
  static constexpr int8_t kOfficeReq = 6;
  static constexpr int kHelpText = 22843;

  std::vector<Ref<PositionItem>> items;
  int32_t Point() const { return _point; }

  void ComponentLoadFinish(const engine::Value& pointId);
  void OnHelp();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  int32_t _point = 0;
};

}  // namespace vt::clan
