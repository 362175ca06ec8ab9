/*
 * Shows the training of one soldier type: a list of level tabs, ten training items and the cost of
 * the next one. SetData rebuilds the tabs, then either fills the items at once or, after a quick
 * training, starts a timed chain in which RevealNext fills one item per step. UpdateData applies a
 * single finished training and, after the tenth, raises the level and asks for the next list. Data
 * holds the type and its level, Datas the list last received, and upgradeSources the cost that
 * OnClickUpgrade checks before it sends anything.
 */
#include "features/pve/training/soldier_train_dialog.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/pve/training/soldier_train_page.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/spring_panel.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_PlayerSoldiersTrainResponse;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;

constexpr int8_t kMoneyResource = 1;
// A dark grey, which the greyed tab still shows clearly (about 6:1).
constexpr glm::vec4 kLockedColour{0.3f, 0.3f, 0.3f, 1.0f};

// The two characters backslash and n in a name from the tables break its line.
std::string BreakLines(std::string text) {
  // Two characters become one, so the search goes on right behind the new line break. In a\nb\nc
  // the first match is at 1, the search resumes at 2 and the second match is at 3.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
    text.replace(at, 2, "\n");
  }
  return text;
}

bool IsTrained(const Ptr<VTQ_PlayerSoldiersTrainResponse>& record) {
  return record && record->State() == SoldierTrainItem::kTrained;
}

}  // namespace

// ---- a training ------------------------------------------------------------------------------

void SoldierTrainItem::SetData(const Ptr<VTQ_PlayerSoldiersTrainResponse>& record, bool highlight) {
  // Data and state are set before the table is checked, so Trained() answers for the new record
  // even when no widget can be updated. A null record gives state 0, which counts as untrained and
  // shows the lock.
  Data = record;
  state = record ? record->State() : int8_t{0};
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, ActiveMark, false);
  VTRefDataBaseExtension::SetVisible(*table, LockMark, !Trained());
  VTRefDataExtension::SetText(*table, SoldierNameLabel,
                              record ? BreakLines(record->Name().Str()) : std::string());
  VTRefDataExtension::SetText(*table, DescLabel, record ? record->Desc().Str() : std::string());
  if (highlight) VTRefDataBaseExtension::SetVisible(*table, ActiveMark, true);
}

void SoldierTrainItem::CheckStates(const Ptr<VTQ_PlayerSoldiersTrainResponse>& record) {
  // Records are compared by Train_id and not by pointer, since the finished training arrives as a
  // new record for the same item.
  if (!Trained() || !Data || !record || Data->Train_id() == record->Train_id()) return;
  SetActiveMark(false);
}

void SoldierTrainItem::SetActiveMark(bool shown) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, ActiveMark, shown);
}

void SoldierTrainItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoldierTrainItem>([](engine::ComponentDescriber<SoldierTrainItem>& d) {
    // The template supplies index, and UpdateData uses it to find the item that follows, so it
    // must equal the item's slot plus one.
    d.Field("index", &SoldierTrainItem::index);
  });
}

// ---- a level tab -----------------------------------------------------------------------------

void SoldierTrainLevelItem::SetIndex(int32_t level, int32_t tabState, int32_t type) {
  // The three values are stored before the table is checked, because OnClickSelf, MarkLevels and
  // ScrollLevels read them later, whether or not the tab could be drawn.
  Index = level;
  States = tabState;
  soldierType = type;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, TextLabel,
                              Format(app::ConstDict::Instance()->Get(kLevelText), level));
  const char* sprite = nullptr;
  switch (tabState) {
    case Locked:
      VTRefDataBaseExtension::SetVisible(*table, ActiveMark, false);
      VTRefDataExtension::SetSpriteGray(*table, BgSprite, true);
      VTRefDataExtension::SetColor(*table, TextLabel, kLockedColour);
      // A locked tab returns before the sprite is set: it keeps the picture it has, only greyed.
      return;
    case Passed:
      VTRefDataExtension::SetSpriteGray(*table, BgSprite, false);
      VTRefDataBaseExtension::SetVisible(*table, ActiveMark, true);
      sprite = kPassedSprite;
      break;
    case Current:
      VTRefDataBaseExtension::SetVisible(*table, ActiveMark, false);
      VTRefDataExtension::SetSpriteGray(*table, BgSprite, false);
      sprite = kCurrentSprite;
      break;
    default: return;
  }
  VTRefDataExtension::SetSpriteName(*table, BgSprite, sprite);
  VTRefDataExtension::SetButtonSprite(*table, BgSprite, sprite);
}

