/*
 * Shows the concubines as a row of cards, keeps their records current and opens the concubine
 * screen for the one chosen. A reply with the whole list is sorted and bound to cards, while a
 * single record is merged into the card with the same id and passed on to the open screens from
 * there. A tap travels from the card through its callback to the list, which may glide the card
 * towards the middle before the card loads the screen. That screen gets the card's own step
 * callbacks, so previous and next come back to the list and choose a neighbour by the same route.
 */
#include "features/family/harem/concubine_list_view.h"

#include <algorithm>

#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "features/family/centred_grid.h"
#include "features/family/harem/concubine_event_view.h"
#include "features/family/harem/concubine_view.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::family {
namespace {

using core::VTRefDataBaseExtension;
using messages::BelleData;
using messages::VTQ_FamilyResponse;
using ui::VTRefDataExtension;

constexpr int kImagePriority = 50;
constexpr int kRoleHalfImage = static_cast<int>(app::VTLResType::TextureRoleHalfImage);

// Rank names may carry colour markup; the card shows the plain name.
std::string WithoutMarkup(const std::string& text) {
  // Every bracketed span is dropped, whatever it holds: "[ff0000]Lady[-]" becomes "Lady". A '['
  // with no ']' after it is kept as plain text, so "a[b" stays whole.
  std::string plain;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '[') {
      const size_t close = text.find(']', k);
      if (close != std::string::npos) {
        k = close;
        continue;
      }
    }
    plain.push_back(text[k]);
  }
  return plain;
}

}  // namespace

// The card. ------------------------------------------------------------------------------

void ConcubineListItem::Init(const Ptr<BelleData>& belle) {
  // The record is stored before the checks, so a null one clears the card's record. Lookups and
  // stepping pass over a card without a record.
  Resp = belle;
  Ref<core::IVTRefData> table = RefData();
  if (!belle || !table) return;
  const bool won = belle->State() != 0;
  if (table->Exist(RankLabel)) {
    VTRefDataExtension::SetText(*table, RankLabel, WithoutMarkup(belle->RelationName().Str()));
  }
  if (table->Exist(Picture)) {
    VTRefDataExtension::SetTexture(*table, Picture, belle->Image(), kRoleHalfImage, nullptr,
                                   kImagePriority);
    VTRefDataExtension::SetTextureGray(*table, Picture, !won);
  }
  if (table->Exist(RankBadge) && belle->RelationImg() != 0) {
    VTRefDataExtension::SetSpriteName(*table, RankBadge, belle->RelationImg());
  }
  if (table->Exist(WonNameLabel)) {
    // Only one of the two name labels carries the name. The other is emptied explicitly, since the
    // same card is bound again when its concubine is won or when it is reused for another.
    VTRefDataExtension::SetText(*table, WonNameLabel, won ? belle->Name().Str() : "");
  }
  if (table->Exist(NameLabel)) {
    VTRefDataExtension::SetText(*table, NameLabel, won ? "" : belle->Name().Str());
  }
  if (table->Exist(PriceBar)) VTRefDataBaseExtension::SetVisible(*table, PriceBar, !won);
  UpdateProgressData();
  if (belle->ChildrenDataList()) UpdateChildesCount(belle->ChildrenDataList());
  const auto& costs = belle->ResourceList();
  // Only the first cost is shown, and only while she is not won.
  if (!won && costs && !costs.Empty() && costs[0]) {
    const int64_t owned = OwnedOfResource(costs[0]);
    const int64_t need = costs[0]->Num();
    if (table->Exist(PriceLabel)) {
      VTRefDataExtension::SetText(*table, PriceLabel, Format("{0}/{1}", owned, need));
    }
    if (table->Exist(PriceBar)) {
      // The bar is capped at full while the label keeps the real numbers: 30 held of 120 fills a
      // quarter, 200 of 120 fills it all and still reads "200/120". A need of zero counts as full,
      // which also avoids dividing by it.
      VTRefDataExtension::SetSliderValue(
          *table, PriceBar,
          need > 0 ? std::min(1.0f, static_cast<float>(owned) / static_cast<float>(need)) : 1.0f);
    }
  }
}

void ConcubineListItem::UpdateProgressData() {
  // Reads the stored record instead of taking one, so the list can redraw the hearts of a card
  // without binding it again.
  Ref<core::IVTRefData> table = RefData();
  if (!Resp || !table) return;
  ShowHearts(*table, HeartRow, HeartTemplate, _progressList, Resp->RelationMaxLevel(),
             Resp->RelationLevel(), 0);
}

