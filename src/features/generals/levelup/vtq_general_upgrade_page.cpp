/*
 * Runs the level-up page on local figures: books held down are spent, added to the experience and
 * shown at once, and the server hears of them in one request when the press ends. SetGeneral loads
 * level, experience and need; TryUseExpBook tallies the books per cell in used_ and passes their
 * experience to tryAddExp, which raises levels and queues targets for the bar. NextStep plays
 * those targets one after another, each finished step starting the next. StopUseExpBook then takes
 * the tally and sends it. Bag updates come back through UpdatePackageNum and refresh the cells'
 * counts.
 */
#include "features/generals/levelup/vtq_general_upgrade_page.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "base/log.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/generals/levelup/vtq_exp_book_item.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/sdk/vt_game_sdk_monitor.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/general_growth.h"
#include "ui/framework/components/generals/vt_general_attribute_item.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

namespace vt::generals {
namespace {

using Ext = ui::VTRefDataExtension;
using Attr = messages::GeneralAttribute;
using Mode = ui::VTGeneralAbstractItem::Mode;
// The floating hint of the page: first line, no icon, queued, floating, no own template.
constexpr uint8_t kHintIndex = 0;
constexpr int8_t kHintShowType = 2;

}  // namespace

// A level without an entry gives 0, which the page reads as "no further level": tryAddExp stops
// rising and NextStep draws a full bar.
int64_t VTQGeneralUpgradePage::ExpNeed(int32_t level) {
  return app::ConstDict::Instance()->GetI64DictValue(kExpNeeds, level, 0);
}

void VTQGeneralUpgradePage::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  // A null record leaves the page and its figures as they were.
  if (!general) return;
  auto store = state::GeneralMgr::Instance();
  const int32_t id = general->General_id();
  // The store's level and experience win over those of the record passed in, which serves only for
  // a general the store does not hold.
  generalLevel = store->IsGeneral(id)
                     ? store->GetAttributeI32(id, static_cast<int32_t>(Attr::level))
                     : general->Level();
  generalExp = store->IsGeneral(id) ? store->GetAttributeI64(id, static_cast<int32_t>(Attr::exp))
                                    : general->Exp();
  playerLevel =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel);
  generalExpNeed = ExpNeed(generalLevel);
  // Done once per page: a second pass would put the same cells into BookItems again and register
  // the page twice with the bag.
  if (!registered_) {
    registered_ = true;
    if (Ref<core::IVTRefData> table = RefData()) {
      for (const auto& [element, book] : table->GetElements<VTQExpBookItem>()) {
        (void)element;
        if (book) BookItems.push_back(book);
      }
    }
    state::PlayerBagMgr::Instance()->Register(this, false);
  }
  // The cells get the record before the early return below, so a new record of the same general
  // still reaches them.
  for (const Ref<VTQExpBookItem>& book : BookItems) {
    if (!book) continue;
    book->ParentView = Ref<VTQGeneralUpgradePage>(this);
    book->SetGeneral(general);
  }
  // For the same general the figures above are refreshed, but the opening animation is not
  // restarted and the icon is not set again.
  if (General && General->General_id() == id) return;
  General = general;
  if (Ref<core::IVTRefData> table = RefData()) Ext::ResetAnimation(*table, OpenAnimation);
  Init();
}

void VTQGeneralUpgradePage::Init() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !General) return;
  // The icon is loaded once. While a load is under way nothing is started here, because
  // OnIconLoaded takes whatever General is by then.
  if (generalIcon) {
    generalIcon->SetGeneral(General, true);
  } else if (!iconLoading_) {
    if (engine::Transform* mount = table->GetEngineElementTransform(IconMount)) {
      iconLoading_ = true;
      app::LoadUnder<ui::VTGeneralIconItem>(kIconCard, *mount,
                                            Bind(this, &VTQGeneralUpgradePage::OnIconLoaded));
    }
  }
  if (table->Exist(ExpBar)) {
    if (Ref<ui::VTGeneralAttributeItem> bar =
            table->GetEngineElement<ui::VTGeneralAttributeItem>(ExpBar)) {
      bar->SetGeneralId(General->General_id());
      // A general's record need not carry what his level needs: the bar shows the page's own
      // figures from the start, not only after the first book.
      if (!isSimulating) bar->Simulate(generalExp, generalExpNeed, 0.0f, nullptr);
    }
  }
  Ext::StartAnimation(*table, OpenAnimation);
}

