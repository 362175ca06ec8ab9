/*
 * Drives the web halls from two kinds of server answer, both taken in by _OnInit. A button list
 * builds the tabs, records in bindDelegate how each known tab fills its rows, and triggers the
 * current tab. ButtonClick then requests that tab's halls, and the hall list that answers fills
 * the panel of CurrentId through the recorded initialiser. A hall list is therefore dropped unless
 * a button list has come first. A press on a row runs its OnTrigger, for which the touch handlers
 * here claim a claimable hall before following any link.
 */
#include "features/welfare/halls/web_hall_view.h"

#include <glm/glm.hpp>
#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/logging/x_logger.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/welfare_cells.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/open_url_on_click.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_LumoHall;
using messages::VTQ_LumoHallbutton;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// The title row's button colours for a hall to claim and one not yet open.
constexpr glm::vec4 kClaimableColor{1.0f, 0x7a / 255.0f, 0.0f, 1.0f};
// Each channel is a byte divided by 255, so 0x2f, which is 47, becomes about 0.18. The float
// divisor matters, as an integer division would give 0.
constexpr glm::vec4 kNotYetColor{0x2f / 255.0f, 0x31 / 255.0f, 0x36 / 255.0f, 1.0f};

}  // namespace

// Starts from a new list, so a row that is filled again drops its former rewards. Entries without
// a resource are skipped, and a hall without a hover list leaves the list empty.
void PrivilegesHallAwardItem::TakeRewards(const VTQ_LumoHall& hall) {
  _resources = List<Ptr<VTQ_ResourceResponse>>::Make();
  if (!hall.HoverList()) return;
  for (const auto& hover : hall.HoverList()) {
    if (hover && hover->Resource()) _resources.Add(hover->Resource());
  }
}

void PrivilegesHallAwardItem::Init(const Ptr<VTQ_LumoHall>& hall) {
  // Set before the check, so a null hall clears the record that the touch handlers act on, while
  // the row's look stays as it was.
  Resp = hall;
  Ref<core::IVTRefData> table = RefData();
  if (!hall || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, hall->HallName().Str());
  TakeRewards(*hall);
  // Read once here, so SetItemScale must be called before Init to affect this fill. Without a
  // scale the cells keep the one they have.
  const std::optional<float> scale = _itemScale;
  BindRewardCells(*this, RewardGrid, _items, _resources, ui::ItemCellView::Mode::Normal,
                  [scale](ui::ItemCellView& cell, const VTQ_ResourceResponse&) {
                    if (scale) cell.Object().GetTransform().SetLocalScale({*scale, *scale, *scale});
                  });
  const int8_t state = hall->HallState();
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, state == WebHallView::Claimed);
  // A hall not yet open gets a grey button that stays enabled, because its touch can still lead
  // somewhere: ClaimFirst returns false and the handler goes on to the link.
  VTRefDataExtension::SetEventTrigger(*table, ClaimButton,
                                      state == WebHallView::NotYet ? VTUITriggerState::GrayButEnable
                                      : state == WebHallView::Claimable ? VTUITriggerState::Normal
                                                                        : VTUITriggerState::Hide);
  // In badge mode the button and the icon part take turns: state 0 shows the icon, state 1 the
  // button, state 2 neither. Otherwise the icon part, if the template has one, shows the hall's
  // own sprite.
  if (table->Exist(BadgeMode) && table->GetElement<bool>(BadgeMode)) {
    VTRefDataBaseExtension::SetVisible(*table, ClaimButton, state == WebHallView::Claimable);
    VTRefDataBaseExtension::SetVisible(*table, IconPart, state == WebHallView::NotYet);
  } else if (table->Exist(IconPart)) {
    VTRefDataExtension::SetSpriteName(*table, IconPart, hall->Icon());
  }
}

