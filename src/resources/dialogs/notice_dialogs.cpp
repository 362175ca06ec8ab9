/*
 * Fills the small notice tips and ties the end of each to an animation. On init a view reads its
 * record or arguments, writes the elements its table has, and starts its animation, at once for a
 * plain text or when the picture has arrived. Where something follows the animation, the end
 * callback carries it: the text tip closes, the function tip closes and then navigates, the flying
 * icon refreshes its cell and closes its container. If that animation is missing the same step
 * runs directly, so a tip does not wait for an end that cannot come.
 */
#include "resources/dialogs/notice_dialogs.h"

#include "app/events/game_event_manager.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/session/player_attribute.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kPicturePriority = 50;

// A timeline that can play to its end: present and with steps.
bool Playable(core::IVTRefData& table, int id) {
  // Existence is asked before the element is fetched. A group without tweens counts as not
  // playable, since nothing in it could finish and call back.
  if (!table.Exist(id)) return false;
  Ref<ui::nTweenGroup> group = table.GetEngineElement<ui::nTweenGroup>(id);
  return group && !group->tweens.empty();
}

void Play(core::IVTRefData& table, int id, Callback<void()> onEnd = nullptr) {
  VTRefDataExtension::StartAnimation(table, id, true, true, std::move(onEnd));
}

// Plays the tip's animation `id` when its picture has arrived, if the tip is still there.
Callback<void()> PlayOnceLoaded(AbstractDialogView& view, int id) {
  // The picture arrives later, so the table is looked up from the view at that moment and not
  // captured now.
  Ref<AbstractDialogView> self(&view);
  return Bind(&view, [self, id] {
    Ref<core::IVTRefData> table = self ? self->RefData() : nullptr;
    if (table && Playable(*table, id)) Play(*table, id);
  });
}

}  // namespace

void AnimationTip::_OnInit() {
  PlayAnimOn();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const Ptr<VTDialogItem>& item = Data();
  if (item && !item->extra.empty() && table->Exist(TextLabel)) {
    // The pointer form of any_cast gives null on another type, so an entry that is not exactly a
    // std::string leaves the label as it is.
    if (const auto* text = std::any_cast<std::string>(&item->extra[0])) {
      VTRefDataExtension::SetText(*table, TextLabel, *text);
    }
  }
  // A tip whose animation cannot end would hold the dialog queue: it closes at once.
  if (!Playable(*table, ShowAnimation)) return OnClose();
  Play(*table, ShowAnimation, Bind(this, [this] { OnClose(); }));
}

void AnimationTip::OnClose() {
  // Both ways out of _OnInit, the ended animation and the missing one, pass through this override,
  // so listeners get the event in either case, before the base class closes the view.
  app::GameEventManager::Instance()->Dispatch(kClosedEvent, nullptr);
  AbstractDialogView::OnClose();
}

void FeatureNoticeView::_OnInit() {
  PlayAnimOn();
  auto row = Record<data::FeatureNoticeItem>();
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  if (table->Exist(TitleLabel)) VTRefDataExtension::SetText(*table, TitleLabel, row->Title().Str());
  if (table->Exist(ConditionLabel)) {
    VTRefDataExtension::SetText(*table, ConditionLabel, row->Condition().Str());
  }
  if (table->Exist(DescriptionLabel)) {
    VTRefDataExtension::SetText(*table, DescriptionLabel, row->Description().Str());
  }
  if (!table->Exist(Picture)) return;
  VTRefDataExtension::SetTexture(*table, Picture, row->Icon(), row->ResType(),
                                 PlayOnceLoaded(*this, ShowAnimation), kPicturePriority);
}

void NewFuncTipView::_OnInit() {
  PlayAnimOn();
  auto hint = Record<messages::PlayerUpgradeHintListResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (!hint || !table) return;
  if (table->Exist(TextLabel)) VTRefDataExtension::SetText(*table, TextLabel, hint->Desc().Str());
  if (!table->Exist(Picture)) return;
  VTRefDataExtension::SetTexture(*table, Picture, hint->Icon(), VTRefDataExtension::kTextureUIImage,
                                 PlayOnceLoaded(*this, ShowAnimation), kPicturePriority);
}

void NewFuncTipView::_OnFunction(int keyEvent) {
  if (keyEvent == GoKey) OnFunction();
}

void NewFuncTipView::OnFunction() {
  // A second tap while the tip plays out would go to the function twice.
  if (leaving) return;
  // Never set back: one instance goes to its function at most once.
  leaving = true;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Playable(*table, LeaveAnimation)) return Leave();
  Play(*table, LeaveAnimation, Bind(this, &NewFuncTipView::Leave));
}

void NewFuncTipView::Leave() {
  // Taken before OnClose, so the target id is still held once the view has closed. An empty id
  // only closes the tip.
  auto hint = Record<messages::PlayerUpgradeHintListResponse>();
  OnClose();
  if (!hint || hint->Ui_id().Str().empty()) return;
  if (Ptr<ui::IScreenManager> screens = core::VTServices::Find<ui::IScreenManager>()) {
    screens->Goto(hint->Ui_id().Str(), nullptr);
  }
}

IStarAbilityItem* IconFlyPosTip::Ability() const {
  return cell ? dynamic_cast<IStarAbilityItem*>(cell.Get()) : nullptr;
}

void IconFlyPosTip::Init(const std::vector<std::any>& datas) {
  if (datas.empty()) return;
  const auto* given = std::any_cast<Ref<engine::Component>>(&datas[0]);
  // The cell is checked before it is stored, so `ability` below cannot be null; with bad arguments
  // nothing is hidden or started.
  if (!given || !*given || !dynamic_cast<IStarAbilityItem*>(given->Get())) return;
  cell = *given;
  IStarAbilityItem* ability = Ability();
  if (Ref<AbstractDialogView> container = Object().GetComponentInParent<AbstractDialogView>()) {
    if (Ref<core::IVTRefData> frame = container->RefData();
        frame && frame->Exist(kContainerFrame)) {
      // Not shown again here: the container closes when the icon lands.
      core::VTRefDataBaseExtension::SetVisible(*frame, kContainerFrame, false);
    }
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, ability->SkillName());
  Ref<engine::SceneObject> icon =
      table->Exist(FlyingIcon) ? table->GetEngineElementSceneObject(FlyingIcon) : nullptr;
  // Without an icon, or without a tween below, the flight counts as landed at once, so the cell
  // still refreshes and the container still closes.
  if (!icon) return Landed();
  VTRefDataExtension::SetTexture(*table, FlyingIcon, ability->SkillIcon(),
                                 VTRefDataExtension::kTextureUIImage, nullptr, kPicturePriority);
  Ref<ui::TweenPosition> fly =
      ui::TweenPosition::Begin(*icon, kFlySeconds, glm::vec3(ability->WorldPosition()), true);
  if (!fly) return Landed();
  fly->SetOnFinished(Bind(this, &IconFlyPosTip::Landed));
}

void IconFlyPosTip::Landed() {
  if (IStarAbilityItem* ability = Ability()) ability->Refresh();
  if (Ref<AbstractDialogView> container = Object().GetComponentInParent<AbstractDialogView>()) {
    container->OnClose();
  }
}

}  // namespace vt::resources