void VTQGeneralUpgradePage::OnIconLoaded(Ref<ui::VTGeneralIconItem> icon) {
  // Cleared before the null test, so that a failed load can be tried again by the next Init.
  iconLoading_ = false;
  if (!icon) return;
  generalIcon = icon;
  icon->SetMode(Mode::Normal);
  // The page leaves room under the card: a long name takes its advance onto a second line there
  // rather than ending cut.
  icon->SetAdvanceOnOwnLine(true);
  // Reads General now and not at the time of the request, since the page may have moved to another
  // general while the icon loaded.
  if (General) icon->SetGeneral(General, true);
}

// ---- a press ----

void VTQGeneralUpgradePage::TryUseExpBook(VTQExpBookItem& item, int num) {
  if (num < 1) return;
  // Checked before anything is spent: at the player's level the step costs no book, adds no
  // experience and only shows the hint.
  if (generalLevel >= playerLevel) {
    item.StopUseExpBook();
    resources::DialogMgr::Instance()->AddHint(
        app::ConstDict::Instance()->Get(kPlayerLevelReachedText), kHintIndex, 0, true,
        kHintShowType, 0);
    return;
  }
  // Widened before the multiplication, so a large step cannot overflow 32 bits.
  const int64_t exp = int64_t{num} * item.AdditionExp();
  // With kMostEffects bursts on screen no further one is started; the books are still used.
  if (static_cast<int>(particles.size()) < kMostEffects) PlayEffect();
  // Entries are matched by the cell's address, so each cell has at most one running tally.
  auto found = std::find_if(used_.begin(), used_.end(),
                            [&](const auto& entry) { return entry.first.Get() == &item; });
  if (found == used_.end()) {
    used_.push_back({Ref<VTQExpBookItem>(&item), num});
  } else {
    found->second += num;
  }
  item.SetBookCount(item.BookCount() - num);
  tryAddExp(item, exp);
  // Comes after the tally and the experience, so that if the cell ends its press at once, the
  // request already includes this step.
  if (item.BookCount() == 0) item.StopUseExpBook();
}

// Spends the experience level by level. With needs of 100 and 300, 80 held and 250 added make 330:
// the bar is queued to 100/100, the level rises, 230 remain and the bar is queued to 230/300.
void VTQGeneralUpgradePage::tryAddExp(VTQExpBookItem& item, int64_t exp) {
  generalExp += exp;
  // The test for a need above 0 ends the climb past the table; without it a need of 0 would be met
  // by any experience and the level would run up to the player's.
  while (generalExpNeed > 0 && generalExp >= generalExpNeed) {
    ++generalLevel;
    if (generalIcon) generalIcon->ShowLevel(generalLevel);
    app::GameEventManager::Instance()->Dispatch(kFakeLevelEvent, app::MakeInput(generalLevel));
    // Queued with the old need, before it is subtracted and replaced below, so the bar fills up
    // before it starts on the next level.
    Queue(generalExpNeed, generalExpNeed);
    generalExp -= generalExpNeed;
    generalExpNeed = ExpNeed(generalLevel);
    item.UpdateNewTag(generalLevel);
    if (generalLevel >= playerLevel) {
      // The experience beyond the player's level is kept for later.
      Queue(generalExp, generalExpNeed);
      item.StopUseExpBook();
      return;
    }
  }
  Queue(generalExp, generalExpNeed);
}

void VTQGeneralUpgradePage::StopUseExpBook(VTQExpBookItem& item, int totalNum) {
  // The request asks for the books this press used, which the page may have cut short of what
  // the hold delivered (no book left, the player's level reached); a second end of the same
  // press asks for nothing.
  (void)totalNum;
  auto found = std::find_if(used_.begin(), used_.end(),
                            [&](const auto& entry) { return entry.first.Get() == &item; });
  if (found == used_.end()) return;
  // Copied out first, because the erase invalidates the iterator.
  const int used = found->second;
  used_.erase(found);
  if (used <= 0 || !General) return;
  try {
    Ptr<startup::VTGameSdkMonitor> monitor = startup::VTGameSdkMonitor::Instance();
    if (monitor->IsEnable()) {
      const Ptr<messages::VTQ_ResourceResponse>& book = item.BookData();
      const auto detail = book ? book->ItemDetail() : nullptr;
      monitor->OnUse(detail ? detail->GoodsName().Str() : std::string(), used);
    }
  } catch (const std::exception& error) {
    // The tracker never stands in the way of the books.
    LogWarning("the SDK tracker failed on a book's use: {}", error.what());
  }
  // One request carries the whole press: steps of 1, 2 and 5 books are sent as 8.
  net::RequestFactory::GetPackageOperation(kUseBooks, General->General_id(), item.ItemID, 0, used);
}

void VTQGeneralUpgradePage::Queue(int64_t exp, int64_t expMax) {
  sims.push_back({exp, expMax});
  // Starts the chain only when the bar is idle; otherwise the end of the running step picks this
  // target up.
  if (!isSimulating) NextStep();
}

