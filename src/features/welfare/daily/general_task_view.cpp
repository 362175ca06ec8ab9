/*
 * Shows one set of general targets sent by the server: its lines, its rewards, its claim button
 * and the player's leading generals. `HandleGotoExtraEvent` asks for a set, and `_OnInit` redraws
 * the parts when an answer is bound, or closes the screen if the answer says so. Reward cells and
 * general icons arrive through callbacks, possibly after a later answer, so the reward callback
 * reads the current answer and the icon callback compares a running number. Touching a general
 * runs the answer's command with that general's id filled in.
 */
#include "features/welfare/daily/general_task_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralTarget;
using messages::VTQ_GeneralTargetResponse;
using ui::VTRefDataExtension;
using ui::components::ConstFormat;
constexpr int kCellAlignment = 4;

}  // namespace

// The target is stored before the checks, so `Response` matches the last call even when it was
// null and nothing could be drawn.
void GeneralTaskItem::Init(const Ptr<VTQ_GeneralTarget>& target) {
  Response = target;
  Ref<core::IVTRefData> table = RefData();
  if (!target || !table) return;
  // Just state 1 takes the finished formats. A line in state 2 goes back to the plain format and
  // is told apart by its done mark.
  const bool finished = target->State() == Finished;
  VTRefDataExtension::SetText(
      *table, DescLabel,
      ConstFormat(finished ? kFinishedDescFormat : kPlainFormat, target->QuestDesc().Str()));
  VTRefDataExtension::SetText(
      *table, ProgressLabel,
      ConstFormat(finished ? kFinishedProgressFormat : kPlainFormat, target->ProgressDesc().Str()));
  VTRefDataBaseExtension::SetVisible(*table, DoneMark, target->State() == Done);
}

// Takes the command by value and edits that copy, so the text in the answer keeps its placeholders
// for the next touch.
std::string GeneralTaskView::GeneralCommand(std::string command, int32_t generalId) {
  const std::string id = std::to_string(generalId);
  // The search resumes behind the inserted id, so nothing is scanned twice. With id 7, "a:{0}:{0}"
  // becomes "a:7:{0}" and the search goes on from position 3, giving "a:7:7". A command without a
  // placeholder comes back unchanged.
  for (size_t at = command.find("{0}"); at != std::string::npos;
       at = command.find("{0}", at + id.size())) {
    command.replace(at, 3, id);
  }
  return command;
}

// Only sends the question; nothing is drawn until an answer is bound and `_OnInit` runs.
void GeneralTaskView::HandleGotoExtraEvent(int extraId) {
  net::RequestFactory::SendVTQ_GeneralTargetRequest(AskSet, extraId);
}

void GeneralTaskView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_GeneralTargetResponse>& reply = VTThriftData();
  // The element table is checked here once for the helpers below, which use it without a test of
  // their own.
  if (!reply || !RefData()) return;
  // An answer of this type carries an order to leave, so it is handled before any drawing. Other
  // types except `Fill` are ignored and leave the screen as it stands.
  if (reply->RespType() == Closing) return OnBack();
  if (reply->RespType() != Fill) return;
  ShowRewards(*reply);
  ShowClaim(*reply);
  ShowGenerals();
  // An answer without the target list keeps the lines already shown.
  if (reply->__isset.generalTargetList) {
    VTRefDataExtension::UpdateListPoolUnitRef<GeneralTaskItem, Ptr<VTQ_GeneralTarget>>(
        *this, LineParent, GeneralTaskItem::kComponentId, VTRefDataExtension::kUIComponentResType,
        items, reply->GeneralTargetList(),
        [](GeneralTaskItem& line, const Ptr<VTQ_GeneralTarget>& target) { line.Init(target); });
  }
}

