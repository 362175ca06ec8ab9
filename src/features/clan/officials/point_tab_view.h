#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/clan/clan_building.h"
#include "ui/framework/screens/navigation_view.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
class Value;
}  // namespace vt::engine

namespace vt::clan {

// A tabbed screen of one clan-fight point: its tabs are a group of the function table, each
// showing a panel that is told the point ("ComponentLoadFinish"); on another clan's point only
// the first tab stays. The screens are destroyed when they close, so each opening starts from
// its goto message.
class PointTabView : public ui::NavigationView {
 public:
  enum Element { TabStrip = 1, ComponentArea = 2, PointTitle = 3, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  static constexpr int kTabTemplate = 1000002;
  static constexpr const char* kPanelMessage = "ComponentLoadFinish";

  int32_t CurrentPoint() const { return currentPoint_; }
  void SetCurrentPoint(int32_t point) { currentPoint_ = point; }
  void HandleGotoMsg(const std::string& msg) override;
  void HandleGotoExtraEvent(int extraId) override;
  void NavigationButtonInvisable();
  void PlayAnimOff(Callback<void()> callback) override;
  void _OnFunction(int keyEvent) override;

 protected:
  int NavigationItemPrefabID() override { return kTabTemplate; }
  engine::Transform* ItemParent() override;
  engine::Transform* ComponetParent() override;
  void NavigationItemPostProcess() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;
  void ReadyFinish(engine::SceneObject& subComponent) override;
  void _OnCachePop() override;
  // How a goto message sets the point.
  virtual void TakePoint(const std::string& msg);
  virtual void TitleOnGoto() {}
  virtual bool TitleFromPoint() const { return true; }
  void SetTitle(const std::string& title);

 private:
  int32_t currentPoint_ = 0;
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
