/*
 * Runs the pass map of a chapter and holds the fight opening that the queue screen uses too. Init
 * places an item per checkpoint; a tap on an open item goes through OnClickThis to ShowConditions,
 * which loads a panel whose fight button reaches OpenChapterFight. Later answers come in through
 * UpdateData, which redraws items by checkpoint id and leaves the screen when told that all are
 * passed. The items list is the shared state: Init reuses its entries, _OnCachePop reads them and
 * PlayAnimOff destroys them.
 */
#include "features/pve/customs_pass/anecdote_customs_pass_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/pve/anecdote/anecdote_view.h"
#include "features/pve/fight/pve_fight.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChimenCheckpointInfo;
using ui::VTRefDataExtension;

// This and the open state are the two that Pending counts as not yet passed.
constexpr int8_t kLaterCheckpoint = 0;
constexpr int8_t kOpenCheckpoint = 1;
constexpr int kImagePriority = 50;

// Plays the element's timeline and calls back at its end, or at once when it has none, so that
// a template without the look still finishes its step.
void PlayThen(core::IVTRefData& table, int id, Callback<void()> done) {
  if (table.GetEngineElement<ui::nTweenGroup>(id)) {
    VTRefDataExtension::StartAnimation(table, id, true, true, std::move(done));
    return;
  }
  if (done) done();
}

}  // namespace

// Code 212 maps to Chapter and 230 to SeniorChapter. The second holds for both lists of that
// screen, as the normal or senior type travels separately as the medal type.
FightKindByCode ChapterFightKinds() {
  return {{AnecdoteView::REQCODE, static_cast<int32_t>(PveFightKind::Chapter)},
          {AnecdoteSeniorListView::REQCODE, static_cast<int32_t>(PveFightKind::SeniorChapter)}};
}

// Returns 0 for a code that is not in the map, so a real kind has to be nonzero to open a fight.
int32_t ChapterFightKind(const FightKindByCode& kinds, int16_t reqCode) {
  auto found = kinds.find(reqCode);
  return found == kinds.end() ? 0 : found->second;
}

void OpenChapterFight(const FightKindByCode& kinds, int16_t reqCode,
                      const ChimenCheckpointInfo& checkpoint, int32_t medalType) {
  const int32_t kind = ChapterFightKind(kinds, reqCode);
  // Another screen's code has no chapter fight to send; the editor would open for nothing.
  if (kind == 0) return;
  // The ids are copied because checkpoint is only a reference, while the request goes out whenever
  // onSend is called.
  const int32_t chimenId = checkpoint.ChimenId();
  const int32_t id = checkpoint.Id();
  PveFightSettings settings;
  settings.embattleType = kind;
  // The fight gets ConditionStr, not the ConditionDesc text that the screens show.
  settings.conditionJson = checkpoint.ConditionStr().Str();
  settings.onSend = Unbound<void()>([reqCode, chimenId, id, medalType] {
    SendAnecdote(reqCode, FightReq, chimenId, id, medalType);
  });
  OpenPveFight(std::move(settings));
}

// A pass item. -----------------------------------------------------------------------------------

void AnecdoteCustomsPassItem::Init(const Ptr<ChimenCheckpointInfo>& checkpoint) {
  // Stored before the looks are set because Pending reads it. A null checkpoint is stored too, and
  // the item is then neither pending nor open to taps.
  Response = checkpoint;
  Ref<core::IVTRefData> table = RefData();
  if (!checkpoint || !table) return;
  // State 0 shows only the not-passed look, state 1 shows both looks, and any other state shows
  // neither.
  VTRefDataBaseExtension::SetVisible(*table, NotPassedLook, Pending());
  VTRefDataBaseExtension::SetVisible(*table, OpenLook, checkpoint->State() == kOpenCheckpoint);
  if (!checkpoint->GeneralMap() || checkpoint->GeneralMap().Empty()) return;
  // Only the first general of the map stands for the checkpoint here; the condition panel lists
  // them all.
  const auto& [image, name] = *checkpoint->GeneralMap().begin();
  if (table->Exist(EnemyFace)) {
    VTRefDataExtension::SetTexture(*table, EnemyFace, image,
                                   ui::PlayerPotoItem::kTextureRoleHalfImage, nullptr,
                                   kImagePriority);
  }
  if (table->Exist(EnemyName)) VTRefDataExtension::SetText(*table, EnemyName, name.Str());
}

bool AnecdoteCustomsPassItem::Pending() const {
  return Response &&
         (Response->State() == kLaterCheckpoint || Response->State() == kOpenCheckpoint);
}

