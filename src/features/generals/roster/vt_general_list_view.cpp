/*
 * Shows the generals as cards in an owned and a not-owned table and keeps both in step with the
 * general store. A list from the store starts one asynchronous load per general without a card;
 * arriving cards enter the id maps, and the last counted arrival starts a few rounds of layout.
 * Later pushes add single cards or move one between the tables. The tab filter switches cards on
 * and off and rebuilds cacheList, the list the detail hub receives on a tap. Prestige gains run
 * separately, as pooled labels cloned from one loaded template.
 */
#include "features/generals/roster/vt_general_list_view.h"

#include <algorithm>

#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/generals/hub/general_information_view.h"
#include "net/request_factory.h"
#include "state/player_prestige_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using Attr = messages::GeneralAttribute;
using Mode = ui::VTGeneralAbstractItem::Mode;

constexpr int32_t kOwned = 0;
// A not-owned general that has come back into reach re-sorts its table.
constexpr int32_t kReachable = 2;
constexpr int kPrestigeGains = 2;

bool IsChild(const VTGeneralListView::Record& record) {
  return record && record->GeneralType() == static_cast<int8_t>(state::GeneralType::Child);
}

// The pointer form of any_cast matches the exact type only, so each integer width is tried in
// turn. An empty value or another type counts as 0.
int32_t AsI32(const std::any& value) {
  if (const auto* v = std::any_cast<int32_t>(&value)) return *v;
  if (const auto* v = std::any_cast<int64_t>(&value)) return static_cast<int32_t>(*v);
  if (const auto* v = std::any_cast<int16_t>(&value)) return *v;
  if (const auto* v = std::any_cast<int8_t>(&value)) return *v;
  return 0;
}

VTGeneralListView::Record RecordOf(engine::Transform& t) {
  Ref<ui::VTGeneralHalfImageItem> card = t.Object().GetComponent<ui::VTGeneralHalfImageItem>();
  return card ? card->VTThriftData() : nullptr;
}

int SoulProgressOf(engine::Transform& t) {
  Ref<ui::VTGeneralHalfImageItem> card = t.Object().GetComponent<ui::VTGeneralHalfImageItem>();
  return card ? card->GeneralSoulProgress() : 0;
}

// Higher first: -1 when `a` comes before `b`.
int Higher(int64_t a, int64_t b) {
  return a > b ? -1 : (a < b ? 1 : 0);
}

}  // namespace

void VTGeneralListView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  // The comparators are set before the view registers with the store, so cards the store brings
  // land in tables that can already sort.
  SetTableSort();
  state::GeneralMgr::Instance()->Register(this, true);
  app::GameEventManager::Instance()->Register(
      state::PlayerPrestigeManager::kStateEvent,
      Bind(this, &VTGeneralListView::PlayerPrestigeUpdateInfo));
}

void VTGeneralListView::SetTableSort() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetCustomSort(*table, OwnTable,
                     Unbound<int(engine::Transform&, engine::Transform&)>(
                         [](engine::Transform& a, engine::Transform& b) {
                           return state::GeneralMgr::Sort(RecordOf(a), RecordOf(b));
                         }),
                     false);
  // Not-owned cards compare by shard progress, then potential, then trait, higher first. A card at
  // 400 comes before one at 250 whatever its potential; potential counts only when progress is
  // equal.
  Ext::SetCustomSort(
      *table, NotOwnTable,
      Unbound<int(engine::Transform&, engine::Transform&)>(
          [](engine::Transform& a, engine::Transform& b) {
            if (int bySoul = Higher(SoulProgressOf(a), SoulProgressOf(b)); bySoul != 0) {
              return bySoul;
            }
            Record ra = RecordOf(a);
            Record rb = RecordOf(b);
            // Two cards of which one has no record count as equal here, as there is nothing more
            // to compare.
            if (!ra || !rb) return 0;
            if (int byPotential = Higher(ra->Potential(), rb->Potential()); byPotential != 0) {
              return byPotential;
            }
            return Higher(ra->Trait(), rb->Trait());
          }),
      false);
}

