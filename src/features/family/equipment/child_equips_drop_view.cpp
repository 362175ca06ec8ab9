/*
 * Shows the maps of the children's suit battles as cards and, after a tap, the stages of one map
 * in a panel. The screen requests the maps on waking; the first kind of answer builds the cards,
 * and later ones are merged into the records the cards hold. Stage cells share those records, so a
 * merge reaches them without a copy, but cards must be updated before the panel redraws. Opening
 * and closing the panel are chains of delayed callbacks and animations, each of which checks again
 * that its objects still exist.
 */
#include "features/family/equipment/child_equips_drop_view.h"

#include <utility>

#include "app/config/const_dict.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "net/request_factory.h"
#include "protocol/combat/formation.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::family {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using messages::ChildrenSuitBattle;
using messages::ChildrenSuitMap;

// The first two delays are in seconds and follow each other on a card tap, so the panel opens
// about 0.3 seconds after it. The last one counts frames.
constexpr float kScrollDelay = 0.1f;
constexpr float kOpenDelay = 0.2f;
constexpr int kScrollFrames = 3;

// Shared by all requests of this screen. Requests that concern no single stage pass 0 for both
// ids.
void SendStage(int8_t reqType, int32_t mapId, int32_t battleId) {
  net::RequestFactory::SendVTQ_ChildrenSuitBattleRequest(reqType, mapId, battleId);
}

}  // namespace

// ---- stage cell ----

void ChildEquipsDropItem::Init(const Ptr<ChildrenSuitBattle>& stage) {
  Resp = stage;
  // The star count is remembered before the first fill, as the baseline against which later
  // answers are compared.
  _initStarNum = stage ? stage->Star_nun() : 0;
  UpdateData(false);
}

// Redraws the cell from its record. State 1 shows the open name, state 0 the closed name and a
// grey picture; with another value both names are hidden. With isUpdate set, a star count that
// differs from the baseline also queues an animation.
void ChildEquipsDropItem::UpdateData(bool isUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Resp) return;
  const bool open = Resp->State() == 1;
  BaseExt::SetVisible(*table, OpenName, open);
  BaseExt::SetVisible(*table, ClosedName, Resp->State() == 0);
  Ext::SetText(*table, OpenName, Resp->Battle_name().Str());
  Ext::SetText(*table, ClosedName, Resp->Battle_name().Str());
  Ext::SetSpriteGray(*table, Unselected, Resp->State() == 0);
  // Star k is shown when the count is above k: with 2 stars, FirstStar and FirstStar + 1 are
  // visible and the rest are hidden.
  for (int k = 0; k < kStars; ++k) BaseExt::SetVisible(*table, FirstStar + k, Resp->Star_nun() > k);
  // The animation is only noted here and played by _OnEable. With a baseline of 1 and a new count
  // of 3, the node is StarAnimationBase + 3.
  if (isUpdate && Resp->Star_nun() != _initStarNum)
    _animNode = StarAnimationBase + Resp->Star_nun();
}

// Plays the animation that UpdateData queued, at the moment the cell is enabled again.
void ChildEquipsDropItem::_OnEable() {
  VTRefBehaviour::_OnEable();
  if (_animNode) {
    if (Ref<core::IVTRefData> table = RefData())
      Ext::StartAnimation(*table, *_animNode, true, true);
  }
  // Moving the baseline and clearing the node make the animation play once: enabling the cell
  // again without a new change plays nothing.
  _initStarNum = Resp ? Resp->Star_nun() : 0;
  _animNode.reset();
}

void ChildEquipsDropItem::SelectItem(bool isSelect) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, Unselected, !isSelect);
  BaseExt::SetVisible(*table, Selected, isSelect);
  // UpdateData greys only the unselected picture, so the selected one gets its grey state here,
  // from the record held at that moment.
  Ext::SetSpriteGray(*table, Selected, Resp && Resp->State() == 0);
}

void ChildEquipsDropItem::OnFunction(int keyEvent) {
  (void)keyEvent;
  // The cell does not mark itself as selected. The panel does that in OnSelect, since it must also
  // release the cell chosen before.
  if (OnSelectItem) OnSelectItem(Ref<ChildEquipsDropItem>(this));
}

void ChildEquipsDropItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildEquipsDropItem>();
}

// ---- map card ----

void ChildEquipsDropTypeItem::Init(const Ptr<ChildrenSuitMap>& map) {
  Resp = map;
  FillData();
}

// Counts the stages with at least one star, not the stars: stages with 3, 0 and 1 stars give 2. A
// card without a record gives 0.
int ChildEquipsDropTypeItem::FindCurrent() const {
  int starred = 0;
  if (!Resp) return 0;
  for (const auto& stage : Resp->ChildrenSuitBattle()) {
    if (stage && stage->Star_nun() > 0) ++starred;
  }
  return starred;
}

void ChildEquipsDropTypeItem::FillData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Resp) return;
  Ext::SetText(*table, NameLabel, Resp->Map_name().Str());
  Ext::SetText(*table, CountLabel,
               Format("{0}{1}", FindCurrent(), app::ConstDict::Instance()->Get(kStarredText)));
  Ext::SetSpriteName(*table, Picture, Resp->Map_icon());
}

// Merges an answer into the card's own stage records, matched by battle id. Only state and stars
// are taken over; names, rewards and the other fields keep their values. Stages absent from the
// answer stay unchanged, and stages the card does not know are ignored.
void ChildEquipsDropTypeItem::UpdateData(const Ptr<ChildrenSuitMap>& newMap) {
  if (!Resp || !newMap) return;
  for (const auto& update : newMap->ChildrenSuitBattle()) {
    if (!update) continue;
    for (const auto& stage : Resp->ChildrenSuitBattle()) {
      if (!stage || stage->Battle_id() != update->Battle_id()) continue;
      // The existing record is changed in place, not replaced, because the panel's cells may be
      // holding the same object.
      stage->SetState(update->State());
      stage->SetStar_nun(update->Star_nun());
      break;
    }
  }
  // The count on the card depends on the stars, so it is redrawn after the merge is complete.
  FillData();
}

// Gives the card's button its guide id. A card without that button or without the guide component
// is left alone.
void ChildEquipsDropTypeItem::SetGuildId(int id) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Button)) return;
  if (Ref<ui::VTGuideNotify> guide = table->GetEngineElement<ui::VTGuideNotify>(Button)) {
    guide->SetGuid(id);
  }
}

void ChildEquipsDropTypeItem::OnFunction(int keyEvent) {
  (void)keyEvent;
  if (OnClickItem) OnClickItem(Ref<ChildEquipsDropTypeItem>(this));
}

void ChildEquipsDropTypeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildEquipsDropTypeItem>();
}

// ---- stage panel ----

void ChildEquipsDropPanel::CopyCard() {
  Ref<core::IVTRefData> table = RefData();
  Ref<core::IVTRefData> card = _currentLevel ? _currentLevel->RefData() : nullptr;
  if (!table || !card) return;
  if (const std::string* name = Ext::GetText(*card, ChildEquipsDropTypeItem::NameLabel)) {
    Ext::SetText(*table, MapName, *name);
  }
  if (const std::string* count = Ext::GetText(*card, ChildEquipsDropTypeItem::CountLabel)) {
    Ext::SetText(*table, MapCount, *count);
  }
  if (const std::string* picture = Ext::GetSpriteName(*card, ChildEquipsDropTypeItem::Picture)) {
    Ext::SetSpriteName(*table, MapPicture, *picture);
  }
}