void SoldierTrainLevelItem::OnClickSelf() {
  // Levels start at 1, so 0 means that SetIndex has not yet given this tab a level.
  if (Index == 0) return;
  net::RequestFactory::Send_SoldierTrain_Request(SoldierTrainPage::NodesRequest, soldierType,
                                                 Index);
}

void SoldierTrainLevelItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SelfKey: return OnClickSelf();
    default: break;
  }
}

void SoldierTrainLevelItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoldierTrainLevelItem>();
}

// ---- the dialog ------------------------------------------------------------------------------

const std::vector<Ref<SoldierTrainItem>>& SoldierTrainDialog::Items() {
  // The items are looked up once and then kept. Slot i holds element FirstItem + i, so slot 0 is
  // element 11 and slot 9 is element 20. The list has ten entries after the first call, but a slot
  // can be null, so callers test it before use.
  if (items_.empty()) {
    items_.assign(kItemCount, nullptr);
    Ref<core::IVTRefData> table = RefData();
    for (int i = 0; table && i < kItemCount; ++i) {
      items_[static_cast<size_t>(i)] = table->GetEngineElement<SoldierTrainItem>(FirstItem + i);
    }
  }
  return items_;
}

void SoldierTrainDialog::SetData(const Ptr<messages::VTQ_PlayerSoldiersTrainTypeResponse>& type,
                                 const List<Ptr<VTQ_PlayerSoldiersTrainResponse>>& list,
                                 bool quick) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !type) return;
  VTRefDataBaseExtension::SetVisible(*table, TipObj, false);
  for (const Ref<SoldierTrainLevelItem>& tab : tmpObjs) {
    if (!tab) continue;
    // The old tab is hidden first, so it is out of view whenever the destruction takes effect.
    tab->Object().SetActive(false);
    tab->Object().Scene().Destroy(Ref<engine::SceneObject>(&tab->Object()));
  }
  tmpObjs.clear();
  // A null list is replaced by an empty one, so the counts and the loop below need no null check.
  Datas = list ? list : List<Ptr<VTQ_PlayerSoldiersTrainResponse>>::Make();
  VTRefDataBaseExtension::SetVisible(*table, CostObjects + 1, false);
  VTRefDataExtension::SetText(
      *table, TitleLabel, type->Name().Str() + app::ConstDict::Instance()->Get(kTitleSuffixText));
  // Only the first call sets Data. Later UpdateData and RevealNext raise its level in place.
  if (!Data) Data = type;

  for (int32_t level = 1; level <= type->Max_level(); ++level) {
    auto tab = VTRefDataBaseExtension::Instantiate<SoldierTrainLevelItem>(*table, ClickItemTable,
                                                                          ClickItemObj);
    if (!tab) break;
    tab->Object().SetActive(true);
    // With Level 3 and Max_level 5, tabs 1 and 2 are passed, 3 is current, and 4 and 5 are locked.
    const int32_t tabState = level == type->Level()  ? SoldierTrainLevelItem::Current
                             : level < type->Level() ? SoldierTrainLevelItem::Passed
                                                     : SoldierTrainLevelItem::Locked;
    tab->SetIndex(level, tabState, type->Soldiers_id());
    tmpObjs.push_back(tab);
  }
  // The layout runs once all tabs are in the table. ScrollLevels depends on the positions it gives
  // them.
  VTRefDataExtension::Reposition(*table, ClickItemTable);

  // The tenth record alone decides. A list of nine, or one whose tenth is untrained, counts as
  // unfinished even if the rest are trained.
  const bool levelDone = Datas.Count() >= kItemCount && IsTrained(Datas[kItemCount - 1]);
  if (levelDone && !quick) {
    HideCostsAndButtons();
    VTRefDataBaseExtension::SetVisible(*table, TipObj, true);
  } else {
    VTRefDataBaseExtension::SetVisible(*table, CostObjects, true);
    ShowButtons(true);
    if (quick) {
      // During the reveal the buttons stay hidden and IsQuickUpdating makes OnClickUpgrade do
      // nothing. RevealNext ends both. The items, the marks and the cost are left to it as well,
      // hence the return below.
      ShowButtons(false);
      IsQuickUpdating = true;
      revealed_ = 0;
      // The handle is tested when the wait is over, because OnBack can destroy the dialog in the
      // meantime.
      StartCoroutineWaitForSeconds(kRevealSeconds, [self = Ref<SoldierTrainDialog>(this)] {
        if (self) self->RevealNext();
      });
      return;
    }
  }

  const std::vector<Ref<SoldierTrainItem>>& items = Items();
  // Cleared first, so that OnClickUpgrade finds no cost and sends nothing unless the loop below
  // meets an untrained record.
  upgradeSources = nullptr;
  for (int i = 0; i < kItemCount; ++i) {
    if (!items[static_cast<size_t>(i)]) continue;
    // An item beyond the end of the list gets a null record, which empties its texts and shows its
    // lock.
    items[static_cast<size_t>(i)]->SetData(i < Datas.Count() ? Datas[i] : nullptr, false);
  }
  // Only the first untrained record sets the cost. With records 1 to 3 trained, the fourth one's
  // cost is shown and the loop stops.
  for (const Ptr<VTQ_PlayerSoldiersTrainResponse>& record : Datas) {
    if (record && !IsTrained(record)) {
      ShowCosts(record->UpgradeConditionList());
      break;
    }
  }
  MarkLastTrained();
  // A finished level is left where it stands; the tabs scroll only while something is still to be
  // trained.
  if (Datas.Count() >= kItemCount && IsTrained(Datas[kItemCount - 1])) return;
  StartCoroutineWaitForSeconds(kScrollDelay, [self = Ref<SoldierTrainDialog>(this)] {
    if (self) self->ScrollLevels();
  });
}