// One mark per child, drawn by the child's sex.
void ConcubineListItem::UpdateChildesCount(const List<Ptr<messages::ChildrenData>>& children) {
  VTRefDataExtension::UpdateListRef<ui::UISprite, Ptr<messages::ChildrenData>>(
      *this, ChildRow, ChildTemplate, _children, children,
      [](ui::UISprite& mark, const Ptr<messages::ChildrenData>& child) {
        // A null child is drawn with the mark for 0, "child_sex_0".
        mark.SetSpriteName(Format(kChildMark, child ? child->Sex() : 0));
      },
      nullptr, nullptr, true);
}

void ConcubineListItem::UpdateData(const BelleData& update) {
  if (!Resp) return;
  // The update is written into the existing record, not put in its place: the concubine screen was
  // given this same pointer, and replacing it would leave that screen on old data. Init then
  // redraws the card from the merged record.
  MergeBelleData(*Resp, update);
  Init(Resp);
  auto scenes = resources::SceneMgr::Instance();
  if (Ref<ConcubineView> open = scenes->Get<ConcubineView>(kConcubineScene)) {
    // Compared by pointer, not by id: the open screen is refreshed only when it shows this very
    // record.
    if (open->Current() == Resp) open->UpdateData();
  }
  if (Ref<ConcubineEventListView> events =
          scenes->Get<ConcubineEventListView>(kConcubineEventListScene)) {
    events->UpdateData(true);
  }
}

void ConcubineListItem::SetFunctionId(int32_t anchor) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::VTUIEventTrigger> button =
          table->GetEngineElement<ui::VTUIEventTrigger>(CardButton)) {
    button->SetGuid(anchor);
  }
}

void ConcubineListItem::StartCardAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(EntryAnimation)) {
    VTRefDataExtension::StartAnimation(*table, EntryAnimation, false, true);
  }
}

void ConcubineListItem::OpenConcubineView(bool toggled) {
  Ref<ConcubineListItem> self(this);
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The screen arrives later, so the card's record is checked again then; it may have been cleared
  // or exchanged since the tap, and the one held on arrival is shown.
  screens->LoadAsync(kConcubineScene, Bind(this, [self, toggled](Ref<ui::IVTSceneViewer> screen) {
                       Ref<ConcubineView> view = RefCast<ConcubineView>(screen);
                       if (!view || !self || !self->Resp) return;
                       if (Ref<core::IVTRefData> table = self->RefData()) {
                         view->SetHeartElement(table->GetEngineElementSceneObject(HeartTemplate));
                       }
                       view->OnNext = self->OnNext;
                       view->OnPrev = self->OnPrev;
                       view->Init(self->Resp);
                       view->OpenViewAnimation(toggled);
                     }));
}

void ConcubineListItem::OnFunction(int code) {
  // Both keys take the same way out, through the callback that the list binds to OpenCard. The
  // card does not open itself here, because the list decides whether it has to glide first.
  if ((code != OpenKey && code != TapKey) || !Resp) return;
  if (OnDragScroll) OnDragScroll(Ref<ConcubineListItem>(this));
}

void ConcubineListItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConcubineListItem>();
}

// The list. ------------------------------------------------------------------------------

void ConcubineListView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  background.DisableBackgroundCloseEvent();
}

void ConcubineListView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_FamilyResponse>& reply = VTThriftData();
  if (!reply || !RefData()) return;
  if (reply->RespType() == ConcubinesReply && reply->__isset.belleDataList &&
      reply->BelleDataList()) {
    List<Ptr<BelleData>> concubines = reply->BelleDataList();
    SortConcubines(concubines, OwnedOfResource);
    FillItem(concubines);
  }
  // Comes after the fill, so that when one reply carries both the list and a single record, the
  // record finds its card already bound. Unlike the list, it is taken from a reply of any type.
  if (reply->__isset.belleData && reply->BelleData()) Merge(*reply->BelleData());
}

