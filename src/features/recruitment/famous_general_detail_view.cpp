/*
 * Shows the stages of one famous general and starts fights or sweeps on the chosen one. _OnInit
 * fills the stage items from the record and picks a first stage, and a later tap on an item
 * reaches the same UpdateGeneral through its Parent. UpdateGeneral stores the choice in current
 * and redraws the limits, food, drops, button and marker from it. The action button then reads
 * current and leads to the formation editor, the sweep dialog or a direct challenge. SetVisible
 * opens and closes the view, telling the owning list when each move has ended.
 */
#include "features/recruitment/famous_general_detail_view.h"

#include <algorithm>
#include <cstddef>

#include "app/config/const_dict.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/recruitment/famous_general_item.h"
#include "features/recruitment/famous_general_view.h"
#include "features/recruitment/recruitment.h"
#include "protocol/combat/formation.h"
#include "protocol/dungeon/dungeon_general.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::recruitment {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChildFamousGeneral;
using ui::VTRefDataExtension;
using Stage = Ptr<ChildFamousGeneral>;

using ui::components::Visible;

// Plays the element's timeline and calls `onFinish` at its end, or at once without one.
void Play(core::IVTRefData& table, int id, Callback<void()> onFinish) {
  if (!table.Exist(id)) {
    // The callback must run even without a timeline, because SetVisible leaves its closing work,
    // such as hiding the object, to it.
    if (onFinish) onFinish();
    return;
  }
  VTRefDataExtension::StartAnimation(table, id, false, true, std::move(onFinish));
}

}  // namespace

void FamousGeneralDetailView::_OnInit() {
  const Ptr<messages::FamousGeneral>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const List<Stage>& stages = record->ChildFamousGeneralList();
  if (table->Exist(StageList)) {
    Ref<FamousGeneralDetailView> self(this);
    VTRefDataExtension::UpdateListRef<FamousGeneralIEnemytem, Stage>(
        *table, StageList, StageTemplate, copies_, stages,
        [self](FamousGeneralIEnemytem& item, const Stage& stage) {
          // The link back is set before the data; the item's choose key calls UpdateGeneral
          // through it.
          item.Parent = self;
          item.SetVTThriftData(stage);
        });
    // The pool of copies can be longer than the list of stages, so items takes just the leading
    // part. Five copies and three stages give three items, and a null list gives none. Without
    // this cut the search below could land on a leftover copy of an earlier record.
    const auto shown = static_cast<std::ptrdiff_t>(
        std::min(stages ? static_cast<size_t>(stages.Count()) : 0, copies_.size()));
    items.assign(copies_.begin(), copies_.begin() + shown);
    VTRefDataExtension::Reposition(*table, StageList, true, true);
  }
  if (table->Exist(TitleLabel)) {
    VTRefDataExtension::SetTextFormat(*table, TitleLabel,
                                      app::ConstDict::Instance()->Get(kTitleText),
                                      record->General_name().Str());
  }
  // The walk goes from the back, so without a goto target the furthest stage that can be fought is
  // chosen: for won, won, open, locked it is the third. A non-zero gotoFunctionId picks the stage
  // with that id instead, locked or not, and if none matches no stage is chosen here.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!*it || !(*it)->VTThriftData()) continue;
    const bool chosen = gotoFunctionId != 0 ? (*it)->VTThriftData()->General_id() == gotoFunctionId
                                            : (*it)->IsCanFight();
    if (chosen) return UpdateGeneral(*it);
  }
}

void FamousGeneralDetailView::SetVisible(bool visible, Callback<void()> onFinish) {
  Ref<core::IVTRefData> table = RefData();
  Ref<FamousGeneralDetailView> self(this);
  if (visible) {
    // The object is activated before its opening timeline is started.
    Object().SetActive(true);
    // Runs once the opening move is over: first the caller's callback, then the notice to the list
    // that owns the general's item. The check on self covers a view that is gone by then.
    auto opened = Unbound<void()>([self, onFinish] {
      if (!self) return;
      if (onFinish) onFinish();
      Ref<FamousGeneralItem> item = self->Parent;
      if (item && item->Parent) item->Parent->OpenMoveEndProcess();
    });
    if (!table) return opened();
    return Play(*table, OpenAnimation, opened);
  }
  // Closing work waits for the end of the timeline, so the view stays visible while it moves out.
  // The item gets its button back and drops its link to this view before the object is hidden. The
  // item is held in a local, so the last notice does not read the view again after the caller's
  // callback has run.
  auto closed = Unbound<void()>([self, onFinish] {
    if (!self) return;
    Ref<FamousGeneralItem> item = self->Parent;
    if (item) {
      item->SetButtonVisible(true);
      item->detailView = nullptr;
    }
    self->Object().SetActive(false);
    if (onFinish) onFinish();
    if (item && item->Parent) item->Parent->CloseMoveEndProcess();
  });
  if (!table) return closed();
  Play(*table, CloseAnimation, closed);
}