void VTGeneralListView::UpdateItemList(const Map<int32_t, Ptr<state::VTGeneralItem>>& items) {
  LoadGeneralList(items);
}

void VTGeneralListView::LoadGeneralList(const Map<int32_t, Ptr<state::VTGeneralItem>>& items) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !items) return;
  std::vector<Record> owned;
  std::vector<Record> notOwned;
  for (const auto& [id, item] : items) {
    (void)id;
    Record record = item ? item->Data() : nullptr;
    // Generals of the Child type get no card in either table.
    if (!record || IsChild(record)) continue;
    if (record->State() != kOwned) {
      // A general not owned is listed only if the store calls it visible; one that turns visible
      // later comes in through OnVisibilityRose.
      if (state::GeneralMgr::IsVisible(record)) notOwned.push_back(record);
      continue;
    }
    owned.push_back(record);
    cacheList.Add(record);
  }
  // Set before the loads begin, because each counted arrival takes one off in OnloadedGeneral.
  loadCount = static_cast<int32_t>(owned.size() + notOwned.size());
  // The header also stays up for not-owned cards from an earlier load, even if this list brings
  // none.
  BaseExt::SetVisible(*table, NotOwnHeader, !notOwned.empty() || !notOwnGeneralList.Empty());
  for (const Record& record : owned) {
    if (!ownGeneralList.ContainsKey(record->General_id())) LoadCard(OwnTable, record, true);
  }
  for (const Record& record : notOwned) {
    if (!notOwnGeneralList.ContainsKey(record->General_id())) LoadCard(NotOwnTable, record, true);
  }
}

// Loads a card under the given table and finishes in OnCardLoaded. `counted` marks a card of a
// list load, which takes part in loadCount; cards of store pushes pass false and are laid out on
// their own.
void VTGeneralListView::LoadCard(int table, const Record& record, bool counted) {
  Ref<core::IVTRefData> parts = RefData();
  engine::Transform* parent = parts ? parts->GetEngineElementTransform(table) : nullptr;
  if (!parent) return;
  app::LoadUnder<Card>(kCardComponent, *parent,
                       Bind(this, [this, table, record, counted](Ref<Card> card) {
                         if (card) OnCardLoaded(card, table, record, counted);
                       }));
}

// Sets the card up and files it under its general's id. The maps are what the duplicate checks,
// the tab filter and the store pushes look cards up in, so a card must pass through here to be
// found.
void VTGeneralListView::AddCard(Card& card, int table, const Record& record) {
  card.SetMode(Mode::GeneralList);
  card.SetGeneral(record, true);
  card.SetClickEvent(Bind(this, &VTGeneralListView::OnClickGeneralItem));
  (table == OwnTable ? ownGeneralList : notOwnGeneralList)
      .Set(record->General_id(), Ref<Card>(&card));
}

void VTGeneralListView::OnCardLoaded(Ref<Card> card, int table, Record record, bool counted) {
  Ref<core::IVTRefData> parts = RefData();
  if (!parts || !record) return;
  // A second arrival for a general that has a card already (a list load beside a store push)
  // leaves one card per general.
  if (ownGeneralList.ContainsKey(record->General_id()) ||
      notOwnGeneralList.ContainsKey(record->General_id())) {
    card->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&card->Object()));
    // A discarded duplicate still counts as arrived; otherwise loadCount would stay above 0 and
    // the closing layout would not run.
    if (counted) OnloadedGeneral();
    return;
  }
  AddCard(*card, table, record);
  if (counted) {
    Ext::Reposition(*parts, table, false, false, true);
    return OnloadedGeneral();
  }
  // A card of a store push.
  if (table == NotOwnTable) BaseExt::SetVisible(*parts, NotOwnHeader, true);
  Ext::Reposition(*parts, table, false, true, false);
  Ext::Reposition(*parts, OuterTable, false, true, true);
}

