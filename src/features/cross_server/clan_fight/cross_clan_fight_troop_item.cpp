/*
 * Draws one troop record into a cell's widgets and turns taps on the cell into callbacks or
 * requests. Each redraw goes through RefreshItemData, which picks the drawing by Style. In a point
 * menu the march cost takes a longer path: RefreshItem shows it, EndCostFade finishes the cost bar
 * and clears the cost in the record, and OnPointFunction then relies on the copy in drawnCost_.
 * The cell also remembers the last HP it drew, so UpdateHp can tell a loss from a plain redraw.
 * Callbacks the owner left unset are skipped.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_troop_item.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_portraits.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using Style = CrossClanFightTroopStyle;

constexpr int kHintPlace = 2;
// The resource kind of a general's half-length picture.
constexpr int kHalfPictureType = 31;
// The names of other clans' and of the own clan's troops on the rows' ink: the light forms of the
// sides' salmon and blue, 6.8:1 and 7.0:1 on the row, where the plain ones read at 3 to 4:1.
constexpr glm::vec4 kOtherOnInk{0xff / 255.0f, 0xa8 / 255.0f, 0xa0 / 255.0f, 1};
constexpr glm::vec4 kClanOnInk{0x86 / 255.0f, 0xc8 / 255.0f, 0xff / 255.0f, 1};

// A bar's share; a full value of 0 from the server shows an empty bar.
float Share(int64_t value, int64_t full) {
  // The division runs in double and is narrowed afterwards, as large 64-bit values would lose
  // digits in a float. 150 of 600 gives 0.25. The result is not clamped, so a value above the full
  // one gives more than 1.
  return full > 0 ? static_cast<float>(static_cast<double>(value) / static_cast<double>(full))
                  : 0.0f;
}

}  // namespace

void ShowTroopPortrait(core::IVTRefData& table, int element, int32_t icon, bool isCircle) {
  if (clan_fight::LoadedPortrait(icon, isCircle) == 0) return;
  VTRefDataExtension::SetGeneralSpriteIcon(table, element, icon, isCircle);
}

// A record alone is not enough: the troop counts as formed once its general sites exist and hold
// at least one entry.
bool CrossClanFightTroopItem::HasFormation() const {
  const Troop& troop = VTThriftData();
  return troop && troop->General_site() && !troop->General_site().Empty();
}

// True for a troop that exists but has no generals. With no record this is false while IsNull is
// true, so a caller that gets true may read the record.
bool CrossClanFightTroopItem::IsDataNull() const {
  return VTThriftData() && !HasFormation();
}

bool CrossClanFightTroopItem::IsNull() const {
  return !HasFormation();
}

void CrossClanFightTroopItem::_OnInit() {
  RefreshItemData();
}

void CrossClanFightTroopItem::RefreshItemData() {
  const Troop& troop = VTThriftData();
  // Without a record or a widget table nothing is drawn, and the cell keeps what it showed before.
  if (!troop || !RefData()) return;
  switch (Style) {
    case Style::World: return DrawWorld(*troop);
    case Style::Battle: return DrawBattle(*troop);
    case Style::Point: return DrawPoint(*troop);
    case Style::Selector: return DrawSelector(*troop);
    case Style::Embattle:
    case Style::Separator: return;
  }
}

void CrossClanFightTroopItem::DrawWorld(const messages::TroopsResponse& troop) {
  core::IVTRefData& table = *RefData();
  // The row says which troop it is: its name over where it stands, as the player named it.
  VTRefDataExtension::SetText(table, NameLabel, troop.TroopsName().Str());
  VTRefDataBaseExtension::SetVisible(table, Portrait, true);
  ShowTroopPortrait(table, Portrait, troop.Icon(), false);
  // Each redraw closes the return button; ShowGoBasePointButton opens it again on request.
  VTRefDataBaseExtension::SetVisible(table, ReturnButton, false);
  VTRefDataExtension::SetText(table, StatusLabel, troop.Status().Str());
  VTRefDataExtension::SetSliderValue(table, HpBar, Share(troop.Hp(), troop.MaxHp()));
  // In this style the mark follows the troop's state. DrawPoint and RefreshItem use the same
  // element for a troop whose HP does not cover the march cost.
  VTRefDataBaseExtension::SetVisible(table, Mark, troop.State() == TroopMarked);
}

void CrossClanFightTroopItem::DrawBattle(const messages::TroopsResponse& troop) {
  core::IVTRefData& table = *RefData();
  auto ctrl = CrossClanFightCtrl::Instance();
  VTRefDataExtension::SetSliderValue(table, HpBar, Share(troop.Hp(), troop.MaxHp()));
  VTRefDataBaseExtension::SetVisible(table, HiddenPart100, false);
  VTRefDataBaseExtension::SetVisible(table, HiddenPart10, false);
  VTRefDataBaseExtension::SetVisible(table, ShownPart200, true);
  // Other players' troop names are shown as they typed them.
  VTRefDataExtension::SetText(table, NameLabel, troop.TroopsName().Str());
  // The row is ink: the sides' name colours take their light forms there.
  glm::vec4 colour = kOtherOnInk;
  // The player's own troop is tested first, because the clan test below would also match it when
  // it carries the player's clan id.
  if (CrossClanFightCtrl::IsOwn(troop)) {
    colour = app::Utils::GetMineNameColor();
  } else if (troop.Clan_id() == ctrl->SelfClanId()) {
    colour = kClanOnInk;
  }
  VTRefDataExtension::SetColor(table, NameLabel, colour);
  VTRefDataExtension::SetText(table, PowerLabel,
                              app::Utils::GetValString(troop.Fighting(), kPowerUnits));
  // A point id of 0 means the troop is on no point. A marching or unsendable troop can still carry
  // a point id, so the state is checked as well.
  const bool standing =
      troop.Point_id() != 0 && troop.State() != TroopMarching && troop.State() != TroopNotSendable;
  VTRefDataBaseExtension::SetVisible(table, OnPointMark, standing);
  VTRefDataBaseExtension::SetVisible(table, ReturnButton, troop.State() == TroopCanReturn);
  SetIsSelected(false);
  VTRefDataExtension::SetText(table, StatusLabel, troop.Status().Str());
  auto labels = app::ConstDict::Instance();
  // A troop on a point shows the point and a button, labelled for return in state TroopCanReturn
  // and as stationed otherwise. A troop on no point gets the button just when it can return; in
  // any other state the point part and the button are both hidden.
  if (troop.Point_id() != 0) {
    VTRefDataBaseExtension::SetVisible(table, PointPart, true);
    VTRefDataBaseExtension::SetVisible(table, ActionButton, true);
    VTRefDataExtension::SetColor(
        table, PointSideWidget,
        app::ColorDict::GetColor(kSideColours, ctrl->GetClanTypeByPointId(troop.Point_id())));
    VTRefDataExtension::SetButtonState(table, ActionButton, ui::VTUITriggerState::Normal);
    VTRefDataExtension::SetButtonText(
        table, ActionButton,
        labels
            ->GetStringDictValue(kActionLabels,
                                 troop.State() == TroopCanReturn ? kReturnLabel : kStationedLabel)
            .Str());
  } else if (troop.State() == TroopCanReturn) {
    VTRefDataBaseExtension::SetVisible(table, ActionButton, true);
    VTRefDataExtension::SetButtonText(
        table, ActionButton, labels->GetStringDictValue(kActionLabels, kReturnLabel).Str());
  } else {
    VTRefDataBaseExtension::SetVisible(table, PointPart, false);
    VTRefDataBaseExtension::SetVisible(table, ActionButton, false);
  }
  VTRefDataExtension::SetFunctionId(table, GuideButton, 0);
  // The isset flag goes along with the value, so that a category the server did not send can be
  // told from a category of 0.
  clan_fight::ShowTroopCategory(table, CategoryIcon, troop.__isset.category_id,
                                troop.Category_id());
  VTRefDataBaseExtension::SetVisible(table, HiddenPart35, false);
  VTRefDataExtension::SetText(table, HpLabel,
                              Format(clan_fight::ConstText(kHpText), troop.Hp(), troop.MaxHp()));
  VTRefDataExtension::SetTexture(table, HalfPicture, troop.Icon(), kHalfPictureType);
  // Comes last because it compares the new HP with that of the previous draw, plays the loss tip
  // if it fell, and then remembers the new values.
  UpdateHp();
}

void CrossClanFightTroopItem::DrawPoint(const messages::TroopsResponse& troop) {
  core::IVTRefData& table = *RefData();
  // Kept apart from the record, whose cost EndCostFade sets back to 0.
  drawnCost_ = troop.ConsumeFood();
  // The same limit that OnPointFunction applies: with 300 HP a cost of 300 is marked and cannot
  // march, while a cost of 299 can.
  VTRefDataBaseExtension::SetVisible(table, Mark, troop.ConsumeFood() >= troop.Hp());
  VTRefDataExtension::SetSliderValue(table, PointHpBar, Share(troop.Hp(), troop.MaxHp()), true,
                                     kBarTween);
  // The cost bar starts empty and is filled by EndCostFade.
  VTRefDataExtension::SetSliderValue(table, CostBar, 0.0f);
  VTRefDataExtension::SetText(table, StatusLabel, troop.Status().Str());
  ShowTroopPortrait(table, PointPortrait, troop.Icon(), true);
  VTRefDataBaseExtension::SetVisible(table, PointMark, troop.State() == TroopMarked);
}

void CrossClanFightTroopItem::DrawSelector(const messages::TroopsResponse& troop) {
  // A choice shows who the troop is and how it stands: name, portrait, HP and state.
  core::IVTRefData& table = *RefData();
  VTRefDataExtension::SetText(table, NameLabel, troop.TroopsName().Str());
  ShowTroopPortrait(table, PointPortrait, troop.Icon(), true);
  VTRefDataExtension::SetSliderValue(table, HpBar, Share(troop.Hp(), troop.MaxHp()));
  VTRefDataExtension::SetText(table, HpLabel,
                              Format(clan_fight::ConstText(kHpText), troop.Hp(), troop.MaxHp()));
  VTRefDataExtension::SetText(table, StatusLabel, troop.Status().Str());
  VTRefDataExtension::SetToggleValue(table, ChoiceToggle, false, false);
}

// The toggle's callback brings no value, so the current one is read back and translated into the
// two keys _OnFunction already handles.
void CrossClanFightTroopItem::OnChoice() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ChoiceToggle)) return;
  _OnFunction(VTRefDataExtension::GetToggleValue(*table, ChoiceToggle) ? ToggleKey : UntoggleKey);
}

void CrossClanFightTroopItem::UpdateHp() {
  const Troop& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table) return;
  VTRefDataBaseExtension::SetVisible(*table, HpBar, true);
  // A maximum of 0 means no HP has been remembered yet, so a first draw plays no tip. Later, 500
  // HP followed by 420 plays it, while an equal or higher value does not.
  if (Style == Style::Battle && maxHp != 0 && troop->Hp() < hp && table->Exist(HpLossTip)) {
    VTRefDataExtension::StartAnimation(*table, HpLossTip, true, true);
  }
  // Stored after the comparison above; stored earlier, the new HP would be compared with itself
  // and no loss would ever show.
  hp = troop->Hp();
  maxHp = troop->MaxHp();
  VTRefDataExtension::SetSliderValue(*table, HpBar, Share(hp, maxHp));
}

// Runs on a cell that DrawPoint has already drawn, so it repeats just the parts the cost touches
// and then fades the cost bar in over the HP bar.
void CrossClanFightTroopItem::RefreshItem() {
  const Troop& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table) return;
  drawnCost_ = troop->ConsumeFood();
  VTRefDataBaseExtension::SetVisible(*table, Mark, troop->ConsumeFood() >= troop->Hp());
  VTRefDataBaseExtension::SetVisible(*table, PointHpBar, true);
  // Set before the cost bar is sized, since the width below is computed from this bar's value.
  VTRefDataExtension::SetSliderValue(*table, PointHpBar, Share(troop->Hp(), troop->MaxHp()));
  ShowTroopPortrait(*table, PointPortrait, troop->Icon(), true);
  // Without both bars there is nothing to fade, but EndCostFade still has to run because it also
  // clears the cost in the record.
  if (!table->Exist(PointHpBar) || !table->Exist(CostBar)) return EndCostFade();
  auto hpBar = table->GetEngineElement<ui::UIProgressBar>(PointHpBar);
  auto costBar = table->GetEngineElement<ui::UIProgressBar>(CostBar);
  if (!hpBar || !costBar || !hpBar->mFG || !costBar->mFG) return EndCostFade();
  // The cost bar starts where the HP bar's fill ends.
  const float width = static_cast<float>(hpBar->mFG->width());
  // The fill becomes as wide as the filled part of the HP bar, rounded up, plus 2. A value of 0.5
  // on a width of 121 gives 60.5, rounded to 61, so 63.
  costBar->mFG->SetWidth(static_cast<int>(std::ceil(hpBar->value() * width)) + 2);
  costBar->mFG->SetAlpha(0);
  ui::TweenAlpha::Begin(costBar->mFG->Object(), kBarTween, 1);
  // Waits exactly as long as the fade lasts, so the bar is placed and given its value once it is
  // fully visible.
  core::VTTickHelper::Waitfor(Bind(this, &CrossClanFightTroopItem::EndCostFade), kBarTween, this);
}

void CrossClanFightTroopItem::EndCostFade() {
  const Troop& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table) return;
  if (table->Exist(PointHpBar) && table->Exist(CostBar)) {
    auto hpBar = table->GetEngineElement<ui::UIProgressBar>(PointHpBar);
    auto costBar = table->GetEngineElement<ui::UIProgressBar>(CostBar);
    if (hpBar && costBar && hpBar->thumb) {
      engine::Transform& cost = costBar->Object().GetTransform();
      // The world position is copied first, as the two bars may have different parents; the shift
      // of 2 and the depth of 0 are then applied in the cost bar's local space.
      cost.SetPosition(hpBar->thumb->Position());
      glm::dvec3 local = cost.LocalPosition();
      cost.SetLocalPosition({local.x + 2, local.y, 0});
    }
  }
  // The cost is a share of the remaining HP, not of the maximum, because RefreshItem made this
  // fill as wide as the HP fill. With 600 of 1000 HP and a cost of 150 the value is 0.25, which
  // covers 0.15 of the whole bar. It must be read before the cost is cleared below.
  VTRefDataExtension::SetSliderValue(*table, CostBar, Share(troop->ConsumeFood(), troop->Hp()));
  // The next point menu asks for the cost of every troop again; the cell keeps the cost it shows.
  troop->SetConsumeFood(0);
}

// In ascending order, own troops come first, then empty cells, the separator and the other
// players' troops. For position 3 an own troop gets -2147483645 and another player's 10003, with 0
// for an empty cell and 1000 for the separator between them. The additions are done unsigned,
// where wrapping is defined.
int32_t CrossClanFightTroopItem::GetAttackSortValue() const {
  if (HasFormation()) {
    const Troop& troop = VTThriftData();
    // Own troops first: the offset wraps, as every integer here does.
    return CrossClanFightCtrl::IsOwn(*troop)
               ? static_cast<int32_t>(static_cast<uint32_t>(troop->Position()) + 0x80000000u)
               : static_cast<int32_t>(static_cast<uint32_t>(troop->Position()) + kOtherSortOffset);
  }
  return Style == Style::Separator ? kSeparatorSortValue : 0;
}

int32_t CrossClanFightTroopItem::GetDefendSortValue() const {
  // A cell without a formation gets the largest value and so falls behind every real position in
  // ascending order.
  return HasFormation() ? VTThriftData()->Position() : INT32_MAX;
}

void CrossClanFightTroopItem::EnableCollider(bool enable) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TouchArea)) {
    VTRefDataExtension::SetBoxColliderEnable(*table, TouchArea, enable);
  }
}

void CrossClanFightTroopItem::ClientUpdate() {
  const Troop& troop = VTThriftData();
  // A troop without a route is left as it is, state and text included.
  if (!troop || !troop->MoveWayIdList() || troop->MoveWayIdList().Empty()) return;
  // Written into the record itself, so a second tap is refused by the state check in
  // OnPointFunction.
  troop->SetState(TroopMarching);
  troop->SetStatus(clan_fight::ConstText(kMarchingText));
  if (Ref<core::IVTRefData> table = RefData()) {
    // The colour tags go into the label alone; the record keeps the plain text.
    VTRefDataExtension::SetText(*table, StatusLabel, "[FF0000]" + troop->Status().Str() + "[-]");
  }
}

bool CrossClanFightTroopItem::IsSelectCurrentPointId() const {
  const Troop& troop = VTThriftData();
  // With no point selected the optional is empty and the answer is false, which keeps that case
  // apart from a selected point id of 0.
  return CurrentSelectPointId && troop && *CurrentSelectPointId == troop->Point_id();
}

void CrossClanFightTroopItem::NotClick() {
  clan_fight::FloatingHint(
      clan_fight::ConstText(IsSelectCurrentPointId() ? kAlreadyHereText : kNotHereText),
      kHintPlace);
}

void CrossClanFightTroopItem::OnPointFunction() {
  // 1 is the one code the other overload acts on.
  OnPointFunction(1);
}

void CrossClanFightTroopItem::OnPointFunction(int code) {
  const Troop& troop = VTThriftData();
  if (code != 1 || !troop) return;
  // The cell decides by the cost it shows: the record's cost is cleared once the cost bar has
  // been drawn, so that the next menu asks again, and must not let a troop go that cannot.
  const int32_t cost = std::max(drawnCost_, troop->ConsumeFood());
  if (troop->Hp() <= cost) return;
  if (troop->State() == TroopMarching || troop->State() == TroopNotSendable) return;
  // A true answer from the owner ends the tap here, before anything in the record has changed.
  if (OnCheckPoint && OnCheckPoint(troop)) return;
  // Marked before OnStart, so the owner receives the record already in its marching state,
  // provided it has a route.
  ClientUpdate();
  if (OnStart) OnStart(troop);
}

void CrossClanFightTroopItem::ShowTipData(const Ptr<messages::LuoyangTroopsAction>& action) {
  Ref<core::IVTRefData> table = RefData();
  if (!action || !table) return;
  int group = 0;
  std::string prefix;
  int32_t value = 0;
  if (action->ActionType() == HpAction) {
    // A change of 0 is shown with the loss tip.
    group = action->AddHp() < 1 ? HpLossTip : HpGainTip;
    prefix = clan_fight::ConstText(kHpPrefix);
    value = action->AddHp();
  } else if (action->ActionType() == OccupyAction) {
    group = OccupyTip;
    prefix = clan_fight::ConstText(kOccupyPrefix);
    value = action->AddOccupyValue();
  } else {
    return;
  }
  if (!table->Exist(group)) return;
  if (auto object = table->GetEngineElementSceneObject(group)) {
    if (auto label = object->GetComponentInChildren<ui::UILabel>()) {
      // The sign is written separately and the number without one, so a change of -35 reads as the
      // prefix followed by -35.
      label->SetText(Format("{0}{1}{2}", prefix, value > 0 ? "+" : "-", std::abs(value)));
    }
  }
  VTRefDataExtension::StartAnimation(*table, group, false, true);
}

void CrossClanFightTroopItem::ShowGoBasePointButton(bool isShow) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ReturnButton)) return;
  // A visible button is closed whatever isShow says, so calling this twice with true opens the
  // button and then closes it.
  if (!VTRefDataBaseExtension::GetVisible(*table, ReturnButton, true)) {
    VTRefDataBaseExtension::SetVisible(*table, ReturnButton, isShow);
    return;
  }
  // Hidden a moment later, so that a tap on the button itself is still taken.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this] {
                                     // The table is fetched again because it may be gone by the
                                     // time the delay has passed.
                                     if (Ref<core::IVTRefData> t = RefData()) {
                                       VTRefDataBaseExtension::SetVisible(*t, ReturnButton, false);
                                     }
                                   }),
                              kReturnButtonHideDelay, this);
}

void CrossClanFightTroopItem::DeathProcess() {
  // The object is switched off, not destroyed, so ShowPoto can bring the same cell back.
  Object().SetActive(false);
}

void CrossClanFightTroopItem::ShowPoto() {
  Object().SetActive(true);
}

void CrossClanFightTroopItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ToggleKey:
      if (!HasFormation()) return;
      // OnToggle hears the record first, then OnSelection the cell itself.
      if (OnToggle) OnToggle(VTThriftData());
      if (OnSelection) OnSelection(Ref<CrossClanFightTroopItem>(this));
      return;
    case EmbattleKey:
      // IsDataNull also guarantees that there is a record, so its id can be read here.
      if (IsDataNull()) CrossClanFightCtrl::Instance()->OpenEmbattle(VTThriftData()->TroopsId());
      return;
    case UntoggleKey:
      if (HasFormation() && OnToggleUnactive) OnToggleUnactive(VTThriftData());
      return;
    case GoBaseKey: return AskGoBase();
    default: break;
  }
}

// Only asks the question; the request is sent by GoBase once the player has agreed.
void CrossClanFightTroopItem::AskGoBase() {
  if (!VTThriftData()) return;
  auto question = MakePtr<messages::ConfirmmationResponse>();
  question->SetContent(clan_fight::ConstText(kGoBaseQuestion));
  question->SetIschecked(false);
  question->SetIsNoCancel(false);
  resources::DialogMgr::Instance()->OpenConfirmmationDialog(
      question, Bind(this, &CrossClanFightTroopItem::GoBase));
}

void CrossClanFightTroopItem::GoBase(bool yes) {
  // The record is read when the answer arrives, not when the question was asked, so the request
  // names the troop the cell holds at that moment.
  const Troop& troop = VTThriftData();
  if (!yes || !troop) return;
  SendLuoyang(BackToBaseReq, troop->Point_id(), troop->TroopsId());
  // The owner is told as soon as the request has been handed over, without waiting for a reply.
  if (OnGoBasePoint) OnGoBasePoint(troop);
}

void CrossClanFightTroopItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightTroopItem>(
      [](engine::ComponentDescriber<CrossClanFightTroopItem>& d) {
        // The cast picks the overload without arguments, as the name alone would be ambiguous.
        d.Method("OnPointFunction", static_cast<void (CrossClanFightTroopItem::*)()>(
                                        &CrossClanFightTroopItem::OnPointFunction));
        d.Method("NotClick", &CrossClanFightTroopItem::NotClick);
        d.Method("OnChoice", &CrossClanFightTroopItem::OnChoice);
      });
}

}  // namespace vt::cross_server
