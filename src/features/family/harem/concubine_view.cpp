/*
 * Shows one concubine in full and opens the screens that belong to her. Init stores her record and
 * UpdateData redraws everything from it, then passes the refresh on to the event and favour
 * screens if they are open. Figures, cost cells and child panels load asynchronously, so their
 * callbacks look again at what is current before they show anything. Key presses enter through
 * OnFunction, which makes sure there is a record before the private steps use it. Speech runs
 * apart from this, on animations and one timer that TalkContent starts and StopTalk ends.
 */
#include "features/family/harem/concubine_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/load_under.h"
#include "app/managers/general_talk_manager.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/family/children/child_info_panel.h"
#include "features/family/harem/concubine_children_interaction_list_view.h"
#include "features/family/harem/concubine_event_view.h"
#include "features/family/harem/concubine_up_lv_view.h"
#include "resources/screens/scene_mgr.h"
#include "state/new_tag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/ui_event_trigger.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::family {
namespace {

using core::VTRefDataBaseExtension;
using messages::BelleData;
using messages::BelleEvent;
using ui::VTRefDataExtension;

constexpr int kFigurePriority = 50;

// Passes over ids the table lacks, so a layout may leave out any element shown through it.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

void Say(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

// Init sets the id of the concubine on show; leaving her, by a step or by closing the screen, sets
// it back to 0.
void SetNewTagExtra(int32_t id) {
  if (state::NewTagMgr::HasInstance()) state::NewTagMgr::Instance()->SetExtraId(id);
}

bool IsFull(const BelleData& belle) {
  return belle.FavorDegree() >= belle.MaxFavorDegree();
}

std::vector<std::string> Texts(const List<protocol::String>& list) {
  std::vector<std::string> texts;
  // A missing list reads as an empty one, which makes FillLabels hide its labels.
  if (!list) return texts;
  for (const protocol::String& text : list) texts.push_back(text.Str());
  return texts;
}

}  // namespace

void ConcubineView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  background.DisableBackgroundCloseEvent();
}

void ConcubineView::_OnDestroy() {
  SetNewTagExtra(0);
  // Stops the pending end of a spoken line before the base class tears the screen down.
  if (talkExit_) talkExit_->Dispose();
  VTSceneViewer::_OnDestroy();
}

void ConcubineView::SetHeartElement(const Ref<engine::SceneObject>& heart) {
  Ref<core::IVTRefData> table = RefData();
  // The template is handed on to the event, event list and favour screens too, so one already in
  // the table is left alone.
  if (table && heart && !table->Exist(HeartTemplate)) {
    table->SetElement(HeartTemplate, engine::Value(heart));
  }
}

void ConcubineView::Init(const Ptr<BelleData>& belle) {
  _current = belle;
  // With a null record this returns at once: the old picture stays, and afterwards OnFunction
  // answers only the close key.
  UpdateData();
  if (belle) SetNewTagExtra(belle->Id());
}