void VTGeneralListView::OnloadedGeneral() {
  Ref<core::IVTRefData> parts = RefData();
  if (!parts) return;
  --loadCount;
  Ext::Reposition(*parts, OuterTable, false, false, true);
  // Until the last counted card is in, only the outer table is laid out again here; the full
  // layout of all three waits for 0.
  if (loadCount != 0) return;
  RepositionAll(true);
  // The cards' sizes settle over the next physics steps; the tables follow them.
  settleSteps_ = kSettleSteps + 1;
  // The tick callback is not bound to the view, so it checks its own reference before stepping.
  settle_ = core::VTTickHelper::FixedUpdate(
      Unbound<void(float)>([keeper = Ref<VTGeneralListView>(this)](float) {
        if (keeper) keeper->SettleStep();
      }),
      this);
}

// Counts down before it acts. Starting from kSettleSteps + 1, which is 5, the calls see 4, 3, 2
// and 1 and lay out four times; the fifth sees 0 and ends the ticking.
void VTGeneralListView::SettleStep() {
  if (--settleSteps_ <= 0) {
    if (settle_) settle_->Dispose();
    settle_ = nullptr;
    return;
  }
  RepositionAll(true);
}

// The outer table comes last, so that it is laid out after the two tables have taken their new
// arrangement.
void VTGeneralListView::RepositionAll(bool forced) {
  Ref<core::IVTRefData> parts = RefData();
  if (!parts) return;
  Ext::Reposition(*parts, OwnTable, false, true, forced);
  Ext::Reposition(*parts, NotOwnTable, false, true, forced);
  Ext::Reposition(*parts, OuterTable, false, true, forced);
}

void VTGeneralListView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void VTGeneralListView::OnFunction(int keyCode) {
  Ref<core::IVTRefData> parts = RefData();
  if (!parts) return;
  // Only tab keys are remembered, since OnStateChanged feeds shownTab_ back into this method;
  // another key must not replace the tab.
  if (keyCode == AllKey || (keyCode >= FirstSoldierKey && keyCode <= LastSoldierKey)) {
    shownTab_ = keyCode;
  }
  if (keyCode == AllKey) {
    // cacheList is rebuilt on each tab change so that the hub gets just the owned generals of that
    // tab.
    cacheList.Clear();
    for (const auto& [id, card] : ownGeneralList) {
      (void)id;
      if (!card || IsChild(card->VTThriftData())) continue;
      card->Object().SetActive(true);
      cacheList.Add(card->VTThriftData());
    }
    for (const auto& [id, card] : notOwnGeneralList) {
      (void)id;
      if (card) card->Object().SetActive(true);
    }
    BaseExt::SetVisible(*parts, NotOwnHeader, !notOwnGeneralList.Empty());
    // Queues a forced layout for the end of each of the next five frames, so that the tables pick
    // up sizes that change after the cards are switched on.
    for (int frame = 1; frame <= kFilterSettleFrames; ++frame) {
      core::VTTickHelper::Waitfor(Bind(this, [this] { RepositionAll(true); }), frame,
                                  core::FrameCountType::EndOfFrame, this);
    }
    return;
  }
  if (keyCode < FirstSoldierKey || keyCode > LastSoldierKey) return;
  // Soldier types are numbered from 1 in tab order: key 103 gives category 3.
  const int category = keyCode - AllKey;
  cacheList.Clear();
  bool ownMatched = false;
  bool notOwnMatched = false;
  for (const auto& [id, card] : ownGeneralList) {
    (void)id;
    Record record = card ? card->VTThriftData() : nullptr;
    if (!record || IsChild(record)) continue;
    const bool match = record->Soldiers_type() == category;
    card->Object().SetActive(match);
    if (!match) continue;
    ownMatched = true;
    cacheList.Add(record);
  }
  for (const auto& [id, card] : notOwnGeneralList) {
    (void)id;
    Record record = card ? card->VTThriftData() : nullptr;
    if (!record) continue;
    const bool match = record->Soldiers_type() == category;
    card->Object().SetActive(match);
    notOwnMatched = notOwnMatched || match;
  }
  // Under a soldier tab the header needs a match in both tables, unlike the tab for all, where one
  // not-owned card is enough.
  BaseExt::SetVisible(*parts, NotOwnHeader, ownMatched && notOwnMatched);
  if (ownMatched) Ext::Reposition(*parts, OwnTable, false, true, true);
  if (notOwnMatched) Ext::Reposition(*parts, NotOwnTable, false, true, true);
  Ext::Reposition(*parts, OuterTable, false, true, true);
  Ext::RepositionUIPanel(*parts, ScrollPanel);
}

