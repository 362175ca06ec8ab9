/*
 * Runs the grotto screen: server answers arrive in _OnInit and fill a page of layers, and the item
 * that reports itself current places the enemy and starts the walk. Control then passes along
 * callbacks, from the walk to the background scroll and on to the scroll-finish event, which
 * brings the scene into view and either frees the buttons or starts the next sweep step. A won
 * fight or a sweep step plays Attack, then Deadth, and only then makes the next layer current.
 * currentGrottoState separates fighting from sweeping and must be set before a page is filled.
 * Results that arrive ahead of the animation wait in members such as updateData, pendingRanking
 * and cacheAwards.
 */
#include "features/pve/grotto/grotto_challenge_view.h"

#include <cstdlib>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/pve/grotto/grotto_challenge_controller.h"
#include "features/pve/grotto/hard_grotto_challenge_panel.h"
#include "net/request_factory.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::MagicCaveLayer;
using messages::MagicCaveRanking;
using messages::MagicCaveResponse;
using ui::VTRefDataExtension;
using Camp = GrottoChallengeCamp::Camp;
using Layers = List<Ptr<MagicCaveLayer>>;
using Awards = List<Ptr<messages::VTQ_ResourceResponse>>;

// The two zeros at the end are fields this screen does not use; the last is where a quest row puts
// its quest id. Only a fight names a general and a map.
void Send(int8_t reqType, int32_t generalId = 0, int32_t mapId = 0) {
  net::RequestFactory::Send_VTQ_MagicCaveRequest(reqType, generalId, mapId, 0, 0);
}

// Layers are compared by their two ids and not by pointer, so a record from a new answer matches
// the older one an item still holds.
bool SameLayer(const MagicCaveLayer& a, const MagicCaveLayer& b) {
  return a.Dungeon_general_id() == b.Dungeon_general_id() &&
         a.Dungeon_map_id() == b.Dungeon_map_id();
}

bool HasList(const Awards& list) {
  return static_cast<bool>(list);
}

// A missing list becomes an empty one, so the dialog manager gets a response with a list in it
// either way.
void ShowAwards(const Awards& list) {
  auto award = MakePtr<messages::VTQ_AwardResponse>();
  award->SetListResponse(list ? list : Awards::Make());
  resources::DialogMgr::Instance()->Response(award);
}

// A speed of the scene from the configuration; nothing when it is missing or not a number.
bool ReadSpeed(int key, float& out) {
  std::string text =
      app::ConstDict::Instance()->GetStringDictValue(GrottoChallengeView::kSpeedsDict, key).Str();
  if (text.empty()) return false;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // The whole text must be a number: "1.5" is taken, while "1.5s" stops at the s and is refused,
  // as is text with no digits at all. On refusal out keeps its value.
  if (end == text.c_str() || *end != '\0') return false;
  out = value;
  return true;
}

}  // namespace

// The controller is looked up at each use and is null when the table has no battle scene, so
// callers test it before they play anything.
Ref<GrottoChallengeController> GrottoChallengeView::Controller() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(BattleScene)) return nullptr;
  return table->GetEngineElement<GrottoChallengeController>(BattleScene);
}

// An element the table lacks counts as not shown.
bool GrottoChallengeView::Shown(int element) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(element) &&
         VTRefDataBaseExtension::GetVisible(*table, element, true);
}

// A disabled button remains visible; hiding is done separately through its visibility.
void GrottoChallengeView::SetButton(int element, bool enabled) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(element)) return;
  VTRefDataExtension::SetButtonState(
      *table, element,
      enabled ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void GrottoChallengeView::Fade(int element, float alpha, float time) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(element)) return;
  // A time of zero sets the alpha at once without a tween, which is how the scene is blanked
  // before new content is placed.
  if (time <= 0) {
    VTRefDataExtension::SetAlpha(*table, element, alpha);
    return;
  }
  if (Ref<engine::SceneObject> widget = table->GetEngineElementSceneObject(element)) {
    ui::TweenAlpha::Begin(*widget, time, alpha);
  }
}

// Start and end. ------------------------------------------------------------------------------