// Redraws the whole screen from the stored record; it is used both for a new concubine and for
// news about the same one.
void ConcubineView::UpdateData() {
  Ref<core::IVTRefData> ref = RefData();
  if (!_current || !ref) return;
  core::IVTRefData& table = *ref;
  const BelleData& belle = *_current;
  // Must be worked out before _shownId is overwritten. It tells the parts below whether data
  // missing from the record means "unchanged" or "clear what the last concubine left".
  const bool another = belle.Id() != _shownId;
  _shownId = belle.Id();
  // State 0 is a concubine not yet won; her layout uses other groups and other attribute parents.
  const bool won = belle.State() != 0;
  Visible(table, NotWonGroup, !won);
  Visible(table, WonGroup, won);
  Visible(table, FavourButton, won);
  Say(table, ClanLabel,
      app::ConstDict::Instance()->GetStringDictValue(kClanNames, belle.Clan_id()).Str());
  Say(table, NameLabel, belle.Name().Str());
  if (table.Exist(TraitBadge) && belle.Trait_img() != 0) {
    VTRefDataExtension::SetSpriteName(table, TraitBadge, belle.Trait_img());
  }
  ShowFigure();
  Say(table, StoryLabel, belle.BelleDesc().Str());
  ShowChildren(belle, another);
  const bool full = IsFull(belle);
  ShowAttributes(belle, full, another);
  AcquireItem(belle);
  Visible(table, FillingGroup, !full);
  Visible(table, FillingMark, !full);
  Visible(table, FullGroup, full);
  Visible(table, FullMark, full);
  Say(table, RankLabel, belle.RelationName().Str());
  // The next rank is named only once the bar is full; before that the label is blanked.
  Say(table, NextRankLabel, full ? belle.NextRelationName().Str() : "");
  ShowHearts(table, HeartRow, HeartTemplate, _progressList, belle.RelationMaxLevel(),
             belle.RelationLevel(), 50);
  Say(table, FavourLabel, Format("({0}/{1})", belle.FavorDegree(), belle.MaxFavorDegree()));
  if (Ref<ConcubineEventView> event =
          resources::SceneMgr::Instance()->Get<ConcubineEventView>(kConcubineEventScene)) {
    event->UpdateData();
    // Passing true marks this as the server's update, which lets a hold waiting on that panel send
    // its next use.
    event->UpdateLvPanelData(_current, true);
  }
  if (Ref<ConcubineUpLVView> favour =
          resources::SceneMgr::Instance()->Get<ConcubineUpLVView>(kConcubineUpLvScene)) {
    // Compares the record objects, not their ids, so a form that was opened on a different record
    // is left as it is.
    if (favour->resp == _current) favour->UpdateData(true);
  }
  if (belle.ChildrenStr()) {
    int k = 0;
    for (const auto& [portrait, text] : belle.ChildrenStr()) {
      // The pairs take consecutive ids from FirstPairPortrait and FirstPairLabel, so the limit
      // keeps k from running past either range.
      if (k >= kMaxPairs) break;
      if (table.Exist(FirstPairPortrait + k)) {
        VTRefDataExtension::SetGeneralSpriteIcon(table, FirstPairPortrait + k, portrait, true);
      }
      Visible(table, FirstPairPortrait + k, true);
      Visible(table, FirstPairLabel + k, true);
      Say(table, FirstPairLabel + k, text.Str());
      ++k;
    }
  }
}

// One figure load at a time; a refresh for another concubine while one loads is picked up when
// that load ends, so a quick step never leaves the previous figure on show.
void ConcubineView::ShowFigure() {
  const int32_t image = _current->Image();
  auto cached = _dict.find(image);
  // The entry may exist while its object is gone, so the reference is tested as well; a dead one
  // is loaded again.
  if (cached != _dict.end() && cached->second) {
    // The figure about to be shown is not switched off first, so a refresh of the same concubine
    // does not restart it.
    if (_cur && _cur != cached->second) _cur->SetActive(false);
    _cur = cached->second;
    _cur->SetActive(true);
    return;
  }
  if (_isLoadingGo) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(FigureMount) : nullptr;
  // Leaves before the loading flag is raised; otherwise a missing mount would block later loads
  // for good.
  if (!mount) return;
  _isLoadingGo = true;
  app::LoadObjectUnder(image, app::VTLResType::Prefab2DBoneAnimation, *mount, kFigurePriority,
                       Bind(this, [this, image](Ref<engine::SceneObject> figure) {
                         OnFigureLoaded(image, figure);
                       }));
}

void ConcubineView::OnFigureLoaded(int32_t imageId, Ref<engine::SceneObject> figure) {
  _isLoadingGo = false;
  if (figure) {
    figure->GetTransform().SetLocalPosition(glm::dvec3(0));
    _dict[imageId] = figure;
    // Stored hidden: a figure that arrives late is kept for a later visit without appearing over
    // the present one.
    figure->SetActive(false);
  }
  if (!_current) return;
  // Suppose 11 is loading when the player steps to 12: ShowFigure returns on the flag, then 11
  // arrives, differs from 12, and this call starts the load of 12. It comes before the test for a
  // failed load, so a failure of 11 does not hold up 12.
  if (_current->Image() != imageId) return ShowFigure();
  // A failed load of the wanted figure ends here; asking again at once could repeat without end.
  // The next refresh tries it anew.
  if (!figure) return;
  if (_cur && _cur != figure) _cur->SetActive(false);
  _cur = figure;
  _cur->SetActive(true);
}

