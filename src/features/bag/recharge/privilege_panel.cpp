/*
 * Shows the VIP levels as a carousel of three reused pages and fills the page in the middle. Init
 * picks the level to open on; after that each accepted arrow key goes through Turn, which swaps
 * the roles of the pages, binds the new middle one and locks the keys until a timer frees them.
 * Pages are filled lazily: ShowCurrent binds the current page alone, so a neighbour gets its
 * content when it is turned to. Later gift states are written into the records of the stored map,
 * and the current page is redrawn from the same record.
 */
#include "features/bag/recharge/privilege_panel.h"

#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::RechargeGift;
using messages::SpecialInfo;
using ui::VTRefDataExtension;
// The special-info request names no recharge page.
constexpr int32_t kNoOpenType = 0;

// Gives null when the id, its object or the component is absent, so each caller tests the result
// before using it.
template <class T>
Ref<T> Part(core::IVTRefData& table, int id) {
  if (!table.Exist(id)) return nullptr;
  Ref<engine::SceneObject> object = table.GetEngineElementSceneObject(id);
  return object ? object->GetComponent<T>() : nullptr;
}

// State 0 is the one open state. A missing gift counts as not open, so its mark is shown and its
// button is disabled, the same as for a gift already taken.
bool Open(const Ptr<RechargeGift>& gift) {
  return gift && gift->State() == 0;
}

glm::vec3 PlaceOf(const PrivilegeLevelItem& page) {
  return glm::vec3(page.Object().GetTransform().LocalPosition());
}

}  // namespace

// The carousel. ----------------------------------------------------------------------------------

void PrivilegePanel::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  // Without a table the three pages stay null; ShowCurrent and Turn test for that before touching
  // them.
  if (!table) return;
  p = Part<PrivilegeLevelItem>(*table, PreviousPage);
  c = Part<PrivilegeLevelItem>(*table, CurrentPage);
  n = Part<PrivilegeLevelItem>(*table, NextPage);
}

// Chooses the level to open on. With the player at level 3 and keys walked as 1, 2, 3, 4: an open
// free gift at 2 opens page 2; with the gifts of 1 to 3 taken, key 4 is 3 + 1 and page 4 opens; if
// 3 is the last key, page 3 opens.
void PrivilegePanel::Init(const InfoMap& map, int32_t level) {
  specialInfoMap = map;
  currentLv = level;
  int32_t shown = currentLv;
  if (specialInfoMap) {
    // Walked in the map's own order: the first reached level whose free gift is still open, else
    // the level just above the player's, else the player's own.
    for (const auto& [each, info] : specialInfoMap) {
      // Until the loop breaks, shown is still the player's level, because both assignments to it
      // are followed by a break. A level further above than the next one is passed over.
      if (each > shown) {
        if (each == shown + 1) {
          shown = each;
          break;
        }
        continue;
      }
      if (info && Open(info->FreeGift())) {
        shown = each;
        break;
      }
    }
  }
  cLv = shown;
  ShowCurrent();
  CheckEdgeLv();
}

// Binds the middle page to level cLv; a level absent from the map leaves the page as it was. Init
// has to come before AddRedDot, which reads the record and level that Init stores.
void PrivilegePanel::ShowCurrent() {
  if (!specialInfoMap || !specialInfoMap.ContainsKey(cLv) || !c) return;
  c->Init(specialInfoMap.At(cLv), cLv);
  c->AddRedDot(currentLv);
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIDragScrollView> drag = table ? Part<ui::UIDragScrollView>(*table, DragArea) : nullptr;
  Ref<core::IVTRefData> page = c->RefData();
  // The drag area belongs to the panel, not to a page, so it is pointed at the scroll view of
  // whichever page is now in the middle. Left alone, it would go on scrolling the page that was
  // turned away.
  if (drag && page)
    drag->scrollView = Part<ui::UIScrollView>(*page, PrivilegeLevelItem::PageScroll);
}

// Hides the arrow that leads past an end. With keys 1 to 5, level 1 hides the previous arrow,
// level 5 hides the next one and level 3 shows both.
void PrivilegePanel::CheckEdgeLv() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto show = [&table](int id, bool shown) {
    if (table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, shown);
  };
  if (cLv == 1) {
    show(PreviousArrow, false);
    show(NextArrow, true);
    return;
  }
  // The highest key is searched for, so the result does not depend on the map's order.
  int32_t top = 0;
  if (specialInfoMap) {
    for (const auto& [each, info] : specialInfoMap) {
      (void)info;
      if (each > top) top = each;
    }
  }
  show(PreviousArrow, true);
  show(NextArrow, top != cLv);
}