void VTGeneralListView::OnClickGeneralItem(Ref<ui::VTGeneralAbstractItem> card) {
  if (!card) return;
  // The tap depends on the card's state. A general not owned is combined from a progress of 1000
  // up, while 999 still opens its view; an owned one opens the hub.
  if (card->State() != kOwned) {
    if (card->GeneralSoulProgress() > kShardsComplete) {
      // Nothing on the card changes at this point. It moves to the owned table when the store
      // reports state 0 for the general, in OnStateChanged.
      net::RequestFactory::SendNewGeneralRequest(kCombineRequest, 0, card->GeneralId(),
                                                 protocol::String(), 0);
      return;
    }
    return state::GeneralMgr::OpenGeneralView(card->GeneralId());
  }
  OpenHub(card->VTThriftData());
}

// Opens the hub on `general` among the owned generals shown. The list is read and sorted once the
// screen has loaded, so a tab change made in the meantime is reflected in it.
void VTGeneralListView::OpenHub(const Record& general) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens || !general) return;
  screens->LoadAsync(
      GeneralInformationView::kSceneId, Bind(this, [this, general](Ref<ui::IVTSceneViewer> opened) {
        Ref<GeneralInformationView> hub = RefCast<GeneralInformationView>(opened);
        if (!hub) return;
        // Sort is a three-way comparison in which a negative result comes first; `< 0` turns it
        // into the less-than that std::sort expects and gives the same order as the owned table.
        std::sort(
            cacheList.Items().begin(), cacheList.Items().end(),
            [](const Record& a, const Record& b) { return state::GeneralMgr::Sort(a, b) < 0; });
        hub->Init(cacheList, general, true);
      }));
}

// Here `key` is the general's id and `type` the attribute that changed. Only visibility and state
// matter to the roster; other attributes pass without effect.
void VTGeneralListView::UpdateGeneralAttribute(const std::any& val, const std::any& oldVal,
                                               int32_t key, int32_t type,
                                               state::AttributeValueType attributeValueType) {
  (void)attributeValueType;
  const int32_t now = AsI32(val);
  const int32_t before = AsI32(oldVal);
  if (type == static_cast<int32_t>(Attr::visible)) {
    // Only a change to 1 or more adds a card: 0 to 1 goes on, while 1 to 0 leaves the existing
    // card where it is.
    if (now < 1 || now == before) return;
    return OnVisibilityRose(key);
  }
  if (type == static_cast<int32_t>(Attr::state)) {
    if (now == before) return;
    return OnStateChanged(key, now);
  }
}

void VTGeneralListView::OnVisibilityRose(int32_t generalId) {
  Record record = state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
  if (!record) return;
  int target = OwnTable;
  // The table follows the state the store holds now, not the visibility push. An id that already
  // has a card in either map loads nothing.
  if (state::GeneralMgr::Instance()->GetAttributeI32(generalId,
                                                     static_cast<int32_t>(Attr::state)) != 0) {
    if (notOwnGeneralList.ContainsKey(generalId)) return;
    target = NotOwnTable;
  }
  if (!ownGeneralList.ContainsKey(generalId)) LoadCard(target, record, false);
}