void ConcubineListView::FillItem(const List<Ptr<BelleData>>& concubines) {
  // The caller must have checked that RefData is there; it is used here without a test.
  core::IVTRefData& table = *RefData();
  float step = table.GetElement<float>(CardStep);
  if (step <= 0) step = kDefaultCardStep;
  // Read before the flag is set, so only the first fill plays the entry. Later fills bind the
  // cards without hiding them.
  const bool first = !filled_;
  filled_ = true;
  int position = 0;
  VTRefDataExtension::UpdateListRef<ConcubineListItem, Ptr<BelleData>>(
      *this, CardGrid, CardTemplate, concubineItems, concubines,
      [&](ConcubineListItem& card, const Ptr<BelleData>& belle) {
        // A reused card never keeps the anchor of the concubine it showed before.
        card.SetFunctionId(0);
        card.OnDragScroll = Bind(this, &ConcubineListView::OpenCard);
        card.OnPrev = Bind(this, &ConcubineListView::OnPrev);
        card.OnNext = Bind(this, &ConcubineListView::OnNext);
        card.Init(belle);
        // An id of 12 gives the anchor 300012.
        if (belle) card.SetFunctionId(belle->Id() + ConcubineListItem::kAnchorBase);
        // On the first fill the cards come in one after another, each unseen until its turn.
        if (first) {
          if (Ref<core::IVTRefData> parts = card.RefData();
              parts && parts->Exist(ConcubineListItem::Body))
            VTRefDataExtension::SetAlpha(*parts, ConcubineListItem::Body, 0);
          // With a step of 0.05 the first card starts at once and the fourth, at position 3, after
          // 0.15 seconds.
          core::VTTickHelper::Waitfor(Bind(&card, &ConcubineListItem::StartCardAnimation),
                                      step * static_cast<float>(position), &card);
        }
        ++position;
      },
      nullptr, nullptr, true);
  // Must follow the binding, because it counts the cards that are active with a record.
  CentreCards();
}

// Cards that all fit in the view stand in its middle; more than fit start at its left side and
// scroll.
void ConcubineListView::CentreCards() {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> grid = table ? table->GetEngineElementSceneObject(CardGrid) : nullptr;
  if (!grid) return;
  CentreGridWhenItFits(*grid, static_cast<int>(ActivePositions().size()), gridStartX_);
}

void ConcubineListView::Merge(const BelleData& update) {
  Ref<ConcubineListItem> card = CardOf(update.Id());
  // An update whose id has no active card is dropped, and no open screen is refreshed for it.
  if (!card) return;
  card->UpdateData(update);
  for (const Ref<ConcubineListItem>& other : concubineItems) {
    if (other && other != card) other->UpdateProgressData();
  }
}

Ref<ConcubineListItem> ConcubineListView::CardOf(int32_t id) const {
  for (const Ref<ConcubineListItem>& card : concubineItems) {
    // The record is tested before its id is read, and a switched-off card is passed over even if
    // it still holds a matching record.
    if (card && card->Resp && card->Resp->Id() == id && card->Object().ActiveSelf()) return card;
  }
  return nullptr;
}

std::vector<int> ConcubineListView::ActivePositions() const {
  // The result holds indexes into concubineItems in ascending order, not ids. Each one points to a
  // card with a record, which is why the step methods read Resp without testing it.
  std::vector<int> active;
  for (size_t k = 0; k < concubineItems.size(); ++k) {
    const Ref<ConcubineListItem>& card = concubineItems[k];
    if (card && card->Resp && card->Object().ActiveSelf()) active.push_back(static_cast<int>(k));
  }
  return active;
}

// Previous and next wrap round over the cards on show.
void ConcubineListView::OnPrev(int32_t id) {
  const std::vector<int> active = ActivePositions();
  auto at = std::find_if(active.begin(), active.end(), [&](int k) {
    return concubineItems[static_cast<size_t>(k)]->Resp->Id() == id;
  });
  if (at == active.end()) return;
  // With active cards at 0, 2 and 5, stepping back from 5 gives 2, and from 0 gives 5. A single
  // card leads back to itself, and an unknown id has already returned.
  const int target = at == active.begin() ? active.back() : *(at - 1);
  concubineItems[static_cast<size_t>(target)]->OnFunction(ConcubineListItem::OpenKey);
}

void ConcubineListView::OnNext(int32_t id) {
  const std::vector<int> active = ActivePositions();
  auto at = std::find_if(active.begin(), active.end(), [&](int k) {
    return concubineItems[static_cast<size_t>(k)]->Resp->Id() == id;
  });
  if (at == active.end()) return;
  // With active cards at 0, 2 and 5, the step from 2 gives 5, and from 5 it starts again at 0.
  const int target = at + 1 == active.end() ? active.front() : *(at + 1);
  concubineItems[static_cast<size_t>(target)]->OnFunction(ConcubineListItem::OpenKey);
}