void AnecdoteCustomsPassItem::OnFunction() {
  // A checkpoint that is passed or still to come ignores the tap, so its conditions cannot be
  // opened from the map.
  if (!Response || Response->State() != kOpenCheckpoint || !OnClickThis) return;
  OnClickThis(Ref<AnecdoteCustomsPassItem>(this));
}

void AnecdoteCustomsPassItem::_OnFunction(int keyEvent) {
  if (keyEvent == SelectKey) OnFunction();
}

void AnecdoteCustomsPassItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AnecdoteCustomsPassItem>();
}

// The condition panel. ---------------------------------------------------------------------------

void AnecdoteCustomsPassConditionPanel::_OnEable() {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, true);
}

void AnecdoteCustomsPassConditionPanel::Init(const Ptr<ChimenCheckpointInfo>& checkpoint) {
  Ref<core::IVTRefData> table = RefData();
  if (!checkpoint || !table) return;
  VTRefDataExtension::SetText(*table, EventLabel, checkpoint->EventDesc().Str());
  VTRefDataExtension::SetText(*table, ConditionLabel, checkpoint->ConditionDesc().Str());
  if (!checkpoint->GeneralMap()) return;
  // Each row travels as one string and is cut apart again in the row callback: id 1203 with the
  // name Lu becomes 1203&Lu.
  List<std::string> generals = List<std::string>::Make();
  for (const auto& [image, name] : checkpoint->GeneralMap())
    generals.Add(Format("{0}&{1}", image, name.Str()));
  VTRefDataExtension::UpdateListRef<ui::VTRefData, std::string>(
      *table, GeneralList, GeneralTemplate, cells, generals,
      [](ui::VTRefData& cell, const std::string& text) {
        Ref<ui::PlayerPotoItem> portrait = cell.Object().GetComponent<ui::PlayerPotoItem>();
        // The name runs to the next '&', as the text is cut at every one.
        const auto parts = FirstTwoParts(text, '&');
        if (!portrait || !parts) return;
        // A portrait id that is no number leaves the cell as it was.
        const std::optional<int32_t> icon = TryParseInt32(parts->first);
        if (!icon) return;
        portrait->Init(*icon, parts->second, false, "", "", false);
      },
      [this] {
        if (Ref<core::IVTRefData> own = RefData())
          VTRefDataExtension::Reposition(*own, GeneralList);
      });
}

void AnecdoteCustomsPassConditionPanel::OnFunction() {
  // Without a handler the button does nothing and the panel stays open.
  if (!OnClickItem) return;
  // The handler has to run before OnClose, which destroys the panel before returning when there is
  // no close animation.
  OnClickItem();
  OnClose();
}

void AnecdoteCustomsPassConditionPanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  PlayThen(*table, CloseAnimation, Bind(this, [this] {
    // Removes the whole object the panel sits on, so nothing may use the panel after this step.
    Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&Object()));
  }));
}

void AnecdoteCustomsPassConditionPanel::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case FightKey: return OnFunction();
    case CloseKey: return OnClose();
    default: return;
  }
}

void AnecdoteCustomsPassConditionPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AnecdoteCustomsPassConditionPanel>();
}

// The pass map. ----------------------------------------------------------------------------------

void AnecdoteCustomsPassView::SetTitle(const std::string& title) {
  // Kept as well as shown, because Init writes the title again and the table may be absent at this
  // point.
  Title = title;
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, TitleLabel, Title);
}

void AnecdoteCustomsPassView::Init(const List<Ptr<ChimenCheckpointInfo>>& checkpoints) {
  Ref<core::IVTRefData> table = RefData();
  if (!checkpoints || !table) return;
  VTRefDataExtension::SetText(*table, TitleLabel, Title);
  // A later answer for the chapter redraws the items it already placed: one set is ever shown.
  size_t slot = 0;
  for (const Ptr<ChimenCheckpointInfo>& checkpoint : checkpoints) {
    if (slot >= static_cast<size_t>(kMaxItems)) break;
    // Index and element go together: entry 0 sits at FirstSlot, entry 1 at the next. An existing
    // item is redrawn in place, and a null entry is filled again at the same index.
    Ref<AnecdoteCustomsPassItem> item = slot < items.size() ? items[slot] : nullptr;
    if (!item) {
      item = VTRefDataBaseExtension::Instantiate<AnecdoteCustomsPassItem>(
          *table, FirstSlot + static_cast<int>(slot), ItemTemplate);
      // Stops at the first slot that cannot be filled; the loop below then hides whatever items
      // follow it.
      if (!item) break;
      if (slot < items.size()) {
        items[slot] = item;
      } else {
        items.push_back(item);
      }
    }
    // Needed for an item that an earlier, shorter list had switched off.
    item->Object().SetActive(true);
    item->OnClickThis = Bind(this, &AnecdoteCustomsPassView::ShowConditions);
    item->Init(checkpoint);
    ++slot;
  }
  // If three items were placed and two checkpoints arrive, the third is hidden but stays in the
  // list for reuse.
  for (size_t k = slot; k < items.size(); ++k) {
    if (items[k]) items[k]->Object().SetActive(false);
  }
}