// The reward control is loaded once. Later answers reuse it through `control` and just build the
// new list into it.
void GeneralTaskView::ShowRewards(const VTQ_GeneralTargetResponse& reply) {
  if (control) return control->Build(reply.AwardList());
  Ref<core::IVTRefData> table = RefData();
  // While a load is under way no second one starts, which would put two controls on the same
  // mount. The answer that finds it running is not lost, since the callback builds from the one
  // bound by then.
  if (loadingAwards_ || !table->Exist(RewardMount)) return;
  Ref<engine::Transform> mount(table->GetEngineElementTransform(RewardMount));
  ui::ViewUtils::LoadAwards(
      mount, loadingAwards_,
      [keeper = Ref<GeneralTaskView>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
        // The screen may have closed, or the load may have brought nothing. In either case there
        // is nothing to store or style.
        if (!keeper || !cells) return;
        keeper->control = cells;
        // Pivot and alignment are set before the first build, so the cells are laid out with them
        // from the start.
        cells->StylePivot(ui::Pivot::Center);
        cells->StyleCellAlignment(static_cast<ui::Pivot>(kCellAlignment));
        cells->ClickCallBack(Unbound<void(Ref<ui::ItemCellView>)>([](Ref<ui::ItemCellView> cell) {
          if (!cell) return;
          resources::DialogMgr::Instance()->SetItemData(
              cell->Response(), resources::ItemDescriptionTip::kComponent, "");
        }));
        // The answer shown now, which may be later than the one that asked.
        if (const auto& shown = keeper->VTThriftData()) {
          cells->Build(shown->AwardList());
        }
      });
}

void GeneralTaskView::ShowClaim(const VTQ_GeneralTargetResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  const int32_t state = reply.Award_state();
  // Only state 1 makes the button usable; in the other states it stays visible but disabled.
  VTRefDataExtension::SetEventTrigger(
      *table, ClaimButton,
      state == kClaimable ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  // States 0 and 1 pick the first and second text, and whatever else comes picks the third, so an
  // unexpected state cannot index past the array.
  const int text = state == 0 ? kClaimTexts[0] : state == 1 ? kClaimTexts[1] : kClaimTexts[2];
  VTRefDataExtension::SetButtonText(*table, ClaimButton, app::ConstDict::Instance()->Get(text));
}

void GeneralTaskView::ShowGenerals() {
  // A later answer shows its generals in place of the earlier ones.
  for (const Ref<ui::VTGeneralIconItem>& icon : icons_) {
    if (icon) Scene().DestroyImmediate(Ref<engine::SceneObject>(&icon->Object()));
  }
  icons_.clear();
  // Each showing gets its own number, which its callbacks carry along. If a second answer comes
  // while icons of the first are loading, the number goes from 1 to 2 and the icons carrying 1 are
  // thrown away on arrival.
  const int shown = ++generalsShown_;
  List<state::GeneralMgr::Record> generals = state::GeneralMgr::Instance()->GetGenerals();
  if (!generals) return;
  // The records are copied into a vector without the empty ones, so the comparison below never
  // meets a null and the manager's own list keeps its order.
  std::vector<state::GeneralMgr::Record> sorted;
  for (const auto& general : generals) {
    if (general) sorted.push_back(general);
  }
  // `GeneralMgr::Sort` gives a three-way result, while `std::sort` needs a strict "comes before".
  // Testing for below zero gives that: equal generals compare false both ways.
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return state::GeneralMgr::Sort(a, b) < 0; });
  const int slots =
      state::PlayerMgr::Instance()->GetAttributeI32(state::PlayerAttribute::max_embattle_count);
  // The lower bound of 1 also keeps a negative number out of the unsigned cast. Seven generals and
  // 5 slots give 5 icons, 0 slots give 1, and no generals give none.
  const size_t count = std::min(sorted.size(), static_cast<size_t>(std::max(slots, 1)));
  for (size_t i = 0; i < count; ++i) {
    VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::VTGeneralIconItem,
                                                   state::GeneralMgr::Record>(
        *this, GeneralTable, kIconCard, VTRefDataExtension::kUIComponentResType, sorted[i],
        [this, shown](ui::VTGeneralIconItem& icon, const state::GeneralMgr::Record& general) {
          if (shown != generalsShown_) {
            Scene().DestroyImmediate(Ref<engine::SceneObject>(&icon.Object()));
            return;
          }
          // Remembered so that the next showing can destroy it. The order here is that of arrival,
          // not necessarily that of `sorted`.
          icons_.push_back(Ref<ui::VTGeneralIconItem>(&icon));
          icon.Object().GetTransform().SetLocalScale({kIconScale, kIconScale, kIconScale});
          icon.SetClickEvent(Bind(this, &GeneralTaskView::OnGeneralTapped));
          icon.SetGeneral(general, false);
          // At this scale the card's name would shrink past reading; the portrait names the
          // general itself.
          if (Ref<core::IVTRefData> parts = icon.RefData()) {
            VTRefDataBaseExtension::SetVisible(*parts, ui::VTGeneralAbstractItem::NameLabel, false);
          }
          if (Ref<core::IVTRefData> table = RefData()) {
            // Laid out again after each arrival, as no single icon is known to be the last.
            VTRefDataExtension::Reposition(*table, GeneralTable);
          }
        });
  }
}