// Uses elements 1 to 3 as icon, name and description, where Init takes 1 to 3 as name, reward grid
// and badge flag. A row template therefore suits one of the two methods, not both.
void PrivilegesHallAwardItem::PublishTitle(const Ptr<VTQ_LumoHall>& hall, bool useDetailIcon) {
  Resp = hall;
  Ref<core::IVTRefData> table = RefData();
  if (!hall || !table) return;
  TakeRewards(*hall);
  // A hall without rewards has nothing to title its row with.
  if (_resources.Empty() || !_resources[0]) return;
  const VTQ_ResourceResponse& first = *_resources[0];
  const auto& detail = first.ItemDetail();
  // The detail's second icon is used only when asked for and when the reward has a detail;
  // otherwise the reward's own icon is shown.
  const int icon = useDetailIcon && detail ? detail->IconID2() : first.Icon();
  VTRefDataExtension::SetSpriteName(*table, TitleIcon, icon);
  VTRefDataExtension::SetText(*table, TitleName, first.Resource().Str());
  VTRefDataExtension::SetText(*table, TitleDesc, detail ? detail->Description().Str() : "");
  const int8_t state = hall->HallState();
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, state == WebHallView::Claimed);
  VTRefDataExtension::SetEventTrigger(
      *table, ClaimButton,
      state == WebHallView::NotYet || state == WebHallView::Claimable ? VTUITriggerState::Normal
                                                                      : VTUITriggerState::Hide);
  // In a title row IconPart is a label that carries the hall's name while the hall is not yet
  // open, not a sprite as in Init. A claimed hall takes neither branch, so the colour and both
  // parts stay as they were.
  if (state == WebHallView::Claimable) {
    VTRefDataExtension::SetColor(*table, ClaimButton, kClaimableColor);
    VTRefDataBaseExtension::SetVisible(*table, IconPart, false);
    VTRefDataBaseExtension::SetVisible(*table, ClaimableMark, true);
  } else if (state == WebHallView::NotYet) {
    VTRefDataExtension::SetColor(*table, ClaimButton, kNotYetColor);
    VTRefDataBaseExtension::SetVisible(*table, IconPart, true);
    VTRefDataBaseExtension::SetVisible(*table, ClaimableMark, false);
    VTRefDataExtension::SetText(*table, IconPart, hall->HallName().Str());
  }
}

void PrivilegesHallAwardItem::SetButtonText(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetButtonText(*table, ClaimButton, text);
  }
}

// Lifts the button out of the grey state that Init gave it, so it must come after Init, which
// would set the state again.
void PrivilegesHallAwardItem::SetButtonColor(float, float, float, float) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetButtonState(*table, ClaimButton, VTUITriggerState::Normal);
  }
}

// Any key of the row counts as a touch. The row passes itself, so one handler can serve all rows
// and read the hall from Resp.
void PrivilegesHallAwardItem::_OnFunction(int) {
  if (OnTrigger) OnTrigger(Ref<PrivilegesHallAwardItem>(this));
}

void WebHallView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_LumoHallResponse>& answer = VTThriftData();
  if (!answer || !RefData()) return;
  if (answer->RespType() == HallList) return InitLayoutData(answer->HallList());
  if (answer->RespType() != ButtonList) return;
  // An answer that carries no button id keeps the tab chosen before.
  if (answer->__isset.buttonID) CurrentId = answer->ButtonID();
  if (!answer->__isset.hallButtonList || !answer->HallButtonList()) return;
  int k = 0;
  VTRefDataExtension::UpdateListRef<ChannelHallButtonItem, Ptr<VTQ_LumoHallbutton>>(
      *this, ButtonGrid, ButtonTemplate, privilegesHallButtonItems, answer->HallButtonList(),
      [this, &k](ChannelHallButtonItem& item, const Ptr<VTQ_LumoHallbutton>& button) {
        item.OnClickButton = Bind(this, &WebHallView::ButtonClick);
        item.Init(button);
        // Anchors follow the tab's position in the list, counted from 0, not its button id. The
        // counter is a local held by reference, so the setter may only run during this call.
        item.SetGuild(GuideAnchor(k++));
      },
      [this] {
        Ref<core::IVTRefData> table = RefData();
        if (!table) return;
        // Drops the ids of an earlier list, so that a tab no longer offered counts as unknown in
        // InitLayoutData.
        bindDelegate.clear();
        Ref<ChannelHallButtonItem> chosen;
        for (const auto& item : privilegesHallButtonItems) {
          if (!item || !item->Object().ActiveSelf() || !item->Resp) continue;
          const int id = item->Resp->ButtonID();
          if (MyBind bind = InitialiserOf(id)) {
            bindDelegate[id] = bind;
          } else {
            core::XLogger::LogWarningFormat("Web hall: no initialiser for button [{0}]", {id});
          }
          // A panel's element id is its tab's button id. The panels of the other tabs are hidden,
          // and a tab without a panel is passed over.
          if (id != CurrentId && table->Exist(id)) {
            VTRefDataBaseExtension::SetVisible(*table, id, false);
          }
          if (id == CurrentId) chosen = item;
        }
        // Triggered after the loop, when the initialisers of all the tabs are recorded. If no
        // active tab has the current id, none is opened.
        if (chosen) chosen->OnToggleTrigger();
      },
      nullptr, true);
}

// Going from tab 5 to tab 7 hides panel 5 at once, but panel 7 appears only when its halls arrive.
// Pressing the current tab again leaves its panel up and asks for the halls anew.
void WebHallView::ButtonClick(Ref<ChannelHallButtonItem> item) {
  if (!item || !item->Resp) return;
  Ref<core::IVTRefData> table = RefData();
  if (table && CurrentId != item->Resp->ButtonID() && table->Exist(CurrentId)) {
    VTRefDataBaseExtension::SetVisible(*table, CurrentId, false);
  }
  // Must change before the answer comes, since InitLayoutData puts the halls in the panel of
  // CurrentId without checking which tab they were asked for.
  CurrentId = item->Resp->ButtonID();
  net::RequestFactory::SendVTQ_LumoHallRequest(kOpenTab, 0, CurrentId);
}