void VTGeneralListView::OnStateChanged(int32_t generalId, int32_t state) {
  Ref<core::IVTRefData> parts = RefData();
  if (!parts) return;
  if (state == kReachable) {
    // The unforced reposition puts the card at its new place, since its rank in the not-owned
    // table may have changed.
    Ext::Reposition(*parts, NotOwnTable, false, false, false);
    return;
  }
  if (state != kOwned) return;
  // The existing card is moved to the other map and table instead of being loaded again. Both maps
  // have to change together, or the duplicate check and the tab filter would look for it in the
  // wrong one.
  if (Ref<Card> card = notOwnGeneralList.Get(generalId)) {
    notOwnGeneralList.Remove(generalId);
    ownGeneralList.Set(generalId, card);
    if (engine::Transform* own = parts->GetEngineElementTransform(OwnTable)) {
      card->Object().GetTransform().SetParent(own, false);
    }
    if (notOwnGeneralList.Empty()) BaseExt::SetVisible(*parts, NotOwnHeader, false);
    // The tab shown is applied again: the new general joins its list, the cards it hides keep no
    // place and the list scrolls back into its bounds.
    OnFunction(shownTab_);
    return;
  }
  // Reached when the general had no not-owned card, for instance because it was not visible
  // before. A card is loaded unless the owned table has one already.
  Record record = state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
  if (!record) return;
  if (!ownGeneralList.ContainsKey(generalId)) LoadCard(OwnTable, record, false);
}

// ---- prestige labels ----

Ptr<app::OutEventParam> VTGeneralListView::PlayerPrestigeUpdateInfo(
    const Ptr<app::InputEventParam>& param) {
  // Without a parameter or gains the line list stays empty, but the call still goes on, as it may
  // have to start loading the label template.
  auto gains = param ? param->GetParam<ui::AttributeCtrl::AttributeMap>(kPrestigeGains) : nullptr;
  std::vector<std::string> lines;
  if (gains) lines = ui::AttributeCtrl::AttributeDictToList(gains, ui::AttributeCtrl::kLineText);
  CardOverstepScreenCalculate(lines);
  return nullptr;
}

// Picks the owned cards in view and plays the lines over them. Lines that come before the template
// has arrived are dropped, not kept for later.
void VTGeneralListView::CardOverstepScreenCalculate(const std::vector<std::string>& lines) {
  if (!source) {
    // The first rise only fetches the label; later ones play it.
    if (sourceLoading_) return;
    sourceLoading_ = true;
    app::LoadUnder<engine::SceneObject>(
        kLabelComponent, cachedTransform(), Bind(this, &VTGeneralListView::OnSourceLoaded),
        app::VTLResType::PrefabUIComponent, app::VTLoader::DefaultPriority);
    return;
  }
  if (lines.empty()) return;
  Ref<core::IVTRefData> parts = RefData();
  Ref<ui::UIPanel> panel = parts ? parts->GetEngineElement<ui::UIPanel>(ScrollPanel) : nullptr;
  if (!panel) return;
  halfTfs.clear();
  for (const auto& [id, card] : ownGeneralList) {
    (void)id;
    if (!card || !card->Object().ActiveInHierarchy()) continue;
    const glm::dvec3 at = card->Object().GetTransform().Position();
    // The test uses the card's position, a single point, so a card whose edge shows while that
    // point lies outside the panel gets no lines.
    if (panel->IsVisible(glm::vec3(at))) {
      halfTfs.push_back(Ref<engine::Transform>(&card->Object().GetTransform()));
    }
  }
  for (const Ref<engine::Transform>& card : halfTfs) PlayAttbriteAnimation(card, lines);
}

void VTGeneralListView::OnSourceLoaded(Ref<engine::SceneObject> loaded) {
  // Cleared even when the load failed, so that the next prestige rise tries again.
  sourceLoading_ = false;
  if (!loaded) return;
  // The template stays inactive and is only cloned; PlayLine switches each clone on.
  loaded->SetActive(false);
  source = loaded;
}

void VTGeneralListView::PlayAttbriteAnimation(Ref<engine::Transform> card,
                                              const std::vector<std::string>& lines) {
  if (!card) return;
  // The number of lines still to finish on this card; OnLineFinished counts it down.
  lineCounts_[card.Get()] = static_cast<int>(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Lines start 0.23 seconds apart: three lines begin at 0, 0.23 and 0.46 seconds. The callback
    // holds its own copy of the text because `lines` is gone by the time it runs.
    core::VTTickHelper::Waitfor(Bind(this, [this, card, line] { PlayLine(card, line); }),
                                kLineSeconds * static_cast<float>(i), this);
  }
}