void ConcubineView::FillLabels(int parentId, const std::vector<std::string>& texts,
                               std::vector<Ref<engine::SceneObject>>& labels) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table ? table->GetEngineElementTransform(parentId) : nullptr;
  if (!parent || !table->Exist(AttributeTemplate)) return;
  // Runs to the longer of the two, making labels that lack and hiding those left over. Three texts
  // over five labels fill the first three and hide two; four texts over two labels make two more.
  for (size_t k = 0; k < std::max(texts.size(), labels.size()); ++k) {
    if (k >= labels.size()) {
      Ref<engine::SceneObject> made =
          VTRefDataBaseExtension::Instantiate(*table, parent, AttributeTemplate);
      if (!made) return;
      labels.push_back(made);
    }
    Ref<engine::SceneObject>& label = labels[k];
    if (!label) continue;
    // The same labels serve the won and the not-won layout, so they move to the parent in use now.
    if (label->GetTransform().Parent() != parent) label->GetTransform().SetParent(parent, false);
    label->SetActive(k < texts.size());
    if (k < texts.size()) {
      if (Ref<ui::UILabel> text = label->GetComponent<ui::UILabel>()) text->SetText(texts[k]);
    }
  }
  // Comes last, when it is settled which labels are visible.
  VTRefDataExtension::Reposition(*table, parentId);
}

void ConcubineView::ShowAttributes(const BelleData& belle, bool full, bool another) {
  const bool won = belle.State() != 0;
  const auto& groups = belle.AttrList();
  // Group 0 holds the main attributes and group 1 the second block, which is looked at only when
  // group 0 is there.
  const List<protocol::String>* first = groups ? groups.Find(0) : nullptr;
  if (first) {
    FillLabels(won ? WonAttributes : NotWonAttributes, Texts(*first), _attributeLabels);
    if (const List<protocol::String>* second = groups.Find(1)) {
      FillLabels(won ? WonSecondAttributes : NotWonSecondAttributes, Texts(*second),
                 _secondAttributeLabels);
    } else if (another) {
      FillLabels(won ? WonSecondAttributes : NotWonSecondAttributes, {}, _secondAttributeLabels);
    }
  } else if (another) {
    FillLabels(won ? WonAttributes : NotWonAttributes, {}, _attributeLabels);
    FillLabels(won ? WonSecondAttributes : NotWonSecondAttributes, {}, _secondAttributeLabels);
  }
  if (full) {
    FillLabels(RankPair, {belle.CurrentAttr().Str(), belle.NextAttr().Str()}, _rankPairLabels);
    // Left alone while the bar is not full, so ConcubineScreenText can still return the last
    // promised attribute after the bar has emptied.
    LastAttbrite = belle.NextAttr().Str();
  } else {
    FillLabels(RankPair, {}, _rankPairLabels);
  }
}

// The price of winning her: the shared cost cells. Each cell's owned count against its need goes
// to the bar beside them whenever it changes, and a tap on the bar does what a tap on that cell
// does.
void ConcubineView::AcquireItem(const BelleData& belle) {
  Ref<core::IVTRefData> table = RefData();
  const auto& costs = belle.ResourceList();
  // The control is loaded once and then rebuilt with the new costs.
  if (consumablePrefabControl) return consumablePrefabControl->Build(costs);
  if (_isLoading || !table->Exist(PriceMount)) return;
  _isLoading = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(PriceMount)),
      [self = Ref<ConcubineView>(this)](const Ref<ui::ConsumablePrefabControl>& loaded) {
        if (!self) return;
        // Lowered even when the load failed, so that the next refresh may try again.
        self->_isLoading = false;
        self->consumablePrefabControl = loaded;
        if (!loaded) return;
        // The cell id, scale and callback are set before Build, so they are in place for the cells
        // it makes.
        loaded->SetPrefabItemId(kCostCell);
        loaded->StyleItemScale(1);
        loaded->GetConcretenessItem(Bind(self.Get(), &ConcubineView::OnCostCell));
        // Uses the record current now, because the player may have stepped on while the control
        // was loading.
        if (self->_current) loaded->Build(self->_current->ResourceList());
      });
}

