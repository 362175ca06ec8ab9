/*
 * Shows the training of one soldier type as a row of level tabs, a fixed set of training items and
 * the cost of the next step. The page passes server answers in: SetData rebuilds the whole view,
 * and UpdateData changes it after a single training. Clicks send requests and leave the view to
 * those answers. A quick training takes another path, where SetData starts a chain of timed
 * RevealNext calls that fill the items one after another. The paths share Data, whose level is
 * raised here when a level is finished, and upgradeSources, the cost that the upgrade click is
 * checked against.
 */
#include "features/pve/training/solider_train_dialog.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/pve/training/solider_train_page.h"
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
  // The search resumes one past the line break just written, because two characters have become
  // one. "Spear\\nmen" turns into "Spear", a break and "men", and the next search starts at the m.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
    text.replace(at, 2, "\n");
  }
  return text;
}

// A missing record counts as not trained, so callers can pass a null entry from the list.
bool IsTrained(const Ptr<VTQ_PlayerSoldiersTrainResponse>& record) {
  return record && record->State() == SoliderTrainItem::kTrained;
}

}  // namespace

// ---- a training ------------------------------------------------------------------------------

void SoliderTrainItem::SetData(const Ptr<VTQ_PlayerSoldiersTrainResponse>& record, bool highlight) {
  Data = record;
  // With no record the state falls back to 0 and both texts are emptied below, so an item does not
  // keep what an earlier level showed in it.
  state = record ? record->State() : int8_t{0};
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The mark is taken off on each fill and comes back here only with highlight. After a plain fill
  // the dialog sets it itself, through MarkLastTrained or RevealNext.
  VTRefDataBaseExtension::SetVisible(*table, ActiveMark, false);
  VTRefDataBaseExtension::SetVisible(*table, LockMark, !Trained());
  VTRefDataExtension::SetText(*table, SoliderNameLabel,
                              record ? BreakLines(record->Name().Str()) : std::string());
  VTRefDataExtension::SetText(*table, DescLabel, record ? record->Desc().Str() : std::string());
  if (highlight) VTRefDataBaseExtension::SetVisible(*table, ActiveMark, true);
}

// Takes the mark off a trained item when another training has just been done. The item with the
// same Train_id is left alone, since UpdateData fills it again with the mark on.
void SoliderTrainItem::CheckStates(const Ptr<VTQ_PlayerSoldiersTrainResponse>& record) {
  if (!Trained() || !Data || !record || Data->Train_id() == record->Train_id()) return;
  SetActiveMark(false);
}

void SoliderTrainItem::SetActiveMark(bool shown) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, ActiveMark, shown);
}

void SoliderTrainItem::Describe(engine::ComponentRegistry& registry) {
  // UpdateData relies on index being the item's place counted from 1, in the same order as
  // Items(), so the described value has to agree with the element order in the dialog.
  registry.Register<SoliderTrainItem>([](engine::ComponentDescriber<SoliderTrainItem>& d) {
    d.Field("index", &SoliderTrainItem::index);
  });
}

// ---- a level tab -----------------------------------------------------------------------------

void SoliderTrainLevelItem::SetIndex(int32_t level, int32_t tabState, int32_t type) {
  // The three values are stored before the table is looked up, because OnClickSelf and
  // ScrollLevels read them whether or not the tab could be drawn.
  Index = level;
  States = tabState;
  soliderType = type;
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
      // A locked tab keeps the sprite it has and is only greyed, so it leaves before the sprite
      // calls at the end.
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
    // An unknown state leaves here, so the null sprite name never reaches the calls below.
    default: return;
  }
  VTRefDataExtension::SetSpriteName(*table, BgSprite, sprite);
  VTRefDataExtension::SetButtonSprite(*table, BgSprite, sprite);
}

void SoliderTrainLevelItem::OnClickSelf() {
  // Levels are counted from 1, so an index of 0 stands for no level and sends nothing.
  if (Index == 0) return;
  // The page hands a nodes answer to SoliderTrainDialog::SetData, which rebuilds the tabs, this
  // one included.
  net::RequestFactory::Send_SoliderTrain_Request(SoliderTrainPage::NodesRequest, soliderType,
                                                 Index);
}

void SoliderTrainLevelItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SelfKey: return OnClickSelf();
    default: break;
  }
}

void SoliderTrainLevelItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SoliderTrainLevelItem>();
}

// ---- the dialog ------------------------------------------------------------------------------

const std::vector<Ref<SoliderTrainItem>>& SoliderTrainDialog::Items() {
  // The elements are looked up on the first call and kept. The vector then has kItemCount slots,
  // but a slot is null where no element was found, so callers test each one before using it.
  if (items_.empty()) {
    items_.assign(kItemCount, nullptr);
    Ref<core::IVTRefData> table = RefData();
    for (int i = 0; table && i < kItemCount; ++i) {
      items_[static_cast<size_t>(i)] = table->GetEngineElement<SoliderTrainItem>(FirstItem + i);
    }
  }
  return items_;
}

// Rebuilds the dialog for one type and its list of trainings. The tabs are made anew in either
// mode; then the plain mode fills the items at once, while the quick mode leaves them to
// RevealNext.
void SoliderTrainDialog::SetData(const Ptr<messages::VTQ_PlayerSoldiersTrainTypeResponse>& type,
                                 const List<Ptr<VTQ_PlayerSoldiersTrainResponse>>& list,
                                 bool quick) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !type) return;
  VTRefDataBaseExtension::SetVisible(*table, TipObj, false);
  // The old tabs go before new ones are made, so tmpObjs holds just the tabs of the current build
  // and MarkLevels and ScrollLevels do not meet a destroyed one.
  for (const Ref<SoliderTrainLevelItem>& tab : tmpObjs) {
    if (!tab) continue;
    tab->Object().SetActive(false);
    tab->Object().Scene().Destroy(Ref<engine::SceneObject>(&tab->Object()));
  }
  tmpObjs.clear();
  // A null list becomes an empty one, so the counts and loops below need no null test.
  Datas = list ? list : List<Ptr<VTQ_PlayerSoldiersTrainResponse>>::Make();
  VTRefDataBaseExtension::SetVisible(*table, CostObjects + 1, false);
  VTRefDataExtension::SetText(
      *table, TitleLabel, type->Name().Str() + app::ConstDict::Instance()->Get(kTitleSuffixText));
  // The first type given is kept. UpdateData and RevealNext raise the level on this record, and
  // later requests take the soldier id and level from it.
  if (!Data) Data = type;

  for (int32_t level = 1; level <= type->Max_level(); ++level) {
    auto tab = VTRefDataBaseExtension::Instantiate<SoliderTrainLevelItem>(*table, ClickItemTable,
                                                                          ClickItemObj);
    if (!tab) break;
    tab->Object().SetActive(true);
    // With level 3 of 5, tabs 1 and 2 are passed, 3 is current, and 4 and 5 are locked. With level
    // 6 of 5 no tab is current and all five are passed.
    const int32_t tabState = level == type->Level()  ? SoliderTrainLevelItem::Current
                             : level < type->Level() ? SoliderTrainLevelItem::Passed
                                                     : SoliderTrainLevelItem::Locked;
    tab->SetIndex(level, tabState, type->Soldiers_id());
    tmpObjs.push_back(tab);
  }
  // The layout runs once, after the last tab is added, so that it places the whole row.
  VTRefDataExtension::Reposition(*table, ClickItemTable);

  // Only the last item's record decides whether the level is finished. A list shorter than
  // kItemCount never counts as finished.
  const bool levelDone = Datas.Count() >= kItemCount && IsTrained(Datas[kItemCount - 1]);
  if (levelDone && !quick) {
    HideCostsAndButtons();
    VTRefDataBaseExtension::SetVisible(*table, TipObj, true);
  } else {
    VTRefDataBaseExtension::SetVisible(*table, CostObjects, true);
    ShowButtons(true);
    if (quick) {
      // During the reveal the buttons are hidden and IsQuickUpdating makes OnClickUpgrade return
      // at once. Both are undone when RevealNext reaches its end with the level unfinished; a
      // finished level keeps the buttons hidden.
      ShowButtons(false);
      IsQuickUpdating = true;
      revealed_ = 0;
      StartCoroutineWaitForSeconds(kRevealSeconds, [self = Ref<SoliderTrainDialog>(this)] {
        if (self) self->RevealNext();
      });
      // The items are not filled here: each keeps its earlier content until its turn in
      // RevealNext.
      return;
    }
  }

  const std::vector<Ref<SoliderTrainItem>>& items = Items();
  // Cleared before the search for a cost, so that an earlier price cannot be used when no
  // untrained record is found.
  upgradeSources = nullptr;
  for (int i = 0; i < kItemCount; ++i) {
    if (!items[static_cast<size_t>(i)]) continue;
    // Items past the end of the list get a null record and so are shown empty.
    items[static_cast<size_t>(i)]->SetData(i < Datas.Count() ? Datas[i] : nullptr, false);
  }
  for (const Ptr<VTQ_PlayerSoldiersTrainResponse>& record : Datas) {
    if (record && !IsTrained(record)) {
      // The first untrained record sets the price: with the first three trained, the cost shown is
      // that of the fourth.
      ShowCosts(record->UpgradeConditionList());
      break;
    }
  }
  // This has to follow the fill above, which takes the mark off the items it touches.
  MarkLastTrained();
  if (Datas.Count() >= kItemCount && IsTrained(Datas[kItemCount - 1])) return;
  StartCoroutineWaitForSeconds(kScrollDelay, [self = Ref<SoliderTrainDialog>(this)] {
    if (self) self->ScrollLevels();
  });
}

