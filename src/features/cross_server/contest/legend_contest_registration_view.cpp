/*
 * Runs the contest's sign-up screen. A registration record comes into `InitData`, which shows one
 * of two panels and gives it the rewards, the top players, the state and the countdown. From then
 * on the panel counts `residueTime` down with a repeating tick of its own and closes the sign-up
 * when it runs out. Later answers pass through `UpdateData`, which hands the panel the new state
 * and nothing else. Both panels share the code of `RegistrationPanel`; virtual element ids let the
 * same steps fill either layout.
 */
#include "features/cross_server/contest/legend_contest_registration_view.h"

#include "features/cross_server/ladder/legend_ladder_view.h"
#include "features/cross_server/own_name_colour.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/data/player_data.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "protocol/cross_server/contest.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerRegister;
using messages::ThisServerTopPlayer;
using messages::VTQ_CrossServiceFightResponse;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr const char* kLongTimeColour = "[74E2E1]";
constexpr const char* kShortTimeColour = "[FA6662]";
constexpr const char* kEndTag = "[-]";

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

}  // namespace

// The panels. -----------------------------------------------------------------------------------

void RegistrationPanel::Init(const List<Ptr<VTQ_ResourceResponse>>& awardList,
                             const List<Ptr<ThisServerTopPlayer>>& attributeList,
                             int8_t registerState, int32_t countdown) {
  // A null list leaves the cells as they are, while an empty one hides every cell already made.
  if (awardList) FillRewards(awardList);
  ShowTopPlayers(attributeList);
  // This must come before the first tick: it sets `prefixStr`, which the tick writes into the
  // label.
  UpdateData(registerState);
  residueTime = countdown;
  // A second `Init` would otherwise leave two repeating ticks running, and the time would fall by
  // two each second.
  CancelInvoke(kTickMethod);
  // The first tick runs at once so that the label is not blank for a second. It also takes one
  // off, so a countdown of 10 shows 10 now and 9 at the first repeat.
  TimeTick();
  InvokeRepeating(kTickMethod, 1, 1);
}

void RegistrationPanel::FillRewards(const List<Ptr<VTQ_ResourceResponse>>& awards) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int count = awards.Count();
  // Cells from an earlier filling are used again. A null slot is one whose cell has not arrived
  // yet.
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    const Ref<ui::ItemCellView>& cell = cells_[static_cast<size_t>(i)];
    if (!cell) continue;
    // A surplus cell is hidden rather than dropped, so a longer list can show it again later.
    cell->Object().SetActive(i < count);
    if (i < count) cell->SetData(awards[i]);
  }
  // The cells this filling lacks come one after the other, each under its own element.
  Ref<RegistrationPanel> self(this);
  // With two cells kept and three awards, only index 2 is requested here.
  for (int i = static_cast<int>(cells_.size()); i < count; ++i) {
    // The slot is taken before the request, so the callback finds index `i` whether it runs at
    // once or later, and the order of arrival does not matter.
    cells_.push_back(nullptr);
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
        *table, RewardCell(i), ui::ItemCellView::kCellPrefab,
        VTRefDataExtension::kUIComponentResType,
        Unbound<void(Ref<ui::ItemCellView>)>(
            [self, i, award = awards[i]](Ref<ui::ItemCellView> cell) {
              // The cell may arrive after the panel is gone, hence the handle instead of a plain
              // `this`.
              if (!self || !cell) return;
              cell->SetMode(ui::ItemCellView::Mode::Normal);
              cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
                  [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
              cell->SetData(award);
              self->cells_[static_cast<size_t>(i)] = cell;
            }));
  }
}

void RegistrationPanel::UpdateData(int8_t registerState) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The prefix is only stored here; the label takes it up at the next tick.
  prefixStr =
      Text(registerState == static_cast<int8_t>(RegisterState::Registered) ? kRegisteredPrefixText
                                                                           : kOpenPrefixText);
  VTRefDataExtension::SetButtonText(
      *table, SignUpButton(),
      app::ConstDict::Instance()->GetStringDictValue(kSignUpLabels, kSignUpLabel).Str());
  // Open is the one state that leaves the button live. Registered, closed and unknown values all
  // show it disabled.
  VTRefDataExtension::SetButtonState(*table, SignUpButton(),
                                     registerState == static_cast<int8_t>(RegisterState::Open)
                                         ? VTUITriggerState::Normal
                                         : VTUITriggerState::ShowButDisable);
}