void GrottoChallengeView::_OnStart() {
  VTSceneViewer::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    // All of this precedes the load request, so the screen starts out blank. WalkFade comes up
    // when the first walk ends, TopFade and SceneFade when a scroll ends.
    VTRefDataBaseExtension::SetVisibleX(*table, StartHidden, false);
    VTRefDataBaseExtension::SetVisibleX(*table, AwardPanel, false);
    if (table->Exist(BeatenImage)) {
      VTRefDataExtension::SetTexture(*table, BeatenImage, Ptr<engine::Texture>());
    }
    for (int widget : {int(TopFade), int(WalkFade), int(SceneFade)}) Fade(widget, 0, 0);
  }
  Send(LoadRequest);
  app::GameEventManager::Instance()->Register(app::GameEventConst::GROTTO_SCROLL_FINISH,
                                              Bind(this, &GrottoChallengeView::GrottoScrollFinish));
}

void GrottoChallengeView::_OnDestroy() {
  // The binding has to name the same object and method as the one registered in _OnStart.
  app::GameEventManager::Instance()->UnRegister(
      app::GameEventConst::GROTTO_SCROLL_FINISH,
      Bind(this, &GrottoChallengeView::GrottoScrollFinish));
  VTSceneViewer::_OnDestroy();
}

// The grotto stays cached while a battle covers it, but leaves nothing behind once closed.
void GrottoChallengeView::OnUnload() {
  // The base unload runs with the cache flag at zero and the old value is put back afterwards. The
  // flag sits in the screen's configuration row, which outlasts this call, so leaving it at zero
  // would also change later openings.
  Ptr<data::ScenePrefabItem> row = GetConfigure();
  const int8_t cached = row ? row->CacheInMemory() : int8_t{0};
  if (row) row->SetCacheInMemory(0);
  VTSceneViewer::OnUnload();
  if (row) row->SetCacheInMemory(cached);
}

void GrottoChallengeView::_OnCachePop() {
  VTSceneViewer::_OnCachePop();
  // Until the first full answer has come there is no page on which a victory could play.
  if (isInit) return;
  // Only a won fight brings layers; a lost one plays no victory over the enemy on return.
  if (heldFight.TakeOnReturn() && updateData) UpdateData();
}

// Answers. ----------------------------------------------------------------------------------

void GrottoChallengeView::_OnInit() {
  const Ptr<MagicCaveResponse>& answer = VTThriftData();
  if (!answer) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  switch (answer->RespType()) {
    case FullAnswer:
      // This must come first: it sets currentGrottoState, which the branch below and FillPassData
      // both read.
      ButtonState(answer->Fight_state());
      if (answer->MagicCaveRankingList()) FillRankData(answer->MagicCaveRankingList());
      if (answer->MagicCaveLayerList()) {
        if (currentGrottoState == GrottoState::Sweep) {
          ProcessSweepLayer(answer->MagicCaveLayerList());
        } else {
          FillPassData(answer->MagicCaveLayerList());
          // Only a page for fighting decides whether the reset widgets show; a sweep page leaves
          // them as they are.
          SweepButtonState(answer->MagicCaveLayerList());
        }
      }
      FillTipsData(*answer);
      FillFightPowerData(std::to_string(answer->Fighting_long()));
      // Cleared only after the fill, because an item that reports itself during the fill uses
      // isInit to choose the first, slower entrance.
      isInit = false;
      return;
    case FightAnswer: return HandleFight(*answer, false);
    case FightAtOnceAnswer: return HandleFight(*answer, true);
    case ResetAnswer:
      if (answer->MagicCaveLayerList()) {
        ButtonState(answer->Fight_state());
        // Makes the next current sweep item prepare the scene through InitSweep instead of
        // walking; it has to be set before the page is filled below.
        isReset = true;
        if (control) control->Object().SetActive(false);
        Fade(SceneFade, 0, 0);
        ProcessSweepLayer(answer->MagicCaveLayerList());
      }
      // The answer may carry only some of its fields, so a label is rewritten only when its field
      // was sent.
      if (answer->__isset.reset_times) FillResetTime(answer->Reset_times().Str());
      if (answer->__isset.fight_times) {
        const std::string* shown = VTRefDataExtension::GetText(*table, FightTimesLabel);
        // The text on show before the reset is kept here and goes back on the label when the sweep
        // run ends.
        cacheText = shown ? *shown : std::string();
        FillFightTime(answer->Fight_times().Str());
      }
      return;
    case SweepAnswer:
      // The new fight state and the awards are only stored: the run still has to be played layer
      // by layer, and CheckSweepLayer applies them at its end.
      if (answer->__isset.fight_state) cacheFightState = answer->Fight_state();
      if (answer->AwardResourceList()) cacheAwards = answer->AwardResourceList();
      isClickSweep = true;
      // With no current pass, the chest key falls through to the sweep's layer.
      currentPass = nullptr;
      return StartSweep();
    case QuestsAnswer:
      if (!answer->MagicCaveQuestList() || !table->Exist(AwardPanel)) return;
      VTRefDataBaseExtension::SetVisible(*table, AwardPanel, true);
      if (auto panel = table->GetEngineElement<GrottoChallengeAwardPanel>(AwardPanel)) {
        panel->Init(answer->MagicCaveQuestList());
      }
      return;
    case QuestClaimedAnswer:
      if (!answer->MagicCaveQuestList() || answer->MagicCaveQuestList().Empty()) return;
      if (!table->Exist(AwardPanel)) return;
      if (auto panel = table->GetEngineElement<GrottoChallengeAwardPanel>(AwardPanel)) {
        // Only the first quest of the answer is read.
        panel->UpdateData(answer->MagicCaveQuestList()[0]);
      }
      return;
    default: return;
  }
}