// The mark goes to the last trained item: the first trained one whose next is not trained, or
// the tenth when every one is.
void SoldierTrainDialog::MarkLastTrained() {
  const std::vector<Ref<SoldierTrainItem>>& items = Items();
  for (int i = 0; i < kItemCount; ++i) {
    const Ref<SoldierTrainItem>& item = items[static_cast<size_t>(i)];
    if (!item || !item->Trained()) continue;
    const bool last = i == kItemCount - 1;
    // The conditional yields a temporary whose life this reference extends, so `next` stays valid
    // for the test below. A null `next` counts as untrained: with items 1 to 4 trained, the mark
    // goes to slot 3.
    const Ref<SoldierTrainItem>& next =
        last ? Ref<SoldierTrainItem>() : items[static_cast<size_t>(i) + 1];
    if (last || !next || !next->Trained()) {
      item->SetActiveMark(true);
      return;
    }
  }
}

void SoldierTrainDialog::ShowCosts(const List<Ptr<VTQ_ResourceResponse>>& costs) {
  // The list is stored before anything is drawn, so the price checked in OnClickUpgrade comes from
  // the same costs as the numbers shown.
  upgradeSources = costs;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int count = costs ? costs.Count() : 0;
  VTRefDataExtension::SetText(*table, CostLabels,
                              count > 0 && costs[0] ? std::to_string(costs[0]->Num()) : "0");
  // The second row appears only for two or more costs. The first row is not switched on here:
  // SetData does that, and without a cost it reads 0.
  VTRefDataBaseExtension::SetVisible(*table, CostObjects + 1, count >= 2);
  if (count >= 2 && costs[1]) {
    VTRefDataExtension::SetText(*table, CostLabels + 1, std::to_string(costs[1]->Num()));
  }
}

void SoldierTrainDialog::ShowButtons(bool shown) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, BtnObjs, shown);
  VTRefDataBaseExtension::SetVisible(*table, BtnObjs + 1, shown);
}

void SoldierTrainDialog::HideCostsAndButtons() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, CostObjects, false);
  VTRefDataBaseExtension::SetVisible(*table, CostObjects + 1, false);
  ShowButtons(false);
}

// Restyles the existing tabs instead of building them again. It reads Data's level, so the level
// must be raised before the call. With Max_level 5 and the level raised to 6, all five tabs are
// passed.
void SoldierTrainDialog::MarkLevels() {
  if (!Data) return;
  for (const Ref<SoldierTrainLevelItem>& tab : tmpObjs) {
    if (!tab) continue;
    const int32_t level = tab->Index;
    // Past the top level the top tab stands passed.
    const int32_t tabState = level == Data->Level()  ? SoldierTrainLevelItem::Current
                             : level < Data->Level() ? SoldierTrainLevelItem::Passed
                                                     : SoldierTrainLevelItem::Locked;
    tab->SetIndex(level, tabState, tab->soldierType);
  }
}