void RegistrationPanel::TimeTick() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // From a countdown of 2 the ticks show 2, then 1, and the third one closes the sign-up.
  if (residueTime < 1) {
    CancelInvoke(kTickMethod);
    // The panel closes itself by its own clock, without waiting for an answer; this also disables
    // the button.
    UpdateData(static_cast<int8_t>(RegisterState::Closed));
    VTRefDataExtension::SetText(*table, CountdownLabel(),
                                kShortTimeColour + Text(kClosedText) + kEndTag);
  } else {
    // The comparison is strict: 10801 seconds still takes the long-time colour, 10800 (three
    // hours) the short-time one.
    const char* colour = residueTime > kLongTimeLeft ? kLongTimeColour : kShortTimeColour;
    VTRefDataExtension::SetText(
        *table, CountdownLabel(),
        colour + prefixStr + app::Utils::GetTimeResidue(residueTime, false));
  }
  --residueTime;
}

// Sends the request and changes nothing on the panel. The button and the prefix follow when an
// answer with a registration record reaches the screen's `UpdateData`.
void RegistrationPanel::OnFunction() {
  ContestRequest{.operation = ContestOperation::Register}.Send();
}

void UIGroupCtrl_First::Describe(engine::ComponentRegistry& registry) {
  registry.Register<UIGroupCtrl_First>([](engine::ComponentDescriber<UIGroupCtrl_First>& d) {
    // `InvokeRepeating` is given the tick by name, so the name has to be registered for each
    // concrete panel, although the method belongs to the base class.
    d.Method(kTickMethod, &RegistrationPanel::TimeTick);
  });
}

void UIGroupCtrl_Second::ShowTopPlayers(const List<Ptr<ThisServerTopPlayer>>& players) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A null list shows the notice and leaves the rows alone; an empty one shows the notice and
  // still goes through the row update.
  if (!players) {
    VTRefDataBaseExtension::SetVisible(*table, NoPlayers, true);
    return;
  }
  VTRefDataBaseExtension::SetVisible(*table, NoPlayers, players.Count() == 0);
  VTRefDataExtension::UpdateListRef<LegendContestModelItem, Ptr<ThisServerTopPlayer>>(
      *this, PlayerList, PlayerTemplate, items, players,
      [](LegendContestModelItem& row, const Ptr<ThisServerTopPlayer>& player) { row.Init(player); },
      nullptr, nullptr, true);
}

void UIGroupCtrl_Second::Describe(engine::ComponentRegistry& registry) {
  registry.Register<UIGroupCtrl_Second>([](engine::ComponentDescriber<UIGroupCtrl_Second>& d) {
    d.Method(kTickMethod, &RegistrationPanel::TimeTick);
  });
}

// A top player. --------------------------------------------------------------------------------

LegendContestModelItem::LegendContestModelItem() = default;
// Defined here because the header only declares `PlayerModellingItem`, and the `unique_ptr` needs
// the full type to delete it.
LegendContestModelItem::~LegendContestModelItem() = default;

void LegendContestModelItem::Init(const Ptr<ThisServerTopPlayer>& p) {
  if (!p) return;
  Response = p;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (const auto& attributes = p->Attribute()) {
    // The figure the row showed before goes back to its pool before another is held.
    if (_model) _model->Recycle();
    _model = std::make_unique<ui::PlayerModellingItem>();
    Ref<engine::SceneObject> mount = table->GetEngineElementSceneObject(FigureMount);
    // The list may be null. It is captured by value, since the effects are mounted only once the
    // figure's object is there.
    const List<int32_t> effects =
        app::PlayerData::GetAttributeValue<List<int32_t>>(attributes, kEffectsAttribute);
    // The callback holds on to this very figure instead of reading `_model`, which a later `Init`
    // may have replaced by then.
    ui::PlayerModellingItem* model = _model.get();
    if (mount) {
      model->Init(app::PlayerData::GetAttributeValue<int32_t>(attributes, kFigureAttribute),
                  app::PlayerData::GetAttributeValue<int32_t>(attributes, kMountAttribute),
                  app::PlayerData::GetAttributeValue<int32_t>(attributes, kBannerAttribute), mount,
                  Bind(model, [model, effects](Ref<engine::SceneObject>) {
                    model->RemoveBoxCollider();
                    if (effects) model->MountBuff(effects);
                  }));
    }
  }
  // The name as typed; only the own name takes the green of the client's own markup.
  if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(NameLabel)) {
    label->SetSupportEncoding(false);
  }
  VTRefDataExtension::SetText(*table, NameLabel, p->Name().Str());
  if (p->UserId() == app::VTUserInfo::GameUserId) {
    VTRefDataExtension::SetColor(*table, NameLabel, kOwnNameColour);
  }
  VTRefDataExtension::SetButtonState(
      *table, WorshipButton,
      p->IsWorship() != 0 ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
  VTRefDataExtension::SetText(*table, ProgressLabel, p->WarZoneProgress().Str());
}