// Binds the panel to a card and lists its stages. It runs each time the panel opens, also for a
// card shown before.
void ChildEquipsDropPanel::Init(Ref<ChildEquipsDropTypeItem> card) {
  _currentLevel = card;
  // The selection belongs to the previous card. Kept, it would let OnSelect and the buttons work
  // with a stage of another map.
  _currentSelect = nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !card || !card->Resp) return;
  CopyCard();
  Ref<ChildEquipsDropPanel> self(this);
  // The cells hold the card's own stage records, so that updates of the card reach them.
  Ext::UpdateListRef<ChildEquipsDropItem, Ptr<ChildrenSuitBattle>>(
      *table, StageParent, StageTemplate, childEquipsDropItems,
      card->Resp->ChildrenSuitBattle() ? card->Resp->ChildrenSuitBattle()
                                       : List<Ptr<ChildrenSuitBattle>>::Make(),
      [self](ChildEquipsDropItem& cell, const Ptr<ChildrenSuitBattle>& stage) {
        if (self) cell.OnSelectItem = Bind(self.Get(), &ChildEquipsDropPanel::OnSelect);
        // Cells are reused between maps and _currentSelect is already cleared, so OnSelect would
        // not remove an old highlight; it has to be taken off here.
        cell.SelectItem(false);
        cell.Init(stage);
      },
      [self] {
        if (self) self->SelectLevelItem();
      },
      nullptr, true);
}

// Chooses the stage to start with: the first open one without stars, or else the last one shown,
// whatever its state. With stars 3, 0, 0 and states 1, 1, 0 it is the second; with stars 3, 2, 1
// it is the third.
void ChildEquipsDropPanel::SelectLevelItem() {
  Ref<ChildEquipsDropItem> chosen;
  Ref<ChildEquipsDropItem> last;
  for (const Ref<ChildEquipsDropItem>& cell : childEquipsDropItems) {
    // Hidden cells are left over from a map with more stages and still hold its records, so they
    // must not be chosen.
    if (!cell || !cell->Resp || !cell->Object().ActiveSelf()) continue;
    last = cell;
    if (!chosen && cell->Resp->State() == 1 && cell->Resp->Star_nun() == 0) chosen = cell;
  }
  if (!chosen) chosen = last;
  if (chosen) OnSelect(chosen);
}

// Makes a cell the current stage and refreshes all that depends on it. Calling it again with the
// same cell is allowed and is how UpdateData refreshes the details.
void ChildEquipsDropPanel::OnSelect(Ref<ChildEquipsDropItem> cell) {
  if (!cell || !cell->Resp) return;
  if (_currentSelect && _currentSelect != cell) _currentSelect->SelectItem(false);
  // This must be set before ButtonState and ShowRewards, which read the stage from here and not
  // from an argument.
  _currentSelect = cell;
  cell->SelectItem(true);
  Ref<ChildEquipsDropPanel> self(this);
  // The scroll comes some frames later, when the panel or the cell may be gone, so both are
  // checked again.
  core::VTTickHelper::Waitfor(Unbound<void()>([self, cell] {
                                if (!self || !cell) return;
                                Ref<core::IVTRefData> t = self->RefData();
                                if (t && t->Exist(StageScroll)) {
                                  Ext::MovePanelTo(*t, StageScroll, &cell->Object().GetTransform(),
                                                   true);
                                }
                              }),
                              kScrollFrames, core::FrameCountType::EndOfFrame, this);
  if (Ref<core::IVTRefData> table = RefData())
    Ext::SetText(*table, DescLabel, cell->Resp->Desc().Str());
  ButtonState();
  ShowRewards();
}

// Shows the rewards of the current stage, loading the reward list on first use. A stage without
// rewards passes an empty list, not null.
void ChildEquipsDropPanel::ShowRewards() {
  auto rewards = [this] {
    return _currentSelect && _currentSelect->Resp && _currentSelect->Resp->DropResource()
               ? _currentSelect->Resp->DropResource()
               : List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  };
  if (_resourcePrefabControl) return _resourcePrefabControl->Build(rewards());
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(RewardMount) : nullptr;
  // While a load is running, further selections start no second one. They lose nothing, because
  // the callback reads the current stage when it arrives.
  if (_loading || !mount) return;
  _loading = true;
  Ref<ChildEquipsDropPanel> self(this);
  ui::ViewUtils::LoadAwards(Ref<engine::Transform>(mount),
                            [self](const Ref<ui::ResourcePrefabControl>& list) {
                              if (!self) return;
                              // The flag is cleared before the result is checked, so that a failed
                              // load can be tried again at the next selection.
                              self->_loading = false;
                              if (!list) return;
                              // The list is stored before ShowRewards is called again; that call
                              // then takes the short way through Build and does not load again.
                              self->_resourcePrefabControl = list;
                              // The stage chosen by now, which may not be the one that asked.
                              self->ShowRewards();
                            });
}