// The mark goes to the last trained item: the first trained one whose next is not trained, or
// the tenth when every one is.
void SoliderTrainDialog::MarkLastTrained() {
  const std::vector<Ref<SoliderTrainItem>>& items = Items();
  for (int i = 0; i < kItemCount; ++i) {
    const Ref<SoliderTrainItem>& item = items[static_cast<size_t>(i)];
    if (!item || !item->Trained()) continue;
    const bool last = i == kItemCount - 1;
    const Ref<SoliderTrainItem>& next =
        last ? Ref<SoliderTrainItem>() : items[static_cast<size_t>(i) + 1];
    // A missing next item ends the search just as an untrained one does. If no item is trained,
    // none gets the mark.
    if (last || !next || !next->Trained()) {
      item->SetActiveMark(true);
      return;
    }
  }
}

void SoliderTrainDialog::ShowCosts(const List<Ptr<VTQ_ResourceResponse>>& costs) {
  // The list is kept even when there is no table to draw on, because OnClickUpgrade works out its
  // price from it.
  upgradeSources = costs;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int count = costs ? costs.Count() : 0;
  VTRefDataExtension::SetText(*table, CostLabels,
                              count > 0 && costs[0] ? std::to_string(costs[0]->Num()) : "0");
  // The second cost is shown only when the list has at least two entries. With one entry or none
  // its object is hidden, and an empty list reads "0" in the first label.
  VTRefDataBaseExtension::SetVisible(*table, CostObjects + 1, count >= 2);
  if (count >= 2 && costs[1]) {
    VTRefDataExtension::SetText(*table, CostLabels + 1, std::to_string(costs[1]->Num()));
  }
}

void SoliderTrainDialog::ShowButtons(bool shown) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, BtnObjs, shown);
  VTRefDataBaseExtension::SetVisible(*table, BtnObjs + 1, shown);
}

void SoliderTrainDialog::HideCostsAndButtons() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, CostObjects, false);
  VTRefDataBaseExtension::SetVisible(*table, CostObjects + 1, false);
  ShowButtons(false);
}

// Marks the existing tabs anew after Data's level has changed, without building them again. Going
// from level 3 to 4 of 5 turns tab 3 passed and tab 4 current, while 5 stays locked.
void SoliderTrainDialog::MarkLevels() {
  if (!Data) return;
  for (const Ref<SoliderTrainLevelItem>& tab : tmpObjs) {
    if (!tab) continue;
    const int32_t level = tab->Index;
    // Past the top level the top tab stands passed.
    const int32_t tabState = level == Data->Level()  ? SoliderTrainLevelItem::Current
                             : level < Data->Level() ? SoliderTrainLevelItem::Passed
                                                     : SoliderTrainLevelItem::Locked;
    tab->SetIndex(level, tabState, tab->soliderType);
  }
}

