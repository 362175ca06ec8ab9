/*
 * Runs a hall whose tabs come from the server first and whose contents come tab by tab on request.
 * A button list rebuilds the tabs, drops the old panels and loads one panel for each button; the
 * arrival that completes the count chooses the kept tab. A chosen tab leads to ButtonClick, which
 * makes its panel current and sends the request, and the hall list in answer comes back through
 * _OnInit to that panel. The kept tab is reached through references from Kept(), so a choice
 * written here lands in storage the subclass provides.
 */
#include "features/welfare/halls/channel_hall_view.h"

#include "app/config/vt_user_info.h"
#include "app/loader/load_under.h"
#include "app/paths/vt_l_const.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/welfare/halls/lumo_hall_panels.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::welfare {
namespace {

using messages::VTQ_LumoHallbutton;
using ui::VTRefDataExtension;
constexpr int kLoadPriority = 50;

}  // namespace

void ChannelHallButtonItem::Init(const Ptr<VTQ_LumoHallbutton>& button) {
  Resp = button;
  Ref<core::IVTRefData> table = RefData();
  if (button && table) VTRefDataExtension::SetText(*table, NameLabel, button->ButtonName().Str());
}

void ChannelHallButtonItem::SetGuild(int id) {
  Ref<core::IVTRefData> table = RefData();
  if (auto trigger = table ? table->GetEngineElement<ui::VTUIEventTrigger>(Trigger) : nullptr) {
    trigger->SetGuid(id);
  }
}

// Without a trigger the click is reported directly; _OnFunction ignores its key, so the 0 carries
// no meaning.
void ChannelHallButtonItem::OnToggleTrigger() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventTrigger> trigger =
      table ? table->GetEngineElement<ui::VTUIEventTrigger>(Trigger) : nullptr;
  if (!trigger) return _OnFunction(0);
  // A themed tab hands its key by a click entry: it is switched on here, as a toggle entry is.
  if (auto toggle = table->GetEngineElement<ui::UIToggle>(Trigger)) toggle->Set(true, false);
  trigger->HandleTriggers(true, false);
}

void ChannelHallButtonItem::_OnFunction(int) {
  if (OnClickButton) OnClickButton(Ref<ChannelHallButtonItem>(this));
}

void ChannelHallView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_LumoHallResponse>& answer = VTThriftData();
  if (!answer || !RefData()) return;
  if (answer->RespType() == HallList) {
    // A hall list does not say here which tab it is for: it goes to the panel open now, and is
    // dropped when none is open.
    if (currentPanel_) currentPanel_->ServerInit(answer->HallList());
    return;
  }
  if (answer->RespType() != ButtonList) return;
  KeptTab kept = Kept();
  // The tab kept from before belongs to the account that chose it.
  if (kept.owner != app::VTUserInfo::GameUserId) {
    kept.owner = app::VTUserInfo::GameUserId;
    kept.currentId = 0;
  }
  // This comes after the change of account, or the reset to 0 would wipe out the tab the server
  // has just named.
  if (answer->__isset.buttonID) kept.currentId = answer->ButtonID();
  if (!answer->__isset.hallButtonList || !answer->HallButtonList()) return;
  const List<Ptr<VTQ_LumoHallbutton>> buttons = answer->HallButtonList();
  int k = 0;
  // Anchors follow the order of the list: with a first anchor of 40, the third tab gets 42. The
  // counter k is captured by reference, so the tabs must be bound before this method returns.
  const int firstAnchor = FirstGuideAnchor();
  VTRefDataExtension::UpdateListRef<ChannelHallButtonItem, Ptr<VTQ_LumoHallbutton>>(
      *this, ButtonGrid, ButtonTemplate, buttons_, buttons,
      [this, &k, firstAnchor](ChannelHallButtonItem& item, const Ptr<VTQ_LumoHallbutton>& button) {
        item.OnClickButton = Bind(this, &ChannelHallView::ButtonClick);
        item.Init(button);
        item.SetGuild(firstAnchor + k++);
      },
      [this, buttons] {
        ClearPanels();
        createCount = 0;
        // Set before the loop, because InstancePanel copies this count as the one its load must
        // still find on arrival.
        buttonCount = buttons.Count();
        for (const Ptr<VTQ_LumoHallbutton>& button : buttons) InstancePanel(button);
      },
      nullptr, true);
}

// The panel pointers are raw and point into the objects destroyed here, so both maps and
// currentPanel_ have to be emptied along with them.
void ChannelHallView::ClearPanels() {
  for (auto& [id, object] : panelObjects_) {
    if (object) Scene().DestroyImmediate(object);
  }
  panelObjects_.clear();
  panles.clear();
  currentPanel_ = nullptr;
}

void ChannelHallView::InstancePanel(const Ptr<VTQ_LumoHallbutton>& button) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(PanelMount) : nullptr;
  if (!button || !mount) return;
  const int id = button->ButtonID();
  const int expected = buttonCount;
  app::LoadObjectUnder(id, app::VTLResType::PrefabUIComponent, *mount, kLoadPriority,
                       Bind(this, [this, id, button, expected](Ref<engine::SceneObject> loaded) {
                         ILumoHallPanel* panel = nullptr;
                         if (loaded) {
                           // ILumoHallPanel is an interface and not a component type, so each
                           // component is tried by a cast; the first that implements it is taken.
                           for (int i = 0; i < loaded->ComponentCount() && !panel; ++i) {
                             panel = dynamic_cast<ILumoHallPanel*>(&loaded->GetComponentAt(i));
                           }
                         }
                         // A panel that cannot be had is left out, and with it the choosing of a
                         // tab.
                         if (!panel || expected != buttonCount) {
                           if (loaded && !panel) Scene().DestroyImmediate(loaded);
                           return;
                         }
                         PreparePanel(*panel);
                         panel->Init(button);
                         // Should two buttons share an id, the later arrival replaces the earlier
                         // object, which leaves one object for each id.
                         if (auto old = panelObjects_.find(id);
                             old != panelObjects_.end() && old->second) {
                           Scene().DestroyImmediate(old->second);
                         }
                         panles[id] = panel;
                         panelObjects_[id] = loaded;
                         panel->Hide();
                         // Loads may finish in any order, so the count decides and not the button.
                         // With four tabs, the arrivals counted 1, 2 and 3 stop here and the
                         // fourth goes on to choose.
                         if (++createCount != buttonCount) return;
                         const int chosen = Kept().currentId;
                         for (const auto& item : buttons_) {
                           if (item && item->Object().ActiveSelf() && item->Resp &&
                               item->Resp->ButtonID() == chosen) {
                             return item->OnToggleTrigger();
                           }
                         }
                       }));
}

void ChannelHallView::ButtonClick(Ref<ChannelHallButtonItem> item) {
  if (!item || !item->Resp) return;
  // The old panel is hidden even if the new tab turns out to have none. Clicking the open tab
  // again hides it, asks the server afresh and shows it again.
  if (currentPanel_) currentPanel_->Hide();
  int& currentId = Kept().currentId;
  currentId = item->Resp->ButtonID();
  auto found = panles.find(currentId);
  auto object = panelObjects_.find(currentId);
  currentPanel_ = found != panles.end() && object != panelObjects_.end() && object->second
                      ? found->second
                      : nullptr;
  if (!currentPanel_) return;
  // currentPanel_ is already the new panel at this point, so the answer finds the right one to
  // fill.
  net::RequestFactory::SendVTQ_LumoHallRequest(kOpenTab, 0, currentId);
  currentPanel_->Show();
}

}  // namespace vt::welfare