void FamousGeneralDetailView::UpdateGeneral(Ref<FamousGeneralIEnemytem> item) {
  Ref<core::IVTRefData> table = RefData();
  // An item without data leaves the earlier choice, and all that is drawn for it, in place.
  if (!item || !item->VTThriftData() || !table) return;
  current = item;
  const ChildFamousGeneral& stage = *item->VTThriftData();
  if (table->Exist(SoldiersLabel)) {
    VTRefDataExtension::SetText(*table, SoldiersLabel, stage.Not_soldiers_type().Str());
  }
  if (table->Exist(ClanLabel)) {
    VTRefDataExtension::SetText(*table, ClanLabel, stage.Not_clan().Str());
  }
  // The food cost belongs to sweeping, so it is shown from full stars on. Below that the button
  // leads to a fight through the formation editor and the label is hidden.
  if (stage.Star_nun() >= kFullStars) {
    Visible(*table, FoodLabel, true);
    if (table->Exist(FoodLabel)) {
      VTRefDataExtension::SetText(*table, FoodLabel,
                                  app::Utils::GetValString(stage.Need_food(), kPlainFoodLimit));
    }
  } else {
    Visible(*table, FoodLabel, false);
  }
  if (stage.DropResource()) ShowDrops(item->VTThriftData());
  const auto normal = static_cast<int>(ui::VTUITriggerState::Normal);
  // A won stage offers a sweep at full stars and another challenge below them. An open stage and a
  // locked one share the first-challenge wording, but the locked one shows the button disabled. A
  // state outside these three leaves the button as it was.
  switch (stage.State()) {
    case WonStage:
      setButtonState(stage.Star_nun() >= kFullStars ? FamousGeneralItem::SweepButton
                                                    : FamousGeneralItem::ChallengeAgain,
                     normal);
      break;
    case OpenStage: setButtonState(FamousGeneralItem::FirstChallenge, normal); break;
    case LockedStage:
      setButtonState(FamousGeneralItem::FirstChallenge,
                     static_cast<int>(ui::VTUITriggerState::ShowButDisable));
      break;
    default: break;
  }
  if (table->Exist(SelectionMarker)) {
    if (engine::Transform* marker = table->GetEngineElementTransform(SelectionMarker);
        marker && marker->Parent()) {
      // The item and the marker may sit under different parents, so the item's world position is
      // turned into the space of the marker's parent. Just x is taken over, which slides the
      // marker along the row at its own height and depth. With an unscaled, unrotated parent at x
      // 100, an item at x 300 puts the marker at local x 200.
      glm::dvec3 place = marker->Parent()->InverseTransformPoint(item->GetTransform().Position());
      glm::dvec3 local = marker->LocalPosition();
      local.x = place.x;
      marker->SetLocalPosition(local);
    }
  }
}

void FamousGeneralDetailView::ShowDrops(const Stage& stage) {
  // Once the cells are loaded they are refilled in place. Before that, the first call starts the
  // load and calls made meanwhile return at the flag. If stage A starts the load and B is chosen
  // before it ends, the callback reads current and builds B's drops.
  if (drops_) return drops_->Build(stage->DropResource());
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(DropMount) || dropsLoading_) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(DropMount)), dropsLoading_,
      [self = Ref<FamousGeneralDetailView>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
        if (!self) return;
        // Reset before the check on the cells, so a failed load can be tried again at the next
        // choice.
        self->dropsLoading_ = false;
        if (!cells) return;
        self->drops_ = cells;
        // The alignment, pivot and scale are set ahead of the first Build.
        cells->StyleCellAlignment(ui::Pivot::Center);
        cells->StylePivot(ui::Pivot::Center);
        cells->StyleItemScale(kDropScale);
        // The stage chosen by the time the list arrives.
        if (self->current && self->current->VTThriftData()) {
          cells->Build(self->current->VTThriftData()->DropResource());
        }
      });
}