// Runs for whichever cell reports its counts. Label, bar and tap action are shared, so with
// several costs the last cell to report holds them.
void ConcubineView::OnCostCell(Ref<ui::ItemCellView> cell) {
  Ref<core::IVTRefData> table = RefData();
  if (!cell || !table) return;
  const int64_t owned = cell->ItemNum();
  const int64_t need = cell->ItemNumReq();
  Say(*table, PriceLabel, Format("{0}/{1}", owned, need));
  // A price of nothing is paid already.
  if (table->Exist(PriceBar)) {
    // Owning 3 of 4 gives 0.75. The need is tested first because it may be 0, and the value is not
    // capped here when more is owned than needed.
    VTRefDataExtension::SetSliderValue(
        *table, PriceBar, need > 0 ? static_cast<float>(owned) / static_cast<float>(need) : 1.0f);
  }
  // The bar says the counts; the cell shows the item alone.
  if (Ref<core::IVTRefData> parts = cell->RefData();
      parts && parts->Exist(ui::ItemCellView::HaveNeedLabel))
    VTRefDataExtension::SetText(*parts, ui::ItemCellView::HaveNeedLabel, "");
  // Remembers this cell, so ClickCostItem acts on the one whose counts the bar shows.
  onAdd = Bind(this, [cell] {
    if (cell) cell->OnFunction();
  });
}

void ConcubineView::ClickCostItem() {
  // Before any cell has reported there is nothing to tap.
  if (onAdd) onAdd();
}

// Her children's portraits; a reply without the children leaves the last ones on show.
void ConcubineView::ShowChildren(const BelleData& belle, bool another) {
  List<Ptr<messages::ChildrenData>> children = belle.ChildrenDataList();
  if (!children && !another) return;
  // For another concubine a missing list becomes an empty one, which carries on below and clears
  // the old portraits.
  if (!children) children = List<Ptr<messages::ChildrenData>>::Make();
  // The pairs are collected afresh by the callback below; without this, reused sprites would still
  // match the children they showed before.
  _childDict.clear();
  VTRefDataExtension::UpdateListRef<ui::UISprite, Ptr<messages::ChildrenData>>(
      *this, ChildParent, ChildTemplate, _children, children,
      [this](ui::UISprite& sprite, const Ptr<messages::ChildrenData>& child) {
        if (!child) return;
        app::VTGeneralIconLoader::Load(Ref<engine::Component>(&sprite), child->Icon(), false,
                                       false);
        _childDict.emplace_back(Ref<ui::UISprite>(&sprite), child);
      },
      nullptr, nullptr, true);
  if (Ref<core::IVTRefData> table = RefData()) {
    Visible(*table, ChildrenHeading, !children.Empty());
    Visible(*table, NoChildrenLabel, children.Empty());
  }
}

Ptr<messages::ChildrenData> ConcubineView::ChildOf(const Ref<ui::UISprite>& sprite) const {
  // Sprites that no longer exist are passed over, and a sprite without a child gives null, which
  // ClickChildItem takes as "do nothing".
  for (const auto& [shown, child] : _childDict) {
    if (shown && shown == sprite) return child;
  }
  return nullptr;
}

void ConcubineView::ClickTappedChild() {
  // The described method takes no argument, so the tapped portrait is found through the trigger
  // that is firing.
  Ref<ui::UIEventTrigger> trigger = ui::UIEventTrigger::current;
  if (!trigger) return;
  ClickChildItem(trigger->Object().GetComponent<ui::UISprite>());
}

void ConcubineView::ClickChildItem(const Ref<ui::UISprite>& sprite) {
  if (!sprite || !ChildOf(sprite)) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ChildPanelMount)) return;
  // The place in the portrait list decides on which side of the portrait the panel opens.
  auto at = std::find(_children.begin(), _children.end(), sprite);
  if (at == _children.end()) return;
  const int index = static_cast<int>(at - _children.begin());
  Ref<ui::UISprite> tapped = sprite;
  ui::ViewUtils::LoadComponent(
      ChildInfoPanel::kComponentId,
      Ref<engine::Transform>(table->GetEngineElementTransform(ChildPanelMount)),
      [tapped, index](const Ref<engine::SceneObject>& panel) {
        // The portrait may have gone while the panel was loading, and its position is needed
        // below.
        if (!panel || !tapped) return;
        Ref<ChildInfoPanel> info = panel->GetComponent<ChildInfoPanel>();
        Ref<core::IVTRefData> parts = info ? info->RefData() : nullptr;
        // Moves the panel's inner body where there is one, otherwise the whole panel.
        engine::Transform* body = parts && parts->Exist(ChildInfoPanel::Body)
                                      ? parts->GetEngineElementTransform(ChildInfoPanel::Body)
                                      : &panel->GetTransform();
        glm::dvec3 where = tapped->Object().GetTransform().Position();
        const bool toRight = index == 0 || (index + 1) % kChildrenPerRow == 0;
        where.x += toRight ? kChildPanelShift : -kChildPanelShift;
        body->SetPosition(where);
      });
}