// Returns the table on the panel's own object, or null. The distinction matters because ids 1 and
// 10 are the row grid and row template there, but the tab grid and tab template in the screen's
// table.
Ref<core::IVTRefData> WebHallView::PanelTable(int id) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(id)) return nullptr;
  Ref<engine::SceneObject> panel = table->GetEngineElementSceneObject(id);
  return panel ? panel->GetComponent<core::IVTRefData>() : nullptr;
}

void WebHallView::InitLayoutData(const List<Ptr<VTQ_LumoHall>>& halls) {
  Ref<core::IVTRefData> panel = PanelTable(CurrentId);
  // A tab this screen has no panel or no initialiser for shows nothing, rather than rows that
  // neither look nor act as any of its known tabs.
  if (!panel || !bindDelegate.contains(CurrentId)) return;
  panel->Object().SetActive(true);
  // Rows are kept per panel id, as each panel has its own grid and template; the first visit to a
  // tab creates an empty entry.
  VTRefDataExtension::UpdateListRef<PrivilegesHallAwardItem, Ptr<VTQ_LumoHall>>(
      *panel, RowGrid, RowTemplate, currentPanelDict[CurrentId], halls,
      [this](PrivilegesHallAwardItem& row, const Ptr<VTQ_LumoHall>& hall) {
        InitCorrectData(row, hall);
      },
      nullptr, nullptr, true);
}

void WebHallView::InitCorrectData(PrivilegesHallAwardItem& row, const Ptr<VTQ_LumoHall>& hall) {
  auto bind = bindDelegate.find(CurrentId);
  // Looked up with find, because operator[] would insert a null member pointer for an unknown id,
  // and calling that is undefined.
  if (bind != bindDelegate.end()) (this->*(bind->second))(row, hall);
}

// True means a claim was sent and the touch is used up. False also covers a row without a hall, so
// callers that read Resp afterwards test it again.
bool WebHallView::ClaimFirst(PrivilegesHallAwardItem& row) {
  if (!row.Resp || row.Resp->HallState() != Claimable) return false;
  net::RequestFactory::SendVTQ_LumoHallRequest(kClaim, row.Resp->HallID(), CurrentId);
  return true;
}

// Tries three things in order: claim the hall, open its goto command, and, only when that command
// is empty, follow the screen's link text.
void WebHallView::LinkOrText(Ref<PrivilegesHallAwardItem> row) {
  if (!row || ClaimFirst(*row) || !row->Resp) return;
  if (!row->Resp->GotoCmd().Empty()) return ui::OpenURLOnClick::Open(row->Resp->GotoCmd().Str());
  FollowText();
}

void WebHallView::LinkOnly(Ref<PrivilegesHallAwardItem> row) {
  if (!row || ClaimFirst(*row) || !row->Resp) return;
  ui::OpenURLOnClick::Open(row->Resp->GotoCmd().Str());
}

// Needs no test of Resp after ClaimFirst, since the link belongs to the screen and not to the
// hall.
void WebHallView::TextOnly(Ref<PrivilegesHallAwardItem> row) {
  if (!row || ClaimFirst(*row)) return;
  FollowText();
}

// Acts as if the label had been clicked, through the link component on the label's own object. If
// the element, the label or the component is absent, nothing happens.
void WebHallView::FollowText() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UILabel> label =
      table && table->Exist(LinkText) ? table->GetEngineElement<ui::UILabel>(LinkText) : nullptr;
  Ref<ui::OpenURLOnClick> link =
      label ? label->Object().GetComponent<ui::OpenURLOnClick>() : nullptr;
  if (link) link->OnClick();
}

void WebHallView::ShowShared(bool shown) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, SharedPart, shown);
  }
}

// Reads the scale from the screen's table, not the panel's. It has to run before the row's Init,
// which copies the scale into its cell setter.
void WebHallView::ApplyScale(PrivilegesHallAwardItem& row) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ItemScale)) row.SetItemScale(table->GetElement<float>(ItemScale));
}

// Applies only in state 0 and when the panel has the flag and it is true; a claimable or claimed
// hall keeps its button. Call it after the row's Init, which would otherwise turn the button grey
// again.
void WebHallView::Offer(PrivilegesHallAwardItem& row, const VTQ_LumoHall& hall, int key) {
  Ref<core::IVTRefData> panel = PanelTable(CurrentId);
  if (hall.HallState() != NotYet || !panel || !panel->Exist(OfferFlag) ||
      !panel->GetElement<bool>(OfferFlag)) {
    return;
  }
  row.SetButtonColor(1, 1, 1, 1);
  row.SetButtonText(app::ConstDict::Instance()->Get(key));
}

}  // namespace vt::welfare
