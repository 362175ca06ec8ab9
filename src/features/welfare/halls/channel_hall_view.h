#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/channel_hall.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::welfare {

class ILumoHallPanel;

// One tab of a channel hall: the hall group's name; its button carries the guide anchor that a
// guide step points at.
class ChannelHallButtonItem : public core::VTRefBehaviour {
 public:
  enum Element { Trigger = 1, NameLabel = 2 };
  Ptr<messages::VTQ_LumoHallbutton> Resp;
  Callback<void(Ref<ChannelHallButtonItem>)> OnClickButton;

  void Init(const Ptr<messages::VTQ_LumoHallbutton>& button);
  void SetGuild(int id);
  // Chooses the tab as a click would, without telling the tab group.
  void OnToggleTrigger();
  void _OnFunction(int keyEvent) override;
};

// A channel's privilege hall: the server's hall groups as tabs, each with the panel component
// its button id names, loaded all at once; the tab chosen last is chosen again once every panel
// is there, and a claim names that tab.
class ChannelHallView : public ui::VTSceneViewer<messages::VTQ_LumoHallResponse> {
 public:
  enum Element { ButtonGrid = 1, ButtonTemplate = 10, PanelMount = 999, CloseButton = 900 };
  enum RespType : int8_t { ButtonList = 0, HallList = 1 };
  static constexpr int8_t kOpenTab = 1;

  void ButtonClick(Ref<ChannelHallButtonItem> item);
  const std::map<int, ILumoHallPanel*>& Panels() const { return panles; }
  ILumoHallPanel* CurrentPanel() const { return currentPanel_; }
  const std::vector<Ref<ChannelHallButtonItem>>& Buttons() const { return buttons_; }

 protected:
  // The kept tab of this family of screens, and the account it belongs to.
  struct KeptTab {
    int& currentId;
    int32_t& owner;
  };
  virtual KeptTab Kept() = 0;
  virtual int FirstGuideAnchor() const = 0;
  // A panel that has just arrived, before it is given its button.
  virtual void PreparePanel(ILumoHallPanel&) {}
  void _OnInit() override;

 private:
  void ClearPanels();
  void InstancePanel(const Ptr<messages::VTQ_LumoHallbutton>& button);

  std::vector<Ref<ChannelHallButtonItem>> buttons_;
  int buttonCount = 0;
  int createCount = 0;
  // Panels by button id; each is a component of a loaded object the screen owns.
  std::map<int, ILumoHallPanel*> panles;
  std::map<int, Ref<engine::SceneObject>> panelObjects_;
  ILumoHallPanel* currentPanel_ = nullptr;
};

}  // namespace vt::welfare