void GeneralTaskView::LoadEmptySite(int count) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // With no icons to wait for, no callback would run, so the layout is done at once.
  if (count <= 0) {
    VTRefDataExtension::Reposition(*table, GeneralTable);
    return;
  }
  // Shared by the callbacks of this call alone, so two calls that overlap count their own
  // arrivals.
  auto arrived = MakePtr<int>(0);
  for (int i = 0; i < count; ++i) {
    VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::VTGeneralIconItem, int>(
        *this, GeneralTable, kIconCard, VTRefDataExtension::kUIComponentResType, i,
        [this, arrived, count](ui::VTGeneralIconItem& icon, const int&) {
          // Kept apart from `icons_`, so `ShowGenerals` does not remove the empty places along
          // with the generals.
          emptySites_.push_back(Ref<ui::VTGeneralIconItem>(&icon));
          icon.Object().GetTransform().SetLocalScale({kIconScale, kIconScale, kIconScale});
          // An empty place answers a touch with nothing.
          icon.SetClickEvent(
              Unbound<void(Ref<ui::VTGeneralAbstractItem>)>([](Ref<ui::VTGeneralAbstractItem>) {}));
          // With a `count` of 3 the first two arrivals stop here and the third lays out the table.
          if (++*arrived != count) return;
          if (Ref<core::IVTRefData> parts = RefData()) {
            VTRefDataExtension::Reposition(*parts, GeneralTable);
          }
        });
  }
}

void GeneralTaskView::OnGeneralTapped(Ref<ui::VTGeneralAbstractItem> icon) {
  const Ptr<VTQ_GeneralTargetResponse>& reply = VTThriftData();
  // Both the command and the general's id are read at the moment of the touch, so either record
  // may be missing and is tested first.
  if (!icon || !reply || !icon->VTThriftData()) return;
  const std::string command =
      GeneralCommand(reply->GotoCmd().Str(), icon->VTThriftData()->General_id());
  if (auto screens = ui::Service<ui::IScreenManager>()) screens->Goto(command, nullptr);
}

// Sends the claim for the set in the bound answer. The button's state is not changed here;
// `ShowClaim` does that when the next answer comes.
void GeneralTaskView::OnFunction() {
  const Ptr<VTQ_GeneralTargetResponse>& reply = VTThriftData();
  if (reply)
    net::RequestFactory::SendVTQ_GeneralTargetRequest(ClaimSet, reply->Opration_notify_id());
}

void GeneralTaskView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ClaimKey: return OnFunction();
    default: break;
  }
}

void GeneralTaskView::Describe(engine::ComponentRegistry& registry) {
  // The line component is registered together with the screen whose list is made of it.
  registry.Register<GeneralTaskItem>();
  registry.Register<GeneralTaskView>(ui::DescribeScreen<GeneralTaskView>);
}

}  // namespace vt::welfare