void ConcubineView::TalkContent() {
  Ref<core::IVTRefData> table = RefData();
  if (!_current || !table) return;
  auto talks = app::GeneralTalkManager::Instance();
  Ptr<data::GeneralTalkItem> record = talks->GetItem(kTalkEvent);
  const List<protocol::String> lines = talks->GetTalkDicByEventId(kTalkEvent, _current->Icon());
  // With nothing to say the bubble is hidden and the text emptied, so no earlier line stays on
  // show.
  if (!lines || lines.Empty()) {
    talkLine_.clear();
    Visible(*table, TalkBubble, false);
    return Say(*table, TalkLabel, "");
  }
  Visible(*table, TalkBubble, true);
  talkLine_ = lines[app::Utils::GetRand(0, lines.Count() - 1)].Str();
  Say(*table, TalkLabel, talkLine_);
  // StopTalk fades the label to 0, so a new line has to bring it back.
  VTRefDataExtension::SetAlpha(*table, TalkLabel, 1);
  if (table->Exist(TalkIn)) VTRefDataExtension::StartAnimation(*table, TalkIn, true, true);
  // Without this the timer of the previous line would close the new one too early.
  if (talkExit_) talkExit_->Dispose();
  // The record keeps milliseconds: 2500 becomes 2.5 seconds. Without a record the line stays for
  // 3.
  const float seconds = record ? static_cast<float>(record->Duration()) / 1000.0f : 3.0f;
  talkExit_ = core::VTTickHelper::Waitfor(Bind(this,
                                               [this] {
                                                 Ref<core::IVTRefData> parts = RefData();
                                                 if (parts && parts->Exist(TalkOut)) {
                                                   VTRefDataExtension::StartAnimation(
                                                       *parts, TalkOut, true, true);
                                                 }
                                               }),
                                          seconds, this);
}

void ConcubineView::OpenViewAnimation(bool toggled) {
  Ref<core::IVTRefData> table = RefData();
  const int group = toggled ? OpenByStep : OpenFromList;
  if (table && table->Exist(group)) {
    VTRefDataExtension::StartAnimation(*table, group, false, true,
                                       Bind(this, &ConcubineView::TalkContent));
    return;
  }
  TalkContent();
}

void ConcubineView::OnClickBeauty() {
  Ref<core::IVTRefData> table = RefData();
  if (!_current || !table) return;
  if (table->Exist(FigureTapped))
    VTRefDataExtension::StartAnimation(*table, FigureTapped, false, true);
  TalkContent();
}

void ConcubineView::StopTalk() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int group :
       {static_cast<int>(TalkIn), static_cast<int>(TalkOut), static_cast<int>(FigureTapped)}) {
    if (table->Exist(group)) VTRefDataExtension::StopAnimation(*table, group, false, true);
  }
  // The timer has to go too, or it would play the closing animation after the talk was stopped.
  if (talkExit_) talkExit_->Dispose();
  if (table->Exist(TalkLabel)) VTRefDataExtension::SetAlpha(*table, TalkLabel, 0);
}

void ConcubineView::Step(bool next) {
  StopTalk();
  // Read before the callbacks run, since they may replace the record. _current must be set, which
  // OnFunction has checked.
  const int32_t id = _current->Id();
  if (next && OnNext) OnNext(id);
  if (!next && OnPrev) OnPrev(id);
  SetNewTagExtra(0);
}