namespace {

// The glide of a tapped card to the middle, and how long a glide may keep the card from opening.
constexpr float kCardSpring = 10.0f;
constexpr float kSpringWaitSeconds = 1.5f;

bool Overflows(const Ref<ui::UIScrollView>& scroll) {
  // A missing scroll view counts as fitting, so the card opens without a glide. Otherwise one
  // direction is enough, provided the view can move that way and its content calls for it.
  if (!scroll) return false;
  return (scroll->canMoveHorizontally() && scroll->shouldMoveHorizontally()) ||
         (scroll->canMoveVertically() && scroll->shouldMoveVertically());
}

}  // namespace

// Hidden under the concubine screen (a step from there) the neighbour opens at once; from the
// list the card first glides to the middle of the view, and opens when the glide ends.
void ConcubineListView::OpenCard(Ref<ConcubineListItem> card) {
  if (!card) return;
  if (!Object().ActiveInHierarchy()) return card->OpenConcubineView(true);
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> grid = table ? table->GetEngineElementSceneObject(CardGrid) : nullptr;
  engine::Transform* parent = grid ? grid->GetTransform().Parent() : nullptr;
  // A panel can only come from a parent that exists, so the test on the panel below also covers
  // the parent used after it.
  Ref<ui::UIPanel> panel = parent ? parent->Object().GetComponent<ui::UIPanel>() : nullptr;
  // Cards that all fit in the view stay where they are: kept within its bounds, the list has no
  // room to bring one to the middle, and the card opens at once.
  if (!panel || !Overflows(parent->Object().GetComponent<ui::UIScrollView>())) {
    return card->OpenConcubineView(false);
  }
  // Each glide gets its own number. If one card's glide is 1 and a second tap starts 2, whatever
  // still arrives for 1 no longer matches and does nothing.
  const int serial = ++springSerial_;
  springCard_ = card;
  VTRefDataExtension::MovePanelTo(panel, &card->Object().GetTransform(), true,
                                  Bind(this, [this, serial] { OpenSprung(serial); }), true,
                                  kCardSpring);
  // Runs beside the glide's own end callback; whichever reports first opens the card.
  WaitForSpring(panel, serial, 0);
}

// A card near the list's end cannot reach the middle: the list's own spring back within its
// bounds takes the glide over and ends it without a word. The card opens when no spring moves
// the list any more, and at the latest after a while.
void ConcubineListView::WaitForSpring(Ref<ui::UIPanel> panel, int serial, float waited) {
  StartCoroutineWaitForSeconds(0, [this, panel, serial, waited] {
    // Ends the chain of waits once the card has opened or a later tap has taken over.
    if (serial != springSerial_) return;
    Ref<ui::SpringPanel> spring = panel ? panel->Object().GetComponent<ui::SpringPanel>() : nullptr;
    // Unscaled time is added up, so slowing or pausing the game's clock does not stretch the
    // limit. At 0.02 seconds a turn, the limit is reached after about 75 turns.
    const float now = waited + static_cast<float>(Scene().GetTime().UnscaledDeltaTime());
    if (!spring || !spring->Enabled() || now >= kSpringWaitSeconds) return OpenSprung(serial);
    WaitForSpring(panel, serial, now);
  });
}

void ConcubineListView::OpenSprung(int serial) {
  if (serial != springSerial_) return;
  // Moving the number on makes the second report for the same glide fail the test above, so one
  // glide opens its card once.
  ++springSerial_;
  Ref<ConcubineListItem> card = springCard_;
  // Released before opening, so the list does not hold on to the card after the glide.
  springCard_ = nullptr;
  if (card) card->OpenConcubineView(false);
}

void ConcubineListView::OnFunction(int code) {
  switch (code) {
    case CloseKey: return OnBack();
    case AttributesKey:
      if (!VTThriftData()) return;
      // The request for the attributes is sent from the load callback, not before the scene has
      // been loaded.
      return resources::SceneMgr::Instance()->LoadAsync(
          kConcubineAttributeScene,
          Unbound<void(Ref<ui::IVTSceneViewer>)>(
              [](Ref<ui::IVTSceneViewer>) { SendFamily(AskAttributes); }));
    default: break;
  }
}

void ConcubineListView::Describe(engine::ComponentRegistry& registry) {
  // Registers the card type as well, so one call covers both the list and its cards.
  ConcubineListItem::Describe(registry);
  registry.Register<ConcubineListView>(ui::DescribeScreen<ConcubineListView>);
}

}  // namespace vt::family