// Switches between two groups of parts by the stage's stars. With a threshold of 3, 2 stars show
// BelowThreshold and 3 show AtThreshold. If the layout gives no threshold it is 0, and a stage
// without stars already counts as reached.
void ChildEquipsDropPanel::ButtonState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !_currentSelect || !_currentSelect->Resp) return;
  const int threshold = table->Exist(StarThreshold) ? table->GetElement<int>(StarThreshold) : 0;
  const bool below = _currentSelect->Resp->Star_nun() < threshold;
  BaseExt::SetVisible(*table, BelowThreshold, below);
  BaseExt::SetVisible(*table, AtThreshold, !below);
}

// Redraws the open panel after its card has been updated. Passing true lets cells whose stars
// changed queue their animation.
void ChildEquipsDropPanel::UpdateData() {
  for (const Ref<ChildEquipsDropItem>& cell : childEquipsDropItems) {
    if (cell) cell->UpdateData(true);
  }
  CopyCard();
  // The stage the player chose stays chosen: only its text, stars and rewards follow the answer.
  if (_currentSelect && _currentSelect->Object().ActiveSelf()) return OnSelect(_currentSelect);
  SelectLevelItem();
}

// Opens the formation editor for the current stage. No fight request is sent here; it goes out
// when the editor calls onSend.
void ChildEquipsDropPanel::OpenFormation() {
  if (!_currentSelect || !_currentSelect->Resp || !_currentLevel || !_currentLevel->Resp) return;
  // The fight goes to the stage the editor was opened for, whatever answers come meanwhile.
  const int32_t mapId = _currentLevel->Resp->Map_id();
  const int32_t battleId = _currentSelect->Resp->Battle_id();
  army::FormationEditorSettings settings;
  settings.sceneId = app::SceneIds::kFormationEditor;
  settings.embattleType = static_cast<int32_t>(messages::EmbattleType::ChildrenSuitFight);
  settings.generalType = state::GeneralType::Child;
  settings.conditionJson = _currentSelect->Resp->Prohibit_json().Str();
  settings.onSend = Unbound<void()>([mapId, battleId] { SendStage(FightReq, mapId, battleId); });
  army::OpenFormationEditor(std::move(settings));
}

void ChildEquipsDropPanel::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case FightKey:
      // A fight goes by way of the formation editor, while OtherKey sends its request for the same
      // map and stage at once.
      if (_currentSelect) OpenFormation();
      return;
    case OtherKey:
      if (_currentSelect && _currentSelect->Resp && _currentLevel && _currentLevel->Resp) {
        SendStage(OtherReq, _currentLevel->Resp->Map_id(), _currentSelect->Resp->Battle_id());
      }
      return;
    case BackKey: return OnBack();
    default: break;
  }
}

void ChildEquipsDropPanel::OnBack() {
  if (OnBackAction) OnBackAction();
}

void ChildEquipsDropPanel::Describe(engine::ComponentRegistry& registry) {
  ChildEquipsDropItem::Describe(registry);
  registry.Register<ChildEquipsDropPanel>();
}

// ---- screen ----

Ref<ChildEquipsDropPanel> ChildEquipsDropView::Panel() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(StagePanel)
             ? table->GetEngineElement<ChildEquipsDropPanel>(StagePanel)
             : nullptr;
}

// Connects the panel's back button to ClosePanel before any map can be opened.
void ChildEquipsDropView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  if (Ref<ChildEquipsDropPanel> panel = Panel()) {
    panel->OnBackAction = Bind(this, &ChildEquipsDropView::ClosePanel);
  }
  // The screen asks for its maps itself: its first record is the full list.
  SendStage(StagesReq, 0, 0);
}