// A fight's answer: its layers wait for the victory sequence, which runs when the battle has
// uncovered the screen, or at once for an answer that comes without one.
void GrottoChallengeView::HandleFight(const MagicCaveResponse& answer, bool atOnce) {
  if (answer.MagicCaveLayerList()) {
    // The layers double as the sign of a won fight: without them _OnCachePop plays nothing.
    updateData = answer.MagicCaveLayerList();
    if (currentGrottoState == GrottoState::Nomal) {
      // The buttons stay disabled through the victory and the walk that follows;
      // GrottoScrollFinish enables them again.
      SetButton(FightButton, false);
      if (Shown(ResetButton)) SetButton(ResetButton, false);
    }
  }
  // The new ranking is held back until the enemy has fallen.
  if (answer.MagicCaveRankingList()) pendingRanking = answer.MagicCaveRankingList();
  if (answer.__isset.fight_times) FillFightTime(answer.Fight_times().Str());
  if (answer.__isset.tip_1) FillTip1(answer.Tip_1().Str());
  if (answer.__isset.tip_2) FillTip2(answer.Tip_2().Str());
  Ptr<MagicCaveResponse> record = VTThriftData();
  // A true result means the sequence may play now; otherwise _OnCachePop plays it when the screen
  // is uncovered.
  if (heldFight.Arrive(record,
                       atOnce ? HeldFightAnswer<MagicCaveResponse>::kAtOnce : answer.RespType())) {
    UpdateData();
  }
}

// Shows exactly one of the fight and sweep buttons and sets the state that the rest of the screen
// goes by.
void GrottoChallengeView::ButtonState(bool isFight) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisibleX(*table, FightButton, isFight);
    VTRefDataBaseExtension::SetVisibleX(*table, SweepButton, !isFight);
  }
  currentGrottoState = isFight ? GrottoState::Nomal : GrottoState::Sweep;
  Ref<GrottoChallengeController> scene = Controller();
  if (!scene) return;
  // The speeds lie in pairs: keys 0 and 1 are the animator speeds for Nomal and Sweep, keys 2 and
  // 3 the scroll times for the same two. An entry that cannot be read leaves the scene's present
  // value.
  const int key = static_cast<int>(currentGrottoState);
  float value = 0;
  if (ReadSpeed(key, value)) scene->SetAnimatorSpeed(value);
  if (ReadSpeed(key + 2, value)) scene->SetScroollSpeed(value);
}

// Pass items. -------------------------------------------------------------------------------