void FamousGeneralDetailView::setButtonState(int state, int triggerState) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ActionButton)) return;
  Ptr<app::ConstDict> texts = app::ConstDict::Instance();
  // The same state number looks up both the button's text and its sprite, so a new button state
  // needs an entry in both tables. A state missing from the sprite table falls back to 0.
  VTRefDataExtension::SetEventTrigger(
      *table, ActionButton, static_cast<ui::VTUITriggerState>(triggerState),
      texts->GetStringDictValue(FamousGeneralItem::kButtonTexts, state).Str(),
      texts->GetI32DictValue(FamousGeneralItem::kButtonSprites, state, 0));
}

void FamousGeneralDetailView::OnFunction() {
  if (!current || !current->VTThriftData()) return;
  // Holding the stage itself, not the view's current, ties the callbacks below to the stage that
  // was chosen at the tap, even if another is chosen before they run.
  Stage stage = current->VTThriftData();
  // The state is tested here as well, so a locked stage starts nothing whatever the button looks
  // like.
  if (stage->State() != OpenStage && stage->State() != WonStage) return;
  // Below full stars the stage has to be fought, so the formation editor opens with the stage's
  // own restrictions. The challenge is sent from the editor's onSend and not from here. At full
  // stars, three remaining times open the sweep dialog and zero send a challenge directly.
  if (stage->Star_nun() < kFullStars) {
    army::FormationEditorSettings settings;
    settings.embattleType = static_cast<int32_t>(messages::EmbattleType::FamousGeneralFight);
    settings.conditionJson = stage->Prohibit_json().Str();
    settings.onSend = Unbound<void()>([stage] { FamousGeneralView::SendChallenge(*stage); });
    return army::OpenFormationEditor(std::move(settings));
  }
  // No sweeps left: the server decides what a further challenge brings.
  if (times < 1) return FamousGeneralView::SendChallenge(*stage);
  OpenSweep(stage);
}

void FamousGeneralDetailView::OpenSweep(const Stage& stage) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The dialog takes its data as a clear response, so one is put together locally from the stage
  // and the dungeon id; nothing is sent to the server at this point.
  auto record = MakePtr<messages::VTQ_DungeonGeneralClearResponse>();
  record->SetDungeon_general_id(stage->General_id());
  record->SetDungeon_id(dungeonId);
  record->SetDungeon_map_id(stage->Parent_general_id());
  record->SetFood(stage->Need_food());
  record->SetOutputList(stage->DropResource());
  // Copied now, so the dialog's limit is the number of times left at the tap, and the callback
  // needs no reference to this view.
  const int32_t maximum = times;
  screens->LoadAsync(
      app::SceneIds::kSweepCount,
      Unbound<void(Ref<ui::IVTSceneViewer>)>(
          [record, maximum, stage](Ref<ui::IVTSceneViewer> view) {
            Ref<engine::SceneObject> object = view ? view->GetSceneObject() : nullptr;
            if (!object) return;
            // The loaded screen is known just as a general viewer, so its components are searched
            // for the one that implements the sweep dialog's interface. The first match is set up
            // and ends the search; a failed load or a screen without such a component does
            // nothing.
            for (const Ref<engine::Component>& part : object->GetComponents<engine::Component>()) {
              auto* dialog = dynamic_cast<ISweepCountDialog*>(part.Get());
              if (!dialog) continue;
              dialog->SetMaxCount(maximum);
              dialog->SetRecord(record);
              // The request goes out when the dialog calls back with the count. It captures the
              // stage alone and so does not depend on the detail view still being open.
              dialog->SetSendCallback(Unbound<void(int32_t)>(
                  [stage](int32_t count) { FamousGeneralView::SendSweep(*stage, count); }));
              return;
            }
          }));
}

// The key is ignored because the view has a single action, so whichever key arrives triggers it.
void FamousGeneralDetailView::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