void LegendContestModelItem::OnFunction(int key) {
  if (!Response) return;
  switch (key) {
    case WorshipKey: {
      ContestRequest{.operation = ContestOperation::Worship, .userId = Response->UserId()}.Send();
      // The button is disabled without waiting for the answer; its state comes from the record
      // again at the next `Init`.
      if (Ref<core::IVTRefData> table = RefData()) {
        VTRefDataExtension::SetButtonState(*table, WorshipButton, VTUITriggerState::ShowButDisable);
      }
      return;
    }
    case CardKey: return ui::ViewUtils::OpenPlayerInfoView(Response->UserId());
    default: break;
  }
}

void LegendContestModelItem::Update() {
  // `_model` is set before its figure is ready, and without a mount it is never initialised, so
  // both are checked.
  if (_model && _model->Model()) _model->Renderder();
}

void LegendContestModelItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendContestModelItem>();
}

// The screen. -----------------------------------------------------------------------------------

void LegendContestRegistrationView::InitData(const Ptr<protocol::TBase>& data) {
  // Data of another type fails the cast and leaves the screen as it was.
  Ptr<PlayerRegister> record = PtrCast<PlayerRegister>(data);
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  _response = record;
  const bool first = record->IsFirst() == kFirstContest;
  VTRefDataBaseExtension::SetVisible(*table, FirstPanel, first);
  VTRefDataBaseExtension::SetVisible(*table, SecondPanel, !first);
  // The handle is what later calls go through; `_ctrl` is a plain pointer to the same panel and
  // does not notice its destruction.
  panel_ = table->GetEngineElement<RegistrationPanel>(first ? FirstPanel : SecondPanel);
  _ctrl = panel_.Get();
  VTRefDataExtension::SetText(*table, ContestNumber,
                              Format(Text(kContestNumberText), record->Activity_num()));
  if (!panel_) return;
  panel_->Init(record->AwardList(), record->ThisServerTopPlayerList(), record->RegisterState(),
               record->Countdown());
}

void LegendContestRegistrationView::UpdateData(int code, const Ptr<protocol::TBase>& data) {
  // Every answer that carries a registration record updates the state, whatever its kind.
  (void)code;
  Ptr<VTQ_CrossServiceFightResponse> answer = PtrCast<VTQ_CrossServiceFightResponse>(data);
  if (!answer || !panel_ || !answer->PlayerRegister()) return;
  const int8_t state = answer->PlayerRegister()->RegisterState();
  // The stored record is kept in step with the panel. The countdown is not taken from the answer;
  // the panel goes on from its own value.
  if (_response) _response->SetRegisterState(state);
  panel_->UpdateData(state);
}

void LegendContestRegistrationView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case LadderKey: return OpenLadder();
    case CloseKey: return OnBack();
    default: break;
  }
}

// Registers the screen together with its panels and rows, so one call covers them all. The panels
// go in as their two concrete types, since `RegistrationPanel` is abstract.
void LegendContestRegistrationView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendContestRegistrationView>(
      ui::DescribeScreen<LegendContestRegistrationView>);
  UIGroupCtrl_First::Describe(registry);
  UIGroupCtrl_Second::Describe(registry);
  LegendContestModelItem::Describe(registry);
}

}  // namespace vt::cross_server