void VTQGeneralUpgradePage::NextStep() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTGeneralAttributeItem> bar =
      table && table->Exist(ExpBar) ? table->GetEngineElement<ui::VTGeneralAttributeItem>(ExpBar)
                                    : nullptr;
  // With no target left or no bar to play on, the queue is emptied and the flag cleared, so that
  // the next Queue can start afresh.
  if (sims.empty() || !bar) {
    sims.clear();
    isSimulating = false;
    if (bar) bar->IsSimulating = false;
    return;
  }
  const SimulateData step = sims.front();
  sims.pop_front();
  // Taken after the pop, so the size counts only the targets still waiting behind this one.
  const float seconds = ui::HoldStepSeconds(kBarStepSeconds, static_cast<int>(sims.size()));
  // Set before Simulate, so that a callback run at once could clear it without being overwritten
  // afterwards.
  isSimulating = true;
  bar->IsSimulating = true;
  // At the top level the need is 0: the bar shows full rather than dividing by it.
  const int64_t max = step.expMax > 0 ? step.expMax : std::max<int64_t>(step.exp, 1);
  // With a need of 0, 500 experience is drawn as 500/500, and none at all as 1/1.
  const int64_t cur = step.expMax > 0 ? step.exp : max;
  // The callback may run late, so it reaches the page through this reference and tests it first.
  Ref<VTQGeneralUpgradePage> keeper(this);
  bar->Simulate(cur, max, seconds, [keeper] {
    if (!keeper) return;
    keeper->isSimulating = false;
    keeper->NextStep();
  });
}

void VTQGeneralUpgradePage::OnFunction(int keyCode) {
  if (keyCode != LevelUpKey || !General) return;
  // Sends a count of 1 for the general, with no book named; the burst plays without waiting for
  // the answer.
  net::RequestFactory::GetPackageOperation(kLevelUp, General->General_id(), 0, 0, 1);
  PlayEffect();
}

void VTQGeneralUpgradePage::RefreshBookNum() {
  for (const Ref<VTQExpBookItem>& book : BookItems) {
    if (book) book->UpdateBookNum();
  }
  // The store's level replaces the one raised locally; a general the store does not hold keeps the
  // page's own.
  if (General && state::GeneralMgr::Instance()->IsGeneral(General->General_id())) {
    generalLevel = state::GeneralMgr::Instance()->GetAttributeI32(
        General->General_id(), static_cast<int32_t>(Attr::level));
  }
}

void VTQGeneralUpgradePage::UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                                             const Ptr<messages::VTQ_BagResponse>& item) {
  (void)instanceId;
  // Both forms of the listener end in the same test, and the instance plays no part in it.
  UpdatePackageNum(itemNum, itemId, item);
}

void VTQGeneralUpgradePage::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                             const Ptr<messages::VTQ_BagResponse>& item) {
  (void)itemNum;
  (void)item;
  List<int32_t> books = app::ConstDict::Instance()->GetI32List(kBookItems);
  // Bag changes of items outside the kBookItems list are ignored.
  if (books && books.IndexOf(itemId) >= 0) RefreshBookNum();
}

// ---- effects ----

void VTQGeneralUpgradePage::PlayEffect() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(EffectMount) : nullptr;
  if (!mount) return;
  // The burst is one of the content's particle templates, which are packed as particles.
  app::LoadUnder<engine::SceneObject>(kLevelUpEffect, *mount,
                                      Bind(this, &VTQGeneralUpgradePage::OnEffectLoaded),
                                      app::VTLResType::PrefabParticle);
}

void VTQGeneralUpgradePage::OnEffectLoaded(Ref<engine::SceneObject> effect) {
  if (!effect) return;
  // Kept in the list while it shows, as TryUseExpBook counts it against kMostEffects.
  particles.push_back(effect);
  core::VTTickHelper::Waitfor(Bind(this, [this, effect] { DropEffect(effect); }), kEffectSeconds,
                              this);
}

void VTQGeneralUpgradePage::DropEffect(Ref<engine::SceneObject> effect) {
  // Leaves the list before it is destroyed, which frees its place for a new burst.
  std::erase(particles, effect);
  if (effect) effect->Scene().DestroyImmediate(effect);
}

void VTQGeneralUpgradePage::_OnDestroy() {
  // Undoes the registration made in SetGeneral, which a page never given a general did not make;
  // HasInstance keeps this from calling on a manager that no longer exists.
  if (registered_ && state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(this);
  }
  core::VTRefBehaviour::_OnDestroy();
}

void VTQGeneralUpgradePage::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralUpgradePage>();
}

}  // namespace vt::generals