void VTGeneralListView::PlayLine(Ref<engine::Transform> card, const std::string& line) {
  if (!card || !source) return;
  // A label that has finished is reused before a new one is cloned. Clones are also noted in
  // aCacheList, which lets _OnCachePush destroy those still playing as well as those in the pool.
  Ref<ui::nTweenGroup> group = GetCacheAnimation();
  if (!group) {
    Ref<engine::SceneObject> clone = Object().Scene().Clone(*source, card.Get());
    aCacheList.push_back(clone);
    clone->SetActive(true);
    group = clone->GetComponent<ui::nTweenGroup>();
    if (!group) group = clone->GetComponentInChildren<ui::nTweenGroup>(true);
    if (!group) return;
  } else {
    group->Object().GetTransform().SetParent(card.Get(), false);
  }
  engine::Transform& t = group->Object().GetTransform();
  // A pooled label comes from another card or from the end of its last run, so its position, text
  // and tween are all set back before it starts.
  t.SetLocalPosition({0, 0, 0});
  if (Ref<ui::UILabel> label = group->Object().GetComponentInChildren<ui::UILabel>(true)) {
    label->SetTextProperty(line);
  }
  group->SetFinish(Bind(this, [this, card, group] { OnLineFinished(card, group); }));
  group->ResetToBegin();
  group->OnStart(false, 1);
}

Ref<ui::nTweenGroup> VTGeneralListView::GetCacheAnimation() {
  // Takes the label that has waited longest and drops references whose object no longer exists.
  while (!animations.empty()) {
    Ref<ui::nTweenGroup> group = animations.front();
    animations.erase(animations.begin());
    if (group) return group;
  }
  return nullptr;
}

void VTGeneralListView::OnLineFinished(Ref<engine::Transform> card, Ref<ui::nTweenGroup> group) {
  if (group) animations.push_back(group);
  auto count = lineCounts_.find(card.Get());
  // With three lines the count goes to 2 and 1 and returns; at 0 the card leaves both lineCounts_
  // and halfTfs. A card without an entry, as after _OnCachePush has cleared the map, is left
  // alone.
  if (count == lineCounts_.end() || --count->second > 0) return;
  lineCounts_.erase(count);
  std::erase(halfTfs, card);
}

// ---- cache and focus ----

void VTGeneralListView::_OnCachePush() {
  // The pool is emptied first, because its tween groups sit on the labels destroyed just below.
  animations.clear();
  for (const Ref<engine::SceneObject>& label : aCacheList) {
    if (label) label->Scene().DestroyImmediate(label);
  }
  aCacheList.clear();
  lineCounts_.clear();
  halfTfs.clear();
  // The panels let go of their draw lists while the screen waits in the cache.
  cachePanels = Object().GetComponentsInChildren<ui::UIPanel>(true);
  for (const Ref<ui::UIPanel>& panel : cachePanels) {
    if (!panel) continue;
    panel->RemoveAllChildren();
    panel->RemoveAllWidgets();
  }
  VTSceneViewerNoneResponse::_OnCachePush();
}

void VTGeneralListView::_OnCachePop() {
  VTSceneViewerNoneResponse::_OnCachePop();
  // The cards are refreshed before the tab is applied, so the filter and the rebuilt cacheList
  // work on refreshed cards.
  RefreshGeneralAttributes();
  Ref<core::IVTRefData> parts = RefData();
  Ref<ui::VTUIEventTrigger> button =
      parts && parts->Exist(CachePopButton)
          ? parts->GetEngineElement<ui::VTUIEventTrigger>(CachePopButton)
          : nullptr;
  if (!button) return;
  // The tab shown again is the one lit: a tab chosen before the cache stays lit no longer.
  Ext::SetToggleValue(*parts, CachePopButton, true, false);
  // The button's own key runs the filter, so shownTab_, cacheList and both tables agree with the
  // tab that is lit.
  _OnFunction(button->key);
}