void GrottoChallengeView::FillPassData(const Layers& layers) {
  // Each sweep page counts from its own first item.
  if (currentGrottoState == GrottoState::Sweep) currentSweepLayer = 0;
  // The counter is shared so that it outlives this function should an item be filled after it
  // returns.
  auto counter = std::make_shared<int>(0);
  VTRefDataExtension::UpdateListRef<GrottoChallengePassItem, Ptr<MagicCaveLayer>>(
      *this, PassGrid, PassTemplate, challengePassItems, layers,
      [this, counter](GrottoChallengePassItem& item, const Ptr<MagicCaveLayer>& layer) {
        // Callback and Index are assigned ahead of Init, which compares the index and may call the
        // callback straight away.
        item.Callback = currentGrottoState == GrottoState::Sweep
                            ? Bind(this, &GrottoChallengeView::CurrentSweepPass)
                            : Bind(this, &GrottoChallengeView::CurrentPass);
        item.Index = (*counter)++;
        item.Init(layer, currentSweepLayer, currentGrottoState);
      },
      [this] {
        // Items the page no longer needs go, so that the page never shows a stale layer.
        std::vector<Ref<GrottoChallengePassItem>> kept;
        // The end of a page is found by comparing an index with the list's size, so a leftover
        // inactive item would make the last layer look like the last but one.
        for (const Ref<GrottoChallengePassItem>& item : challengePassItems) {
          if (item && item->Object().ActiveSelf()) {
            kept.push_back(item);
          } else if (item) {
            Object().Scene().Destroy(Ref<engine::SceneObject>(&item->Object()));
          }
        }
        challengePassItems = kept;
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, PassGrid, true, true);
        }
      });
}

void GrottoChallengeView::CurrentPass(Ref<GrottoChallengePassItem> item) {
  if (!item || !item->MagicCaveLayer) return;
  // Set before the drops are loaded, because the load's callback reads the layer from here.
  currentPass = item;
  const MagicCaveLayer& layer = *item->MagicCaveLayer;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The drop cells are loaded once and then rebuilt for each new layer.
  if (control) {
    control->Object().SetActive(true);
    control->Build(layer.DropResource());
  } else if (table->Exist(DropMount) && !dropLoading) {
    // The layer can change while the cells are loading. The callback therefore builds the drops of
    // whatever pass is current by then and uses pendingDrops only when there is none.
    pendingDrops = layer.DropResource();
    ui::ViewUtils::LoadAwards(
        Ref<engine::Transform>(table->GetEngineElementTransform(DropMount)), dropLoading,
        [self = Ref<GrottoChallengeView>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
          if (!self || !cells) return;
          self->control = cells;
          cells->StyleItemScale(kDropScale);
          cells->Build(self->currentPass && self->currentPass->MagicCaveLayer
                           ? self->currentPass->MagicCaveLayer->DropResource()
                           : self->pendingDrops);
        });
  } else {
    pendingDrops = layer.DropResource();
  }
  VTRefDataExtension::SetText(*table, LayerPowerLabel, std::to_string(layer.Fighting()));
  Ref<GrottoChallengeController> scene = Controller();
  if (!scene) return;
  // A sweep pass still set means a run has just stopped at this layer. Its enemy already stands in
  // the scene and the walk is over, so the mark is cleared and no second walk starts.
  if (currentSweepPass) {
    currentSweepPass = nullptr;
    return;
  }
  scene->InitEnemyCamp(GrottoChallengeController::GetSoldierType(layer.Soldiers_type()),
                       layer.Soldiers_num(), GrottoChallengeController::EnemyInitType::Nomal);
  VTRefDataBaseExtension::SetVisibleX(*table, ChestTipLabel, HasList(layer.AwardBoxResource()));
  Ref<GrottoChallengeView> self(this);
  // The first entrance takes the configured scroll time and ends in AnimationCallBack, which also
  // fades in WalkFade. Later ones use the short fixed walk and go straight to the scroll.
  if (isInit) {
    scene->StartMove(
        [self] {
          if (self) self->AnimationCallBack();
        },
        Camp::Selve, kMeetX, 0, 0, scene->ScroollSpeed());
  } else {
    scene->StartMove(
        [scene] {
          if (scene) scene->ScrollBackground();
        },
        Camp::Selve, kMeetX, 0, 0, kQuickWalk);
  }
}