void FamousGeneralDetailView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FamousGeneralDetailView>();
}

// A stage. --------------------------------------------------------------------------------------

void FamousGeneralIEnemytem::_OnInit() {
  const Stage& stage = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!stage || !table) return;
  if (table->Exist(NameLabel)) {
    VTRefDataExtension::SetText(*table, NameLabel, stage->General_name().Str());
  }
  if (table->Exist(IconSprite)) {
    VTRefDataExtension::SetSpriteName(*table, IconSprite, stage->Icon());
    VTRefDataExtension::SetSpriteGray(*table, IconSprite,
                                      stage->State() == FamousGeneralDetailView::LockedStage);
  }
  if (const auto& box = stage->AwardBox()) {
    // The box disappears once its state reaches Claimed. Its animation runs just while the award
    // can be claimed and is stopped in other states, which also quiets an item that played it for
    // earlier data.
    Visible(*table, BoxPart, box->State() < FamousGeneralAwardBoxItem::Claimed);
    if (table->Exist(BoxSprite)) {
      VTRefDataExtension::SetSpriteName(*table, BoxSprite, box->Award_icon());
    }
    if (table->Exist(BoxAnimation)) {
      if (box->State() == FamousGeneralAwardBoxItem::Claimable) {
        VTRefDataExtension::StartAnimation(*table, BoxAnimation);
      } else {
        VTRefDataExtension::StopAnimation(*table, BoxAnimation, true);
      }
    }
  }
  // Both marks are set in each of the three known states, because an item can be filled again with
  // another stage and would otherwise keep the marks of the last one.
  switch (stage->State()) {
    case FamousGeneralDetailView::WonStage:
      Visible(*table, TargetMark, false);
      Visible(*table, WonMark, true);
      break;
    case FamousGeneralDetailView::OpenStage:
      Visible(*table, TargetMark, true);
      if (table->Exist(TargetMark)) VTRefDataExtension::StartAnimation(*table, TargetMark);
      Visible(*table, WonMark, false);
      break;
    case FamousGeneralDetailView::LockedStage:
      Visible(*table, TargetMark, false);
      Visible(*table, WonMark, false);
      break;
    default: break;
  }
  // Won stages count as well as open ones, since a won stage can be fought again or swept. The
  // detail view's search for its first choice asks for this.
  isCanFight = stage->State() != FamousGeneralDetailView::LockedStage;
  Ptr<app::ConstDict> texts = app::ConstDict::Instance();
  // The star elements have consecutive ids, so the offset from FirstStar is the star's index. With
  // two stars earned, offsets 0 and 1 get the earned sprite and offset 2 the missing one. An
  // absent element is skipped without shifting the others.
  for (int id = FirstStar; id <= LastStar; ++id) {
    if (!table->Exist(id)) continue;
    const bool earned = id - FirstStar < stage->Star_nun();
    VTRefDataExtension::SetSpriteName(
        *table, id, texts->GetI32ListValue(kStarSprites, earned ? kEarnedStar : kMissingStar, 0));
  }
}

void FamousGeneralIEnemytem::OnFunction(int keyEvent) {
  const Stage& stage = VTThriftData();
  if (!stage) return;
  switch (keyEvent) {
    case ChooseKey:
      // A locked stage can be chosen too: its details are shown, with the action button disabled.
      if (Parent) Parent->UpdateGeneral(Ref<FamousGeneralIEnemytem>(this));
      return;
    case BoxKey: {
      const auto& box = stage->AwardBox();
      if (!box) return;
      // A locked box opens a preview of its contents. Other states send a claim, which names the
      // stage, its parent general and the award.
      if (box->State() == FamousGeneralAwardBoxItem::Locked) {
        return ui::AwardReview::Review({box->ResourceList(), box->Award_name().Str()});
      }
      return FamousGeneralView::SendClaim(stage->General_id(), stage->Parent_general_id(),
                                          box->Award_id());
    }
    default: break;
  }
}

void FamousGeneralIEnemytem::_OnFunction(int keyEvent) {
  OnFunction(keyEvent);
}

void FamousGeneralIEnemytem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FamousGeneralIEnemytem>();
}

}  // namespace vt::recruitment