void PrivilegePanel::UnLockButton() {
  canClick = true;
}

// Merges a partial answer into the stored records. Nothing but a gift's state is copied, and only
// when the update has it set, so prices and rewards from the full record survive. Levels not
// stored here are ignored.
void PrivilegePanel::UpdateData(const InfoMap& updateInfoMap) {
  if (!updateInfoMap || !specialInfoMap) return;
  for (const auto& [level, update] : updateInfoMap) {
    if (!update || !specialInfoMap.ContainsKey(level)) continue;
    const Ptr<SpecialInfo>& stored = specialInfoMap.At(level);
    if (!stored) continue;
    const Ptr<RechargeGift>& special = update->SpecialGift();
    if (special && special->__isset.state && stored->SpecialGift()) {
      stored->SpecialGift()->SetState(special->State());
    }
    const Ptr<RechargeGift>& free = update->FreeGift();
    if (free && free->__isset.state && stored->FreeGift()) {
      stored->FreeGift()->SetState(free->State());
    }
  }
  // The page holds the record just changed, so it needs no new Init; true makes it refresh the
  // free gift's dot as well.
  if (c) c->UpdateData(true);
}

// Moves one level up (1) or down (-1). A target that is not in the map moves nothing, yet the keys
// are still locked for waitCd seconds.
void PrivilegePanel::Turn(int step) {
  const int32_t target = cLv + step;
  if (specialInfoMap && specialInfoMap.ContainsKey(target) && p && c && n) {
    // All three places are read before anything moves, since each page takes over another's place.
    // They are resting places only if the last slide has ended: it takes 0.25 s against the
    // default lock of 0.5 s, so a waitCd below kTurnSeconds could pick up places in mid-slide.
    const glm::vec3 previous = PlaceOf(*p);
    const glm::vec3 current = PlaceOf(*c);
    const glm::vec3 next = PlaceOf(*n);
    Ref<PrivilegeLevelItem> oldP = p;
    Ref<PrivilegeLevelItem> oldC = c;
    Ref<PrivilegeLevelItem> oldN = n;
    // Going up, pages A, B, C (previous, current, next) become B, C, A. B and C slide, while A
    // jumps without a tween to the far side to serve as the new next page.
    if (step > 0) {
      ui::TweenPosition::Begin(oldC->Object(), kTurnSeconds, previous);
      ui::TweenPosition::Begin(oldN->Object(), kTurnSeconds, current);
      oldP->Object().GetTransform().SetLocalPosition(glm::dvec3(next));
      c = oldN;
      n = oldP;
      p = oldC;
    } else {
      // Going down, A, B, C become C, A, B: B and A slide, and C jumps to the previous place.
      ui::TweenPosition::Begin(oldC->Object(), kTurnSeconds, next);
      ui::TweenPosition::Begin(oldP->Object(), kTurnSeconds, current);
      oldN->Object().GetTransform().SetLocalPosition(glm::dvec3(previous));
      c = oldP;
      p = oldN;
      n = oldC;
    }
    // The level is set before the two calls below because both read cLv, and the roles are already
    // swapped, so ShowCurrent fills the page now sliding in.
    cLv = target;
    ShowCurrent();
    CheckEdgeLv();
  }
  canClick = false;
  core::VTTickHelper::Waitfor(Bind(this, &PrivilegePanel::UnLockButton), waitCd, this);
}

void PrivilegePanel::OnFunction(int keyEvent) {
  if (!canClick) return;
  switch (keyEvent) {
    case NextKey: return Turn(1);
    case PreviousKey: return Turn(-1);
    default: break;
  }
}

void PrivilegePanel::_OnFunction(int keyEvent) {
  OnFunction(keyEvent);
}

// Registers the page type too, so describing the panel is enough for both.
void PrivilegePanel::Describe(engine::ComponentRegistry& registry) {
  PrivilegeLevelItem::Describe(registry);
  registry.Register<PrivilegePanel>();
}