// Applies one finished training. On the way through the list, trained items before the matching
// one give up the mark. The match takes the new record and the mark, and the loop ends there, so
// later items are not touched.
void SoldierTrainDialog::UpdateData(const Ptr<VTQ_PlayerSoldiersTrainResponse>& trained) {
  if (!trained) return;
  const std::vector<Ref<SoldierTrainItem>>& items = Items();
  for (const Ref<SoldierTrainItem>& item : items) {
    if (!item) continue;
    item->CheckStates(trained);
    if (!item->Data || item->Data->Train_id() != trained->Train_id()) continue;
    item->SetData(trained, true);
    if (item->index != kItemCount) {
      // The cost shown is that of the next training still to do, never of one already trained.
      Ref<SoldierTrainItem> nextItem;
      // index counts from 1 while the slots count from 0, so items[index] is already the following
      // item: the item with index 3 sits in slot 2 and the search starts at slot 3. The max keeps
      // a negative index from reaching outside the list.
      for (int next = std::max(item->index, 0); next < kItemCount && !nextItem; ++next) {
        const Ref<SoldierTrainItem>& candidate = items[static_cast<size_t>(next)];
        if (candidate && candidate->Data && !candidate->Trained()) nextItem = candidate;
      }
      if (nextItem) {
        ShowCosts(nextItem->Data->UpgradeConditionList());
      } else {
        // No later item is waiting, so the stored cost is dropped together with its rows.
        upgradeSources = nullptr;
        HideCostsAndButtons();
      }
      return;
    }
    HideCostsAndButtons();
    if (!Data) return;
    // Reached only for the tenth item. The level is raised before the request is built, so
    // finishing level 4 asks for the list of level 5, and MarkLevels then draws tab 5 as current.
    Data->SetLevel(Data->Level() + 1);
    net::RequestFactory::Send_SoldierTrain_Request(SoldierTrainPage::NodesRequest,
                                                   Data->Soldiers_id(), Data->Level());
    MarkLevels();
    if (Data->Level() > Data->Max_level()) HideCostsAndButtons();
    return;
  }
}

// Each call reveals one item and schedules the next call. At 0.25 seconds a step, the first item
// appears after 0.25 seconds and the tenth after 2.5. The eleventh call, at 2.75 seconds, reveals
// nothing and closes the quick training.
void SoldierTrainDialog::RevealNext() {
  const std::vector<Ref<SoldierTrainItem>>& items = Items();
  const int i = revealed_;
  if (i < kItemCount) {
    // When the list is shorter than ten, the remaining items are reset with a null record and move
    // neither the mark nor the cost.
    const Ptr<VTQ_PlayerSoldiersTrainResponse> record = i < Datas.Count() ? Datas[i] : nullptr;
    if (items[static_cast<size_t>(i)]) items[static_cast<size_t>(i)]->SetData(record, false);
    // The mark moves on to the item just revealed while it is trained.
    if (IsTrained(record)) {
      if (i > 0 && items[static_cast<size_t>(i - 1)])
        items[static_cast<size_t>(i - 1)]->SetActiveMark(false);
      if (items[static_cast<size_t>(i)]) items[static_cast<size_t>(i)]->SetActiveMark(true);
    } else if (record) {
      ShowCosts(record->UpgradeConditionList());
    }
    ++revealed_;
    StartCoroutineWaitForSeconds(kRevealSeconds, [self = Ref<SoldierTrainDialog>(this)] {
      if (self) self->RevealNext();
    });
    return;
  }
  IsQuickUpdating = false;
  // A quick training that did not reach the tenth item leaves the level as it is and gives the
  // buttons back.
  if (!(Datas.Count() >= kItemCount && IsTrained(Datas[kItemCount - 1]))) {
    ShowButtons(true);
    return;
  }
  if (!Data) return;
  // The level goes up before MarkLevels, which reads it. Unlike UpdateData, no request goes out
  // here, so the items keep showing the level just finished.
  Data->SetLevel(Data->Level() + 1);
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::StartTween(*table, FlourishTween, true, true);
  MarkLevels();
  HideCostsAndButtons();
  StartCoroutineWaitForSeconds(kQuickScrollDelay, [self = Ref<SoldierTrainDialog>(this)] {
    if (self) self->ScrollLevels();
  });
}