void ConcubineView::OpenEvent() {
  const auto& events = _current->BelleEventList();
  if (!events) return;
  const int32_t current = _current->Event_id();
  // Picks the event whose id the record names as current, skipping null entries; if none matches,
  // no screen opens.
  auto found = std::find_if(events.begin(), events.end(), [current](const Ptr<BelleEvent>& event) {
    return event && event->Id() == current;
  });
  if (found == events.end()) return;
  Ptr<BelleEvent> event = *found;
  // Held for the callback, so the event and the record still belong together if the player steps
  // on during the load.
  Ptr<BelleData> belle = _current;
  Ref<engine::SceneObject> heart =
      RefData() ? RefData()->GetEngineElementSceneObject(HeartTemplate) : nullptr;
  resources::SceneMgr::Instance()->LoadAsync(
      kConcubineEventScene, Bind(this, [event, belle, heart](Ref<ui::IVTSceneViewer> screen) {
        Ref<ConcubineEventView> view = RefCast<ConcubineEventView>(screen);
        if (!view) return;
        // The heart template goes in before the panel is filled, since the hearts are made from
        // it; Resp likewise comes before the redraw that reads it.
        view->SetHeartElement(heart);
        view->Resp = event;
        view->UpdateData();
        view->UpdateLvPanelData(belle, false);
      }));
}

// Her favour items on a screen of their own, for a concubine already won.
void ConcubineView::OpenFavour() {
  if (_current->State() == 0) return;
  Ptr<BelleData> belle = _current;
  Ref<engine::SceneObject> heart =
      RefData() ? RefData()->GetEngineElementSceneObject(HeartTemplate) : nullptr;
  resources::SceneMgr::Instance()->LoadAsync(
      kConcubineUpLvScene, Bind(this, [belle, heart](Ref<ui::IVTSceneViewer> screen) {
        Ref<ConcubineUpLVView> view = RefCast<ConcubineUpLVView>(screen);
        if (!view) return;
        view->SetHeartElement(heart);
        view->Init(belle);
      }));
}

void ConcubineView::OnFunction(int code) {
  // Closing works without a record; the keys below all need one, and OpenEvent, OpenFavour and
  // Step rely on the check that follows.
  if (code == CloseKey) return OnBack();
  if (!_current) return;
  const int32_t id = _current->Id();
  Ptr<BelleData> belle = _current;
  Ref<engine::SceneObject> heart =
      RefData() ? RefData()->GetEngineElementSceneObject(HeartTemplate) : nullptr;
  switch (code) {
    // The second key is the one the favour form sends after a press on a full bar; both open her
    // current event.
    case EventKey:
    case FullBarEventKey: return OpenEvent();
    case ChildrenKey:
      // The request is sent once the screen has loaded, so the answer cannot arrive before there
      // is a screen to show it.
      return resources::SceneMgr::Instance()->LoadAsync(
          ConcubineChildrenInteractionListView::kSceneId,
          Unbound<void(Ref<ui::IVTSceneViewer>)>(
              [id](Ref<ui::IVTSceneViewer>) { SendFamily(AskConcubineChildren, id); }));
    case EventListKey:
      return resources::SceneMgr::Instance()->LoadAsync(
          kConcubineEventListScene, Bind(this, [belle, heart](Ref<ui::IVTSceneViewer> screen) {
            Ref<ConcubineEventListView> view = RefCast<ConcubineEventListView>(screen);
            if (!view) return;
            view->SetHeartElement(heart);
            view->Init(belle);
          }));
    case FavourKey: return OpenFavour();
    case PrevKey: return Step(false);
    case NextKey: return Step(true);
    default: break;
  }
}

void ConcubineView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConcubineView>([](engine::ComponentDescriber<ConcubineView>& d) {
    ui::DescribeScreen<ConcubineView>(d);
    d.Method("OnClickBeauty", &ConcubineView::OnClickBeauty);
    d.Method("ClickCostItem", &ConcubineView::ClickCostItem);
    // The name is bound to the version without arguments, which finds the sprite and calls the
    // real ClickChildItem.
    d.Method("ClickChildItem", &ConcubineView::ClickTappedChild);
  });
}

std::string ConcubineScreenText::LastAttbrite() {
  // Gives an empty text when there is no scene manager or the concubine screen is not open.
  if (!resources::SceneMgr::HasInstance()) return "";
  Ref<ConcubineView> open = resources::SceneMgr::Instance()->Get<ConcubineView>(kConcubineScene);
  return open ? open->LastAttbrite : "";
}

}  // namespace vt::family