void GrottoChallengeView::CurrentSweepPass(Ref<GrottoChallengePassItem> item) {
  if (!item || !item->MagicCaveLayer) return;
  // Remembered for SweepStepDone, which marks this layer beaten, and for the chest key.
  currentSweepPass = item;
  const MagicCaveLayer& layer = *item->MagicCaveLayer;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, LayerPowerLabel, std::to_string(layer.Fighting()));
  Ref<GrottoChallengeController> scene = Controller();
  if (!scene) return;
  VTRefDataBaseExtension::SetVisibleX(*table, ChestTipLabel, HasList(layer.AwardBoxResource()));
  const int32_t role = GrottoChallengeController::GetSoldierType(layer.Soldiers_type());
  Ref<GrottoChallengeView> self(this);
  if (isInit) {
    scene->InitEnemyCamp(role, layer.Soldiers_num(),
                         GrottoChallengeController::EnemyInitType::Nomal);
    scene->StartMove(
        [self] {
          if (self) self->AnimationCallBack();
        },
        Camp::Selve, kMeetX, 0, 0, scene->ScroollSpeed());
  } else if (isReset) {
    // Used up at once, so only the first layer after a reset is prepared this way and the
    // following ones are reached by walking.
    isReset = false;
    // InitSweep is given the raw soldier type, whereas InitEnemyCamp takes the role id that
    // GetSoldierType returns.
    scene->InitSweep(layer.Soldiers_type(), layer.Soldiers_num(), [self] {
      if (!self) return;
      self->Fade(SceneFade, 1, kFadeTime);
      // The sweep is requested as soon as the scene is ready, without another key. Its answer
      // leads to StartSweep.
      Send(SweepRequest);
    });
  } else {
    scene->InitEnemyCamp(role, layer.Soldiers_num(),
                         GrottoChallengeController::EnemyInitType::Nomal);
    scene->StartMove(
        [scene] {
          if (scene) scene->ScrollBackground();
        },
        Camp::Selve, kMeetX, 0, 0, kQuickWalk);
  }
}

// Reached only from the first walk, for fights and sweeps alike.
void GrottoChallengeView::AnimationCallBack() {
  Fade(WalkFade, 1, kFadeTime);
  if (Ref<GrottoChallengeController> scene = Controller()) scene->ScrollBackground();
}

Ptr<app::OutEventParam> GrottoChallengeView::GrottoScrollFinish(const Ptr<app::InputEventParam>&) {
  // During a run each finished scroll leads to the next fight, unless CheckSweepLayer finds that
  // the run is over. The order of the tests matters, because that call also closes the run and
  // must not happen outside one.
  if (currentGrottoState == GrottoState::Sweep && isClickSweep && !CheckSweepLayer()) {
    StartSweep();
  }
  Fade(SceneFade, 1, kFadeTime);
  Fade(TopFade, 1, kFadeTime);
  // The state is read afresh here: a run that has just ended may have switched it to Nomal, and
  // the fight button is then enabled in the same pass.
  if (currentGrottoState == GrottoState::Nomal) {
    SetButton(FightButton, true);
    if (Shown(ResetButton)) SetButton(ResetButton, true);
  }
  return nullptr;
}

// Id 1010 gives number 10 and stays closed, while 1011 gives 11 and opens the sweep.
bool GrottoChallengeView::UnlocksSweep(int32_t generalId) {
  return GrottoLayerNumber(generalId) > 10;
}

void GrottoChallengeView::SweepButtonState(const Layers& layers) {
  Ptr<MagicCaveLayer> reference;
  if (layers) {
    for (const Ptr<MagicCaveLayer>& layer : layers) {
      // The last beaten layer in list order wins; the first layer stands in when none is beaten.
      // With 1011 beaten and 1012 open, 1011 decides and the widgets show.
      if (layer && layer->State() == LayerBeaten) reference = layer;
    }
    if (!reference && !layers.Empty()) reference = layers[0];
  }
  const bool open = reference && UnlocksSweep(reference->Dungeon_general_id());
  if (Ref<core::IVTRefData> table = RefData()) {
    for (int element : {int(ResetEntry), int(ResetButton), int(ResetTimesLabel)}) {
      VTRefDataBaseExtension::SetVisibleX(*table, element, open);
    }
  }
}

// Compares the items themselves and not their layers; -1 means the item is not on the page.
int GrottoChallengeView::IndexOf(const Ref<GrottoChallengePassItem>& item) const {
  for (size_t i = 0; i < challengePassItems.size(); ++i) {
    if (challengePassItems[i] == item) return static_cast<int>(i);
  }
  return -1;
}

Ref<GrottoChallengePassItem> GrottoChallengeView::FindShown(const MagicCaveLayer& layer) const {
  for (const Ref<GrottoChallengePassItem>& item : challengePassItems) {
    // An inactive item may still hold an old layer, so it is passed over.
    if (item && item->MagicCaveLayer && item->Object().ActiveSelf() &&
        SameLayer(*item->MagicCaveLayer, layer)) {
      return item;
    }
  }
  return nullptr;
}