void SoldierTrainDialog::ScrollLevels() {
  Ref<SoldierTrainLevelItem> target;
  int passed = 0;
  // The tabs are stored in level order, so the loop ends on the highest passed tab or on the
  // fifth. With two passed tabs the target is tab 2, with seven it is tab 5, and with none nothing
  // scrolls.
  for (const Ref<SoldierTrainLevelItem>& tab : tmpObjs) {
    if (!tab || tab->States != SoldierTrainLevelItem::Passed) continue;
    target = tab;
    if (++passed >= kScrollPassedTabs) break;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!target || !table) return;
  Ref<engine::SceneObject> scroll = table->GetEngineElementSceneObject(mSpringPanel);
  if (!scroll) return;
  // The list moves up by the tab's depth from where the layout put it, but no further than its
  // end allows: a list that fits its window keeps its first level in view.
  if (!tabOrigin_) tabOrigin_ = scroll->GetTransform().LocalPosition();
  // Positions below the origin are negative, so subtracting y raises the list: from an origin of
  // 100, a tab at -240 gives a target of 340. The origin is read only once, so repeated scrolls do
  // not add up.
  const double y = target->GetTransform().LocalPosition().y;
  ui::SpringPanel::Begin(
      *scroll,
      glm::vec3(static_cast<float>(tabOrigin_->x), static_cast<float>(tabOrigin_->y - y), 0),
      ui::SpringPanel::kDefaultStrength, true);
}

void SoldierTrainDialog::OnClickUpgrade() {
  if (IsQuickUpdating || !upgradeSources || upgradeSources.Empty() || !Data) return;
  // Only the coins of the cost are held against the player's coins; another resource of it is
  // never added into that price.
  int64_t price = 0;
  // At most two costs are read, as many as ShowCosts shows. A cost of 500 coins and 3 of another
  // resource gives a price of 500.
  for (int i = 0; i < upgradeSources.Count() && i < 2; ++i) {
    const Ptr<VTQ_ResourceResponse>& cost = upgradeSources[i];
    if (cost && cost->Type() == kMoneyResource) price += cost->Num();
  }
  const int64_t money =
      state::PlayerMgr::Instance()->GetAttributeI64(state::PlayerAttribute::money);
  // Having exactly the price is enough: 500 coins against 500 goes on to the request.
  if (money < price) {
    resources::DialogMgr::Instance()->OpenMessage(kNoMoneyText, false);
    return;
  }
  net::RequestFactory::Send_SoldierTrain_Request(SoldierTrainPage::TrainRequest,
                                                 Data->Soldiers_id(), Data->Level());
}

void SoldierTrainDialog::OnClickQuickUpgrade() {
  // Nothing is left to train past the top level, whatever the top is.
  if (!Data || Data->Level() == kNoQuickLevel || Data->Level() > Data->Max_level()) return;
  // The level is sent as 0, so the request names only the soldier type.
  net::RequestFactory::Send_SoldierTrain_Request(SoldierTrainPage::QuickTrainRequest,
                                                 Data->Soldiers_id(), 0);
}

void SoldierTrainDialog::OnClickShowAttr() {
  if (!Data) return;
  // The attribute dialog opens before the request is sent, and the page fills it when the answer
  // comes.
  if (ParentViewer) ParentViewer->OnShowAttrDialog();
  net::RequestFactory::Send_SoldierTrain_Request(SoldierTrainPage::AttributesRequest,
                                                 Data->Soldiers_id(), 0);
}

void SoldierTrainDialog::OnBack() {
  // Levels may have changed here, so the type list is requested again on leaving. The page refills
  // its type buttons from such an answer.
  net::RequestFactory::Send_SoldierTrain_Request(SoldierTrainPage::TypesRequest, 0, 0);
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void SoldierTrainDialog::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case UpgradeKey: return OnClickUpgrade();
    case QuickUpgradeKey: return OnClickQuickUpgrade();
    case ShowAttrKey: return OnClickShowAttr();
    case BackKey: return OnBack();
    default: break;
  }
}

void SoldierTrainDialog::Describe(engine::ComponentRegistry& registry) {
  // The items and tabs are registered along with the dialog, so one call covers all three.
  SoldierTrainItem::Describe(registry);
  SoldierTrainLevelItem::Describe(registry);
  registry.Register<SoldierTrainDialog>();
}

}  // namespace vt::pve
