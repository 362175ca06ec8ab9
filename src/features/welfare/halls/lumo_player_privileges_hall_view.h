#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/channel_hall.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

class ILumoHallPanel;

// One tab of the Lumo privileges hall: the hall group's name; its button carries the guide
// anchor that a guide step points at.
class LumoPlayerPrivilegesHallButtonItem : public core::VTRefBehaviour {
 public:
  enum Element { Trigger = 1, NameLabel = 2 };
  Ptr<messages::VTQ_LumoHallbutton> Resp;
  Callback<void(Ref<LumoPlayerPrivilegesHallButtonItem>)> OnClickButton;

  void Init(const Ptr<messages::VTQ_LumoHallbutton>& button);
  void SetGuild(int id);
  // Chooses the tab as a click would, without telling the tab group.
  void OnToggleTrigger();
  void _OnFunction(int keyEvent) override;
};

// The Lumo privileges hall (scene 60721): the server's hall groups as tabs, each with the panel
// its button id names, where the player claims the channel's privilege rewards.
class LumoPlayerPrivilegesHallView : public ui::VTSceneViewer<messages::VTQ_LumoHallResponse> {
 public:
  static constexpr int kSceneId = 60721;
  enum Element { ButtonGrid = 1, ButtonTemplate = 10, PanelMount = 999, CloseButton = 900 };
  enum RespType : int8_t { ButtonList = 0, HallList = 1 };
  static constexpr int8_t kOpenTab = 1;
  static constexpr int kFirstGuideAnchor = 6701401;

  // The tab chosen last, kept while the screen is closed, for the account that chose it.
  static inline int s_currentId = 0;

  void ButtonClick(Ref<LumoPlayerPrivilegesHallButtonItem> item);
  const std::map<int, ILumoHallPanel*>& Panels() const { return panles; }
  ILumoHallPanel* CurrentPanel() const { return currentPanel_; }
  const std::vector<Ref<LumoPlayerPrivilegesHallButtonItem>>& Buttons() const { return buttons_; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ClearPanels();
  void InstancePanel(const Ptr<messages::VTQ_LumoHallbutton>& button);

  std::vector<Ref<LumoPlayerPrivilegesHallButtonItem>> buttons_;
  int buttonCount = 0;
  int createCount = 0;
  // Panels by button id; each is a component of a loaded object the screen owns.
  std::map<int, ILumoHallPanel*> panles;
  std::map<int, Ref<engine::SceneObject>> panelObjects_;
  ILumoHallPanel* currentPanel_ = nullptr;
  // The signed-in account the kept tab belongs to.
  static inline int32_t s_owner = 0;
};

}  // namespace vt::welfare