// Puts one finished training into the view. The item is found by Train_id, and the loop returns at
// it, so an id that matches no item changes no record or cost.
void SoliderTrainDialog::UpdateData(const Ptr<VTQ_PlayerSoldiersTrainResponse>& trained) {
  if (!trained) return;
  const std::vector<Ref<SoliderTrainItem>>& items = Items();
  for (const Ref<SoliderTrainItem>& item : items) {
    if (!item) continue;
    // This runs before the match is tested, so the items ahead of the trained one lose their mark
    // before that one gains it.
    item->CheckStates(trained);
    if (!item->Data || item->Data->Train_id() != trained->Train_id()) continue;
    item->SetData(trained, true);
    if (item->index != kItemCount) {
      // The cost shown is that of the next training still to do, never of one already trained.
      Ref<SoliderTrainItem> nextItem;
      // index counts from 1 and the vector from 0, so index itself is the slot after this item:
      // the item with index 4 sits in slot 3 and the search starts at slot 4. The lower bound of 0
      // keeps a negative index from being used as a slot.
      for (int next = std::max(item->index, 0); next < kItemCount && !nextItem; ++next) {
        const Ref<SoliderTrainItem>& candidate = items[static_cast<size_t>(next)];
        if (candidate && candidate->Data && !candidate->Trained()) nextItem = candidate;
      }
      if (nextItem) {
        ShowCosts(nextItem->Data->UpgradeConditionList());
      } else {
        upgradeSources = nullptr;
        HideCostsAndButtons();
      }
      return;
    }
    HideCostsAndButtons();
    if (!Data) return;
    // Training the last item finishes the level. The level is raised here first, since the request
    // below asks for the trainings of the new level and MarkLevels compares the tabs with it.
    Data->SetLevel(Data->Level() + 1);
    net::RequestFactory::Send_SoliderTrain_Request(SoliderTrainPage::NodesRequest,
                                                   Data->Soldiers_id(), Data->Level());
    MarkLevels();
    if (Data->Level() > Data->Max_level()) HideCostsAndButtons();
    return;
  }
}

// One step of the quick reveal: it fills the item at revealed_, moves the counter on and books the
// next step. Once the counter has reached kItemCount, one further call runs the ending below.
void SoliderTrainDialog::RevealNext() {
  const std::vector<Ref<SoliderTrainItem>>& items = Items();
  const int i = revealed_;
  if (i < kItemCount) {
    const Ptr<VTQ_PlayerSoldiersTrainResponse> record = i < Datas.Count() ? Datas[i] : nullptr;
    if (items[static_cast<size_t>(i)]) items[static_cast<size_t>(i)]->SetData(record, false);
    // The mark moves on to the item just revealed while it is trained.
    if (IsTrained(record)) {
      // The first item has none before it, hence the test of i before the mark is taken from the
      // previous slot.
      if (i > 0 && items[static_cast<size_t>(i - 1)])
        items[static_cast<size_t>(i - 1)]->SetActiveMark(false);
      if (items[static_cast<size_t>(i)]) items[static_cast<size_t>(i)]->SetActiveMark(true);
    } else if (record) {
      ShowCosts(record->UpgradeConditionList());
    }
    ++revealed_;
    StartCoroutineWaitForSeconds(kRevealSeconds, [self = Ref<SoliderTrainDialog>(this)] {
      if (self) self->RevealNext();
    });
    return;
  }
  IsQuickUpdating = false;
  // When the last training is still open the level stays as it is, and the buttons return so that
  // the player can go on.
  if (!(Datas.Count() >= kItemCount && IsTrained(Datas[kItemCount - 1]))) {
    ShowButtons(true);
    return;
  }
  if (!Data) return;
  // The level is raised before MarkLevels, which would otherwise still show the finished level as
  // current.
  Data->SetLevel(Data->Level() + 1);
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::StartTween(*table, TweenGroup1, true, true);
  MarkLevels();
  HideCostsAndButtons();
  StartCoroutineWaitForSeconds(kQuickScrollDelay, [self = Ref<SoliderTrainDialog>(this)] {
    if (self) self->ScrollLevels();
  });
}