// One level's page. ------------------------------------------------------------------------------

void PrivilegeLevelItem::Init(const Ptr<SpecialInfo>& info, int32_t level) {
  // Stored before the table is looked up, so the key handler and AddRedDot work with the new level
  // even when no table is there to draw into.
  Response = info;
  currentShowLv = level;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto text = [&table](int id, int32_t value) {
    if (table->Exist(id)) VTRefDataExtension::SetText(*table, id, std::to_string(value));
  };
  for (int id : {LevelLabel, SpecialLevelLabel, FreeLevelLabel}) text(id, level);
  // With no record the page shows its level number alone; prices, rewards and lines are left
  // untouched.
  if (!info) return;
  const Ptr<RechargeGift>& special = info->SpecialGift();
  const Ptr<RechargeGift>& free = info->FreeGift();
  text(SpecialOriginalPrice, special ? special->OriginalPrice() : 0);
  text(SpecialPrice, special ? special->Price() : 0);
  text(FreeOriginalPrice, free ? free->OriginalPrice() : 0);
  text(FreePrice, free ? free->Price() : 0);
  // False leaves the dot alone here; ShowCurrent sets it right afterwards through AddRedDot, which
  // knows the player's level.
  UpdateData(false);
  specialRewards.Show(*this, *table, SpecialRewardMount,
                      special ? special->Award() : RewardList::Records());
  freeRewards.Show(*this, *table, FreeRewardMount, free ? free->Award() : RewardList::Records());
  if (info->__isset.specialDesc && info->SpecialDesc()) {
    VTRefDataExtension::UpdateListRef<ui::UILabel, protocol::String>(
        *table, DescList, DescTemplate, descList, info->SpecialDesc(),
        [](ui::UILabel& label, const protocol::String& line) {
          label.SetTextProperty(line.Str());
          label.Object().SetActive(true);
        });
    VTRefDataExtension::Reposition(*table, DescList);
  }
}

// Redraws marks and buttons from the gift states. A special gift in state 1 shows its bought mark
// and a button that is visible but disabled; in state 0 the mark is hidden and the button normal.
void PrivilegeLevelItem::UpdateData(bool isUpdate) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Response) return;
  const bool specialOpen = Open(Response->SpecialGift());
  const bool freeOpen = Open(Response->FreeGift());
  auto mark = [&table](int id, bool shown) {
    if (table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, shown);
  };
  mark(SpecialBoughtMark, !specialOpen);
  mark(FreeClaimedMark, !freeOpen);
  auto state = [&table](int id, bool open) {
    if (!table->Exist(id)) return;
    VTRefDataExtension::SetButtonState(
        *table, id, open ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  };
  state(SpecialButton, specialOpen);
  state(FreeButton, freeOpen);
  if (isUpdate) SetFreeDot(freeOpen);
}

// The dot asks for a reached level as well as an open gift: a player at level 3 gets it on page 2,
// but not on page 4.
void PrivilegeLevelItem::AddRedDot(int32_t currentLv) {
  if (!Response) return;
  SetFreeDot(currentLv >= currentShowLv && Open(Response->FreeGift()));
}

void PrivilegeLevelItem::SetFreeDot(bool shown) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::VTUIEventTrigger> button = Part<ui::VTUIEventTrigger>(*table, FreeButton)) {
    button->OnTagNew(shown ? 1 : 0);
  }
}

void PrivilegeLevelItem::OnFunction(int keyEvent) {
  // A page that has not been through Init has no level to name in a request, so its keys do
  // nothing.
  if (currentShowLv == kNoLevel) return;
  switch (keyEvent) {
    // Sending changes nothing on the page; its buttons change when a later record brings the new
    // state to UpdateData.
    case BuyKey:
      return net::RequestFactory::SendVTQ_RechargeVipRequest(BuySpecialGift, kNoOpenType,
                                                             currentShowLv);
    case ClaimKey:
      return net::RequestFactory::SendVTQ_RechargeVipRequest(ClaimFreeGift, kNoOpenType,
                                                             currentShowLv);
    default: break;
  }
}

void PrivilegeLevelItem::_OnFunction(int keyEvent) {
  OnFunction(keyEvent);
}

void PrivilegeLevelItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PrivilegeLevelItem>();
}

}  // namespace vt::bag