void AnecdoteCustomsPassView::ShowConditions(Ref<AnecdoteCustomsPassItem> item) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(PanelMount) : nullptr;
  if (!item || !mount) return;
  // Taken at the tap, because the item may be given another checkpoint before the panel has
  // loaded.
  Ptr<ChimenCheckpointInfo> checkpoint = item->Response;
  app::LoadUnder<AnecdoteCustomsPassConditionPanel>(
      AnecdoteCustomsPassConditionPanel::kComponentId, *mount,
      Bind(this, [this, checkpoint](Ref<AnecdoteCustomsPassConditionPanel> panel) {
        if (!panel || !checkpoint) return;
        const int16_t reqCode = ReqCode;
        // Holds its own copies of the map, the code and the checkpoint pointer, and nothing of the
        // screen or the panel. The final 0 is the medal type AnecdoteNomal.
        panel->OnClickItem = Unbound<void()>([kinds = etDict, reqCode, checkpoint] {
          OpenChapterFight(kinds, reqCode, *checkpoint, 0);
        });
        panel->Init(checkpoint);
      }));
}

void AnecdoteCustomsPassView::UpdateData(const List<Ptr<ChimenCheckpointInfo>>& checkpoints,
                                         bool allPassed) {
  Ref<core::IVTRefData> table = RefData();
  if (!checkpoints || !table) return;
  for (const Ptr<ChimenCheckpointInfo>& checkpoint : checkpoints) {
    for (const Ref<AnecdoteCustomsPassItem>& item : items) {
      // Init replaces the item's Response, so its looks and its answer to taps follow the new
      // state at once. A checkpoint without an item is skipped, as this method places none.
      if (checkpoint && item && item->Response && item->Response->Id() == checkpoint->Id())
        item->Init(checkpoint);
    }
  }
  if (!allPassed) return;
  // Shown before its timeline plays and hidden again before OnBack, so it is not left on. Without
  // a timeline all of this happens within the call.
  VTRefDataBaseExtension::SetVisible(*table, AllPassedLook, true);
  PlayThen(*table, AllPassedLook, Bind(this, [this] {
    if (Ref<core::IVTRefData> own = RefData())
      VTRefDataBaseExtension::SetVisible(*own, AllPassedLook, false);
    OnBack();
  }));
}

void AnecdoteCustomsPassView::SetBackGroundImge(int32_t imageId) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetTexture(*table, BackgroundTexture, imageId,
                                   VTRefDataExtension::kTextureUIImage, nullptr, kImagePriority);
}

void AnecdoteCustomsPassView::SetTip(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::SetText(*table, TipLabel, text);
}

void AnecdoteCustomsPassView::_OnCachePop() {
  VTSceneViewerNoneResponse::_OnCachePop();
  // An empty map must not count as all passed.
  if (items.empty()) return;
  for (const Ref<AnecdoteCustomsPassItem>& item : items) {
    // Hidden items are passed over, since they still hold checkpoints of an earlier, longer list.
    // A single shown item that is open or still to come holds back the tip.
    if (item && item->Object().ActiveSelf() && item->Pending()) return;
  }
  resources::DialogMgr::Instance()->OpenAnimationTip(
      app::ConstDict::Instance()->Get(kAllPassedText));
}

void AnecdoteCustomsPassView::PlayAnimOff(Callback<void()> callback) {
  for (const Ref<AnecdoteCustomsPassItem>& item : items) {
    if (item) item->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&item->Object()));
  }
  // The objects are gone, so their references must go too; the next Init then builds new items
  // instead of reusing these.
  items.clear();
  VTSceneViewerNoneResponse::PlayAnimOff(std::move(callback));
}

void AnecdoteCustomsPassView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void AnecdoteCustomsPassView::Describe(engine::ComponentRegistry& registry) {
  // The item and the panel are registered along with the map that creates them, so one call covers
  // all three.
  AnecdoteCustomsPassItem::Describe(registry);
  AnecdoteCustomsPassConditionPanel::Describe(registry);
  registry.Register<AnecdoteCustomsPassView>(ui::DescribeScreen<AnecdoteCustomsPassView>);
}

}  // namespace vt::pve