// The victory sequence. -----------------------------------------------------------------------

void GrottoChallengeView::UpdateData() {
  Ref<GrottoChallengeController> scene = Controller();
  if (!scene) return;
  Ref<GrottoChallengeView> self(this);
  // The own troop strikes first and the enemy falls only when that has finished; the page changes
  // inside the second callback.
  scene->Attack(
      [self, scene] {
        if (!self || !scene) return;
        scene->Deadth(
            [self] {
              if (!self) return;
              // The scene is blanked here and comes back when the scroll to the next layer ends.
              self->Fade(SceneFade, 0, 0);
              if (self->pendingRanking) {
                self->FillRankData(self->pendingRanking);
                self->pendingRanking = nullptr;
              }
              if (!self->updateData) return;
              // The layers are taken out of the member before use, so one win is played only once.
              Layers layers = self->updateData;
              self->updateData = nullptr;
              if (layers.Empty() || !layers[0]) return;
              Ptr<MagicCaveLayer> layer = layers[0];
              Ref<GrottoChallengePassItem> item = self->FindShown(*layer);
              if (!item) return;
              // Replaces the item's record with the answer's, so the beaten mark and the award
              // list read below are the new ones.
              item->Init(layer, -1, GrottoState::Nomal);
              Ref<core::IVTRefData> table = self->RefData();
              // An image id of zero means there is no portrait, and then its animation is left out
              // too.
              if (table && layer->Image() != 0 && table->Exist(BeatenImage)) {
                VTRefDataExtension::SetTexture(*table, BeatenImage, layer->Image(),
                                               ui::VTGeneralHalfImageItem::kTextureRoleHalfImage,
                                               nullptr, kImagePriority);
                if (table->Exist(BeatenAnimation)) {
                  VTRefDataExtension::StartAnimation(*table, BeatenAnimation);
                }
              }
              if (item->MagicCaveLayer && item->MagicCaveLayer->AwardBoxResource()) {
                ShowAwards(item->MagicCaveLayer->AwardBoxResource());
              }
              const int index = self->IndexOf(item);
              const int shown = static_cast<int>(self->challengePassItems.size());
              // After the last item a new page is requested. On a page of five, index 4 gives 5 >=
              // 5 and loads, while index 3 moves on to item 4.
              if (index < 0 || index + 1 >= shown) return Send(LoadRequest);
              if (Ref<GrottoChallengePassItem> next =
                      self->challengePassItems[static_cast<size_t>(index) + 1]) {
                // Making the next layer the one to fight calls CurrentPass through its item, which
                // brings in the new enemy and starts the walk.
                next->UpdateState(LayerToFight);
              }
            },
            Camp::Enemy);
      },
      Camp::Selve);
}

// Reset and sweep. --------------------------------------------------------------------------

void GrottoChallengeView::ProcessSweepLayer(const Layers& layers) {
  // Takes all the layers still to be shown, plays the first page of them and keeps the remainder.
  // SweepStepDone calls it again with that remainder.
  sweepMagicCaveLayerList = layers ? layers : Layers::Make();
  const int count = sweepMagicCaveLayerList.Count();
  sweepSegment = (count + kPageSize - 1) / kPageSize;
  sweepLayer = -1;
  for (int i = 0; i < count; ++i) {
    // Finds the first layer that is not to be swept, or leaves -1. The index is counted from the
    // start of this list, so one at kPageSize + 2 becomes 2 when the next page is processed.
    if (sweepMagicCaveLayerList[i] && sweepMagicCaveLayerList[i]->State() != LayerToSweep) {
      sweepLayer = i;
      break;
    }
  }
  Layers page = Layers::Make();
  Layers rest = Layers::Make();
  for (int i = 0; i < count; ++i) (i < kPageSize ? page : rest).Add(sweepMagicCaveLayerList[i]);
  // Stored before the fill, since an item's callback sets off the steps that later test whether
  // layers remain.
  sweepMagicCaveLayerList = rest;
  FillPassData(page);
}

void GrottoChallengeView::StartSweep() {
  // Both buttons stay disabled for the whole run, until CheckSweepLayer enables them.
  SetButton(ResetButton, false);
  SetButton(SweepButton, false);
  Ref<GrottoChallengeController> scene = Controller();
  if (!scene) return;
  Ref<GrottoChallengeView> self(this);
  scene->Attack(
      [self, scene] {
        if (!self || !scene) return;
        scene->Deadth(
            [self] {
              if (self) self->SweepStepDone();
            },
            Camp::Enemy);
      },
      Camp::Selve);
}

