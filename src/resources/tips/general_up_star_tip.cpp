/*
 * Fills the comparison of a general before and after a star rise, then plays it in timed steps.
 * The two records come from the dialog data's extras, the old one at 0 and the new one at 1, and
 * stay in members because the later timer callbacks read them. Initialisation and the end of the
 * opening may come in either order, so both can start the rows, and the start goes ahead only once
 * both records are there. From then on one chain of timers lights the stars while three separate
 * timers add the attribute rows.
 */
#include "resources/tips/general_up_star_tip.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "protocol/general/star_record.h"
#include "resources/tips/player_prestige_tip.h"
#include "resources/tips/result_tip_cards.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::resources {
namespace {

using core::VTTickHelper;
using ui::VTRefDataExtension;

// Attack, defence and health (a general's troops): their ids in the attribute names, as the
// advance records' values are.
constexpr int32_t kAttributes[] = {9, 10, 4};

// The index is a position in kAttributes, so the cases must keep that array's order: 0 goes with
// id 9, 1 with id 10, and 2 falls to the default with id 4.
double ValueOf(const messages::VTQ_GeneralAdvanceInfoResponse& record, int index) {
  switch (index) {
    case 0: return record.PhysicsAttack();
    case 1: return record.PhysicsDefense();
    default: return record.AddHp();
  }
}

}  // namespace

void GeneralUpStarTip::_OnInit() {
  PlayAnimOn();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Data() || Data()->extra.size() < 2) return;
  oldResp = Data()->ExtraRecord<messages::VTQ_GeneralAdvanceInfoResponse>(0);
  newResp = Data()->ExtraRecord<messages::VTQ_GeneralAdvanceInfoResponse>(1);
  if (!oldResp || !newResp) return;
  if (table->Exist(OldFighting)) {
    VTRefDataExtension::SetText(*table, OldFighting, std::to_string(oldResp->Fighting_long()));
  }
  if (table->Exist(NewFighting)) {
    VTRefDataExtension::SetText(*table, NewFighting, std::to_string(newResp->Fighting_long()));
  }
  for (const auto& [holder, record] : {std::pair{OldCard, oldResp}, std::pair{NewCard, newResp}}) {
    if (!table->Exist(holder)) continue;
    const int32_t generalId = record->General_id();
    const int32_t stars = record->Advance_level();
    // The callback copies the id and the star count, so each card is drawn from its own holder's
    // record, whichever of the two arrives first.
    core::VTRefDataBaseExtension::InstantiatePoolUnit<engine::SceneObject>(
        *table, table->GetEngineElementTransform(holder), kCardPrefab,
        VTRefDataExtension::kUIComponentResType,
        Bind(this, [generalId, stars](Ref<engine::SceneObject> card) {
          ResultTipCards::ShowListCard(card, generalId, stars);
        }));
  }
  if (opened) StartAnimation();
}

void GeneralUpStarTip::_OnInitAfterAnim() {
  opened = true;
  StartAnimation();
}

// A missing parent or template is skipped, so a layout with fewer star places shows fewer stars
// and the timer chain still runs on.
void GeneralUpStarTip::CloneUnder(int parent, int templateId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(parent) || !table->Exist(templateId)) return;
  core::VTRefDataBaseExtension::Instantiate(*table, table->GetEngineElementTransform(parent),
                                            templateId);
}

void GeneralUpStarTip::StartAnimation() {
  if (!oldResp || !newResp || started) return;
  // Set before the wait, not inside the callback: a second call within the 0.05 s would otherwise
  // queue a second set of rows. Nothing here resets it, so one instance plays its rows once.
  started = true;
  // A row every 0.05 s: the stars, then attack, defence and health.
  VTTickHelper::Waitfor(
      Bind(this,
           [this] {
             Ref<core::IVTRefData> table = RefData();
             if (table && table->Exist(StarRow) && table->Exist(StarRowTemplate)) {
               if (auto row = core::VTRefDataBaseExtension::Instantiate<ui::VTRefData>(
                       *table, StarRow, StarRowTemplate)) {
                 const std::string title = app::ConstDict::Instance()->Get(kStarTitle);
                 for (int id : {1, 2}) {
                   if (row->Exist(id)) VTRefDataExtension::SetText(*row, id, title);
                 }
               }
             }
             star = 0;
             StarRowStep();
             for (int k = 0; k < 3; ++k) {
               // These waits count from this callback, so the rows come about 0.10, 0.15 and 0.20
               // s after StartAnimation.
               VTTickHelper::Waitfor(Bind(this, [this, k] { AttributeRow(k); }),
                                     kStepSeconds * static_cast<float>(k + 1), this);
             }
           }),
      kStepSeconds, this);
}

// Handles one star place, then schedules itself for the next. From level 2 to level 3, the first
// two calls fill 50 and 60, then 51 and 61, the third fills only 62, and the fourth finds star at
// 3 and fades in StarsDone. A new level of 0 goes straight to the fade. Both records are read
// unchecked, relying on the test in StartAnimation.
void GeneralUpStarTip::StarRowStep() {
  if (star >= newResp->Advance_level()) {
    Ref<core::IVTRefData> table = RefData();
    Ref<engine::SceneObject> done =
        table && table->Exist(StarsDone) ? table->GetEngineElementSceneObject(StarsDone) : nullptr;
    if (done) ui::TweenAlpha::Begin(*done, kFadeSeconds, 1);
    return;
  }
  if (star < oldResp->Advance_level()) {
    CloneUnder(OldStars + star, StarTemplate);
    ++oldShown;
  }
  CloneUnder(NewStars + star, StarTemplate);
  ++newShown;
  ++star;
  VTTickHelper::Waitfor(Bind(this, [this] { StarRowStep(); }), kStepSeconds, this);
}

// The index must be 0 to 2: it picks the entry of kAttributes and the holder 20 to 22, and 23 is
// already the star row.
void GeneralUpStarTip::AttributeRow(int index) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(AttributeRows + index) || !table->Exist(AttributeTemplate)) return;
  auto row = core::VTRefDataBaseExtension::Instantiate<ui::VTRefData>(*table, AttributeRows + index,
                                                                      AttributeTemplate);
  if (!row) return;
  auto constants = app::ConstDict::Instance();
  Ptr<IAttributeNames> names = core::VTServices::Find<IAttributeNames>();
  const int32_t attribute = kAttributes[index];
  // Without the name service the row shows the bare id, such as 9, before the suffix.
  const std::string name = (names ? names->AttributeName(attribute) : std::to_string(attribute)) +
                           constants->Get(kAttributeSuffix);
  // The casts cut the fraction before the comparison, so 120.9 falling to 120.2 compares 120 with
  // 120 and takes the rise text, as equal values do.
  const auto before = static_cast<int64_t>(ValueOf(*oldResp, index));
  const auto after = static_cast<int64_t>(ValueOf(*newResp, index));
  for (int id : {1, 4}) {
    if (row->Exist(id)) VTRefDataExtension::SetText(*row, id, name);
  }
  if (row->Exist(2)) VTRefDataExtension::SetText(*row, 2, std::to_string(before));
  if (row->Exist(3)) {
    VTRefDataExtension::SetText(
        *row, 3, Format(constants->Get(after >= before ? kRiseText : kFallText), after));
  }
}

void GeneralUpStarTip::OnClose() {
  AbstractDialogView::OnClose();
  app::GameEventManager::Instance()->Dispatch(kClosedEvent);
}

}  // namespace vt::resources