// Handles each answer to this screen. The request type decides whether the maps are a full list
// that rebuilds the cards or changes to be merged into them.
void ChildEquipsDropView::_OnInit() {
  const Ptr<messages::VTQ_ChildrenSuitBattleResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  const auto& maps = answer->ChildrenSuitMapList();
  if (answer->__isset.childrenSuitMapList && maps) {
    if (answer->ReqType() == StagesReq) {
      Ref<ChildEquipsDropView> self(this);
      int position = 0;
      // The position counter is captured by reference, so the cards must be filled within this
      // call. The first card gets kGuideBase, the third kGuideBase + 2.
      Ext::UpdateListRef<ChildEquipsDropTypeItem, Ptr<ChildrenSuitMap>>(
          *table, CardParent, CardTemplate, childEquipsDropTypeItems, maps,
          [self, &position](ChildEquipsDropTypeItem& card, const Ptr<ChildrenSuitMap>& map) {
            if (self) card.OnClickItem = Bind(self.Get(), &ChildEquipsDropView::TypeItemClick);
            card.Init(map);
            card.SetGuildId(kGuideBase + position++);
          },
          nullptr, nullptr, true);
    } else {
      for (const auto& map : maps) {
        if (!map) continue;
        for (const Ref<ChildEquipsDropTypeItem>& card : childEquipsDropTypeItems) {
          // Changes are matched by map id, so their order and number need not follow the cards. A
          // map without a card is skipped.
          if (card && card->Resp && card->Resp->Map_id() == map->Map_id()) {
            card->UpdateData(map);
            break;
          }
        }
      }
      Ref<ChildEquipsDropPanel> panel = Panel();
      // This comes after the loop because the panel copies its heading from the updated card. A
      // hidden panel needs no refresh, since Init fills it from the card when it opens.
      if (panel && panel->Object().ActiveSelf()) panel->UpdateData();
    }
  }
  // The count is handled apart from the maps, so an answer that carries only this number still
  // updates the label.
  if (answer->__isset.times) Ext::SetText(*table, TimesLabel, std::to_string(answer->Times()));
}

// Scrolls the tapped card into place and then opens its stages, with one delay before each step.
void ChildEquipsDropView::TypeItemClick(Ref<ChildEquipsDropTypeItem> card) {
  if (!card) return;
  // OpenSubPanel reads this field and not the captured card, so a second tap during the delays
  // decides which map opens.
  _current = card;
  Ref<ChildEquipsDropView> self(this);
  core::VTTickHelper::Waitfor(
      Unbound<void()>([self, card] {
        if (!self || !card) return;
        if (Ref<core::IVTRefData> t = self->RefData(); t && t->Exist(CardScroll)) {
          if (auto scroll = t->GetEngineElement<ui::UIScrollView>(CardScroll))
            scroll->ResetPosition();
          Ext::MovePanelTo(*t, CardScroll, &card->Object().GetTransform(), true);
        }
        core::VTTickHelper::Waitfor(Unbound<void()>([self] {
                                      if (self) self->OpenSubPanel();
                                    }),
                                    kOpenDelay, self.Get());
      }),
      kScrollDelay, this);
}

// Opens the stage panel with a flying copy of the card. The real card is hidden meanwhile, so that
// the two are not seen together.
void ChildEquipsDropView::OpenSubPanel() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !_current) return;
  BaseExt::SetVisible(*table, StagePanel, true);
  // The map cards stay behind the open panel, so their triggers are switched off until ClosePanel
  // has finished.
  SetMapsTappable(false);
  Ref<ChildEquipsDropPanel> panel = Panel();
  _current->Object().SetActive(false);
  Ext::StartAnimation(*table, OpenAnimation, true, true);
  if (!panel) return;
  // The panel is filled before the flight begins, so the flying card already carries this map's
  // heading.
  panel->Init(_current);
  Ref<core::IVTRefData> parts = panel->RefData();
  if (!parts || !parts->Exist(ChildEquipsDropPanel::FlyCard)) return;
  engine::Transform* fly = parts->GetEngineElementTransform(ChildEquipsDropPanel::FlyCard);
  // The copy starts where the real card stands. Without a target in the layout it stays there and
  // the entry animation is not played.
  fly->SetPosition(_current->Object().GetTransform().Position());
  if (!parts->Exist(ChildEquipsDropPanel::FlyTarget)) return;
  engine::Transform* target = parts->GetEngineElementTransform(ChildEquipsDropPanel::FlyTarget);
  Ref<ChildEquipsDropPanel> keep = panel;
  auto tween = ui::TweenPosition::Begin(fly->Object(), ChildEquipsDropPanel::kFlySeconds,
                                        glm::vec3(target->Position()), true);
  auto landed = Unbound<void()>([keep] {
    if (!keep) return;
    if (Ref<core::IVTRefData> t = keep->RefData()) {
      Ext::StartAnimation(*t, ChildEquipsDropPanel::InAnimation, true, true);
    }
  });
  if (tween) {
    tween->SetOnFinished(landed);
  } else {
    // Without a tween there is no finish event to wait for, so the entry animation starts at once.
    landed();
  }
}