// Brings the passed levels into view. The target is the passed tab at which the count reaches
// kScrollPassedTabs, or the last passed one when there are fewer. At level 1 no tab is passed and
// the list does not move.
void SoliderTrainDialog::ScrollLevels() {
  Ref<SoliderTrainLevelItem> target;
  int passed = 0;
  for (const Ref<SoliderTrainLevelItem>& tab : tmpObjs) {
    if (!tab || tab->States != SoliderTrainLevelItem::Passed) continue;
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
  // The origin is kept from the first call that gets this far, so that repeated scrolls do not add
  // up. With an origin of y = 0 and a tab at y = -120, the list is sent to y = 120.
  const double y = target->GetTransform().LocalPosition().y;
  ui::SpringPanel::Begin(
      *scroll,
      glm::vec3(static_cast<float>(tabOrigin_->x), static_cast<float>(tabOrigin_->y - y), 0),
      ui::SpringPanel::kDefaultStrength, true);
}

void SoliderTrainDialog::OnClickUpgrade() {
  // An empty cost list also stops the click, as it means that there is no training to pay for.
  if (IsQuickUpdating || !upgradeSources || upgradeSources.Empty() || !Data) return;
  // Only the coins of the cost are held against the player's coins; another resource of it is
  // never added into that price.
  int64_t price = 0;
  // Just the first two costs are looked at, the same two that ShowCosts displays. A cost of 500
  // coins and 30 of another resource gives a price of 500.
  for (int i = 0; i < upgradeSources.Count() && i < 2; ++i) {
    const Ptr<VTQ_ResourceResponse>& cost = upgradeSources[i];
    if (cost && cost->Type() == kMoneyResource) price += cost->Num();
  }
  const int64_t money =
      state::PlayerMgr::Instance()->GetAttributeI64(state::PlayerAttribute::money);
  // Having exactly the price is enough.
  if (money < price) {
    resources::DialogMgr::Instance()->OpenMessage(kNoMoneyText, false);
    return;
  }
  net::RequestFactory::Send_SoliderTrain_Request(SoliderTrainPage::TrainRequest,
                                                 Data->Soldiers_id(), Data->Level());
}

void SoliderTrainDialog::OnClickQuickUpgrade() {
  // Nothing is left to train past the top level, whatever the top is.
  if (!Data || Data->Level() == kNoQuickLevel || Data->Level() > Data->Max_level()) return;
  // The page passes the quick answer to SetData with quick set, which starts the reveal.
  net::RequestFactory::Send_SoliderTrain_Request(SoliderTrainPage::QuickTrainRequest,
                                                 Data->Soldiers_id(), 0);
}

void SoliderTrainDialog::OnClickShowAttr() {
  if (!Data) return;
  // The totals dialog is opened before the request goes out, so it is already there when the
  // answer has to be filled in.
  if (ParentViewer) ParentViewer->OnShowAttrDialog();
  net::RequestFactory::Send_SoliderTrain_Request(SoliderTrainPage::AttributesRequest,
                                                 Data->Soldiers_id(), 0);
}

void SoliderTrainDialog::OnBack() {
  // The new list of types refreshes the levels and marks on the page's buttons, which training in
  // this dialog may have changed.
  net::RequestFactory::Send_SoliderTrain_Request(SoliderTrainPage::TypesRequest, 0, 0);
  Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void SoliderTrainDialog::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case UpgradeKey: return OnClickUpgrade();
    case QuickUpgradeKey: return OnClickQuickUpgrade();
    case ShowAttrKey: return OnClickShowAttr();
    case BackKey: return OnBack();
    default: break;
  }
}

void SoliderTrainDialog::Describe(engine::ComponentRegistry& registry) {
  // The items and tabs are registered along with the dialog, so the page needs just this one call
  // for all three.
  SoliderTrainItem::Describe(registry);
  SoliderTrainLevelItem::Describe(registry);
  registry.Register<SoliderTrainDialog>();
}

}  // namespace vt::pve