void VTGeneralListView::RefreshGeneralAttributes() {
  for (const auto& list : {ownGeneralList, notOwnGeneralList}) {
    for (const auto& [id, card] : list) {
      (void)id;
      if (card) card->RefreshAttribute();
    }
  }
}

// Always springs with kFocusStrength and keeps the target inside the scroll bounds; the requested
// duration has no influence.
void VTGeneralListView::OnFocus(Ref<engine::SceneObject> target, Callback<void()> onFinish,
                                float duration) {
  (void)duration;
  if (!target) return;
  MoveTo(&target->GetTransform(), true, std::move(onFinish), true, kFocusStrength);
}

// Scrolls the panel so that `target` comes to its origin, by spring or at once. Finish callbacks
// gather in _moveFinish and run together when a move ends. `restrictWithinBounds` and `strength`
// apply to the spring only.
void VTGeneralListView::MoveTo(engine::Transform* target, bool isSpring, Callback<void()> onFinish,
                               bool restrictWithinBounds, float strength) {
  if (onFinish) _moveFinish.push_back(std::move(onFinish));
  Ref<core::IVTRefData> parts = RefData();
  Ref<ui::UIPanel> panel = parts ? parts->GetEngineElement<ui::UIPanel>(ScrollPanel) : nullptr;
  if (!panel || !target || panel->clipping() == ui::UIPanel::Clipping::None) return;
  engine::Transform& panelT = panel->Object().GetTransform();
  // The target in the panel's own space; the panel has to move by the opposite amount. With
  // vertical scrolling, a target at y -300 gives a destination of y 300, while an axis that cannot
  // scroll keeps its present position.
  const glm::dvec3 v = panelT.InverseTransformPoint(target->Position());
  Ref<ui::UIScrollView> scroll = panel->Object().GetComponent<ui::UIScrollView>();
  const glm::dvec3 here = panelT.LocalPosition();
  glm::vec3 to{scroll && scroll->canMoveHorizontally() ? -v.x : here.x,
               scroll && scroll->canMoveVertically() ? -v.y : here.y, -v.z};
  if (isSpring) {
    ui::SpringPanel::Begin(panel->Object(), to, strength, restrictWithinBounds,
                           Bind(this, &VTGeneralListView::RunMoveFinish));
    return;
  }
  panelT.SetLocalPosition(to);
  // The clip window moves against the panel, so the visible area stays in place on screen while
  // the content shifts: a panel at y 300 gets a clip offset of -300.
  panel->SetClipOffset({-to.x, -to.y});
  RunMoveFinish();
}

void VTGeneralListView::RunMoveFinish() {
  // The callbacks are taken out before they run. One that starts another move then adds to an
  // empty list and not to the one being walked.
  std::vector<Callback<void()>> pending = std::move(_moveFinish);
  _moveFinish.clear();
  for (auto& action : pending) {
    if (action) action();
  }
}

void VTGeneralListView::_OnDestroy() {
  // The managers are asked for only while they exist, as either may be gone before the view is
  // when everything shuts down.
  if (state::GeneralMgr::HasInstance()) state::GeneralMgr::Instance()->Unregister(this);
  if (app::GameEventManager::HasInstance()) {
    // Removal names the same event, object and method as the registration in _OnStart; a change to
    // one needs the same change in the other.
    app::GameEventManager::Instance()->UnRegister(
        state::PlayerPrestigeManager::kStateEvent,
        Bind(this, &VTGeneralListView::PlayerPrestigeUpdateInfo));
  }
  // Stops layout ticks still pending if the view goes away before the settling steps have run out.
  if (settle_) settle_->Dispose();
  VTSceneViewerNoneResponse::_OnDestroy();
}

void VTGeneralListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralListView>(ui::DescribeScreen<VTGeneralListView>);
}

}  // namespace vt::generals