// One sweep step has beaten the current layer: the next one of the page, or the next page.
void GrottoChallengeView::SweepStepDone() {
  Fade(SceneFade, 0, 0);
  // From here on the counter is the index of the next item: after the first layer falls it goes
  // from 0 to 1, and the item with Index 1 becomes current below.
  ++currentSweepLayer;
  if (!currentSweepPass || !currentSweepPass->MagicCaveLayer) return;
  // Redraws the item as beaten. As the state is not LayerToFight, no callback runs and no walk
  // starts.
  currentSweepPass->UpdateState(LayerBeaten);
  Ref<GrottoChallengePassItem> item = FindShown(*currentSweepPass->MagicCaveLayer);
  if (!item) return;
  const int index = IndexOf(item);
  if (index + 1 >= static_cast<int>(challengePassItems.size())) {
    // Every layer swept and none left to fight: the run ends here, with no walk to wait for.
    if (!sweepMagicCaveLayerList || sweepMagicCaveLayerList.Empty()) {
      // With no further walk there will be no scroll-finish event, so the end of the run is
      // checked directly.
      CheckSweepLayer();
      return;
    }
    // The next page restarts the counter at zero, and its first item begins the walk to the next
    // fight.
    return ProcessSweepLayer(sweepMagicCaveLayerList);
  }
  if (Ref<GrottoChallengePassItem> next = challengePassItems[static_cast<size_t>(index) + 1]) {
    // The record is passed on unchanged; it is the index that makes the item current and calls
    // CurrentSweepPass.
    next->Init(next->MagicCaveLayer, currentSweepLayer, currentGrottoState);
  }
}

// With sweepLayer 3 the run ends once the counter reaches 3, after items 0 to 2. A sweepLayer
// beyond this page never ends it here. With -1, a page of five and nothing left over, it ends at
// 5.
bool GrottoChallengeView::SweepRunEnds() const {
  // The run stops at the first layer left to fight, on whichever page it stands (the index is
  // of the page's own list); with every layer swept it stops after the last one.
  if (sweepLayer >= 0) return sweepLayer < kPageSize && sweepLayer == currentSweepLayer;
  return (!sweepMagicCaveLayerList || sweepMagicCaveLayerList.Empty()) &&
         currentSweepLayer >= static_cast<int>(challengePassItems.size());
}

// Besides testing, this closes the run: it applies the stored fight state, restores the fight
// count and shows the awards. A false result changes nothing.
bool GrottoChallengeView::CheckSweepLayer() {
  if (!SweepRunEnds()) return false;
  isClickSweep = false;
  // Has to precede the Init below, which is given the state this sets.
  ButtonState(cacheFightState);
  if (!cacheText.empty()) {
    FillFightTime(cacheText);
    cacheText.clear();
  }
  const int from = IndexOf(currentSweepPass);
  if (from >= 0) {
    // From the stopping layer onwards the items switch to the fight's callback, so a later win
    // leads on through CurrentPass.
    for (size_t i = static_cast<size_t>(from); i < challengePassItems.size(); ++i) {
      if (challengePassItems[i]) {
        challengePassItems[i]->Callback = Bind(this, &GrottoChallengeView::CurrentPass);
      }
    }
  }
  if (currentSweepPass && currentSweepPass->MagicCaveLayer) {
    // If this layer is now the one to fight, the call reaches CurrentPass, which makes it the
    // current pass and clears currentSweepPass without a walk.
    currentSweepPass->Init(currentSweepPass->MagicCaveLayer, -1, currentGrottoState);
  }
  // The awards of the whole run appear once, here.
  ShowAwards(cacheAwards);
  SetButton(ResetButton, true);
  SetButton(SweepButton, true);
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisibleX(*table, SweepButton, false);
  }
  return true;
}

// Ranking and counters. -----------------------------------------------------------------------