// The maps are found through the element that also carries the opening animation; each event
// trigger returned under it is switched.
void ChildEquipsDropView::SetMapsTappable(bool tappable) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> maps = table && table->Exist(OpenAnimation)
                                      ? table->GetEngineElementSceneObject(OpenAnimation)
                                      : nullptr;
  if (!maps) return;
  for (const Ref<ui::VTUIEventTrigger>& trigger :
       maps->GetComponentsInChildren<ui::VTUIEventTrigger>(true)) {
    if (trigger) trigger->SetEnabled(tappable);
  }
}

// Leaves the panel in the reverse order of OpenSubPanel: the panel's parts go out first, then the
// card flies back while the screen's closing animation runs.
void ChildEquipsDropView::ClosePanel() {
  Ref<ChildEquipsDropPanel> panel = Panel();
  Ref<core::IVTRefData> parts = panel ? panel->RefData() : nullptr;
  if (!parts) return;
  Ref<ChildEquipsDropView> self(this);
  auto hide = Unbound<void()>([self] {
    if (!self) return;
    Ref<core::IVTRefData> t = self->RefData();
    if (!t) return;
    // Hiding the panel, enabling the maps and showing the real card wait for the end of this
    // animation; done earlier, they would cut off the way out or allow a new tap during it.
    Ext::StartAnimation(*t, CloseAnimation, true, true, Unbound<void()>([self] {
      if (!self) return;
      if (Ref<core::IVTRefData> tt = self->RefData()) {
        BaseExt::SetVisible(*tt, StagePanel, false);
      }
      self->SetMapsTappable(true);
      if (self->_current) self->_current->Object().SetActive(true);
    }));
  });
  Ext::StartAnimation(
      *parts, ChildEquipsDropPanel::OutAnimation, true, true, Unbound<void()>([self, hide] {
        if (!self) return;
        Ref<ChildEquipsDropPanel> p = self->Panel();
        Ref<core::IVTRefData> pp = p ? p->RefData() : nullptr;
        if (!pp || !pp->Exist(ChildEquipsDropPanel::FlyCard) || !self->_current) {
          return;
        }
        engine::Transform* fly = pp->GetEngineElementTransform(ChildEquipsDropPanel::FlyCard);
        // The target is the position of the real card, which is still hidden at this point but
        // keeps its place.
        ui::TweenPosition::Begin(fly->Object(), ChildEquipsDropPanel::kFlySeconds,
                                 glm::vec3(self->_current->Object().GetTransform().Position()),
                                 true);
        hide();
      }));
}

void ChildEquipsDropView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    // This request concerns no particular map, so both ids are 0.
    case DropKey: return SendStage(DropReq, 0, 0);
    case CloseKey: return OnBack();
    default: break;
  }
}

// Registers the screen with its parts; the panel in turn registers the stage cell, so one call is
// enough for all four types.
void ChildEquipsDropView::Describe(engine::ComponentRegistry& registry) {
  ChildEquipsDropTypeItem::Describe(registry);
  ChildEquipsDropPanel::Describe(registry);
  registry.Register<ChildEquipsDropView>(ui::DescribeScreen<ChildEquipsDropView>);
}

}  // namespace vt::family