void GrottoChallengeView::FillRankData(const List<Ptr<MagicCaveRanking>>& rankings) {
  // An answer without a ranking leaves the present rows alone.
  if (!rankings) return;
  VTRefDataExtension::UpdateListRef<GrottoChallengeItem, Ptr<MagicCaveRanking>>(
      *this, RankGrid, RankTemplate, rankItems, rankings,
      [this](GrottoChallengeItem& row, const Ptr<MagicCaveRanking>& ranking) {
        row.Init(ranking);
        if (!ranking || ranking->User_id() != app::VTUserInfo::GameUserId) return;
        // The player's own row is repeated in a separate place. That copy is made the first time
        // the player appears in a list and only refilled afterwards.
        if (!mineRank) {
          Ref<core::IVTRefData> table = RefData();
          if (!table || !table->Exist(MineRankParent)) return;
          mineRank = VTRefDataBaseExtension::Instantiate<GrottoChallengeItem>(
              *table, MineRankParent, RankTemplate);
          if (!mineRank) return;
          mineRank->Object().SetActive(true);
          if (Ref<core::IVTRefData> own = mineRank->RefData()) {
            // Box colliders are switched off for every id the copy's table lists.
            for (int id : own->Ids()) VTRefDataExtension::SetBoxColliderEnable(*own, id, false);
          }
        }
        mineRank->Init(ranking);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, RankGrid, true, true);
        }
      });
}

void GrottoChallengeView::FillTipsData(const MagicCaveResponse& answer) {
  FillResetTime(answer.Reset_times().Str());
  FillFightTime(answer.Fight_times().Str());
  FillTip1(answer.Tip_1().Str());
  FillTip2(answer.Tip_2().Str());
  FillTip3(answer.Tip_3().Str());
}

void GrottoChallengeView::FillResetTime(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, ResetTimesLabel, text);
  }
}

void GrottoChallengeView::FillFightTime(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, FightTimesLabel, text);
  }
}

void GrottoChallengeView::FillTip1(const std::string& text) {
  // The label written here is shown or hidden elsewhere, by whether the current layer has an award
  // list.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, ChestTipLabel, text);
}

void GrottoChallengeView::FillTip2(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, SweepTipLabel, text);
}

void GrottoChallengeView::FillTip3(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, RankingTipLabel, text);
}

// Takes the power from a full answer and, after a fight's setup, from the onBack callback.
void GrottoChallengeView::FillFightPowerData(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, OwnPowerLabel, text);
  }
}

// Keys. ---------------------------------------------------------------------------------------

void GrottoChallengeView::OpenFight() {
  PveFightSettings fight;
  fight.embattleType = static_cast<int32_t>(PveFightKind::Grotto);
  // The layer is read when the fight is sent and not when its setup opens, so it is the one
  // current at that moment.
  fight.onSend = Bind(this, [this] {
    // With no current layer there is nothing to fight.
    if (!currentPass || !currentPass->MagicCaveLayer) return;
    Send(FightRequest, currentPass->MagicCaveLayer->Dungeon_general_id(),
         currentPass->MagicCaveLayer->Dungeon_map_id());
  });
  fight.onBack = Bind(this, [this](int64_t power) { FillFightPowerData(std::to_string(power)); });
  OpenPveFight(std::move(fight));
}

void GrottoChallengeView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case GotoKey:
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        screens->Goto(app::ConstDict::Instance()->Get(kGotoText), nullptr);
      }
      return;
    case QuestsKey: return Send(QuestsRequest);
    case ResetKey: return Send(ResetRequest);
    case FightKey: return OpenFight();
    // The key only asks; the run starts when the answer arrives.
    case SweepKey: return Send(SweepRequest);
    case SpareKey: return Send(SpareKeyRequest);
    case ChestKey: {
      // A fight's layer goes before a sweep's, and a layer without an award list opens nothing.
      Ref<GrottoChallengePassItem> layer = currentPass ? currentPass : currentSweepPass;
      if (!layer || !layer->MagicCaveLayer || !layer->MagicCaveLayer->AwardBoxResource()) return;
      return ui::AwardReview::Review(layer->MagicCaveLayer->AwardBoxResource(), "");
    }
    case CloseKey: return OnBack();
    default: return;
  }
}

// One call registers the screen together with the scene controller, the hard grotto's panel and
// the row types.
void GrottoChallengeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GrottoChallengeView>(ui::DescribeScreen<GrottoChallengeView>);
  GrottoChallengeController::Describe(registry);
  HardGrottoChallengePanel::Describe(registry);
  DescribeGrottoItems(registry);
}

}  // namespace vt::pve
