/*
 * Runs the duels from the list down to the fight request. The list screen asks for its duels when
 * it starts; a press on an open duel whose general is owned loads the stage screen, which asks for
 * its stages once loaded. There, rows report a choice through their select callback, and
 * UpdateData draws the chosen stage and keeps it in currentData. The fight and sweep keys send
 * that stage with the strategies picked since it was drawn, then leave the screen. Replies may be
 * partial, so the handlers touch only what a reply carries.
 */
#include "features/activities/games/general_one_vs_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChildFightAgainst;
using messages::FightAgainst;
using messages::GeneralOneVsOneResponse;
using messages::Strategy;
using ui::VTRefDataExtension;

constexpr int kHalfImage = ui::VTGeneralHalfImageItem::kTextureRoleHalfImage;
// The player owns a general in this state.
constexpr int32_t kOwnedState = 0;

using ui::components::Visible;

// Sets a half-image picture by id; a table without the element is left alone, so layouts may omit
// it.
void Texture(core::IVTRefData& table, int id, int32_t image) {
  if (table.Exist(id)) VTRefDataExtension::SetTexture(table, id, image, kHalfImage);
}

// Looks the sprite name up by soldier type in the kSoldierSprites dictionary, and does nothing
// when the table has no such element.
void SoldierSprite(core::IVTRefData& table, int id, int32_t soldierType) {
  if (!table.Exist(id)) return;
  VTRefDataExtension::SetSpriteName(table, id,
                                    app::ConstDict::Instance()->GetI32DictValue(
                                        GeneralOneVsChildView::kSoldierSprites, soldierType, 0));
}

// Shared by fight and sweep, which differ only in the operation. The target general's id goes
// before the parent general's id, and nothing is sent while no stage has been shown.
void Fight(int8_t operation, const Ptr<ChildFightAgainst>& stage, const List<int32_t>& strategies) {
  if (!stage) return;
  net::RequestFactory::Send_GeneralOneVsOneRequest(operation, stage->Target_general_id(),
                                                   stage->Parent_general_id(), strategies, 0, 0);
}

}  // namespace

// The duel list. -----------------------------------------------------------------------------

void GeneralOneVsView::_OnStart() {
  VTSceneViewer::_OnStart();
  // The list operation needs no general, dungeon or strategies, hence the zeros and the null list.
  net::RequestFactory::Send_GeneralOneVsOneRequest(ListOperation, 0, 0, nullptr, 0, 0);
}

void GeneralOneVsView::_OnInit() {
  const Ptr<GeneralOneVsOneResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  // The refresh figures are redrawn only when the reply carries them, so an answer about something
  // else keeps the count on screen.
  if (reply->__isset.refesh_times) {
    VTRefDataExtension::SetTextFormat(*table, RefreshCount,
                                      app::ConstDict::Instance()->Get(kRefreshText),
                                      reply->Refesh_times(), reply->Max_refesh_times());
    // With no refresh left both the price and its group are hidden. With some left they show only
    // when the reply also names a price; otherwise their visibility stays as it was.
    if (reply->Refesh_times() < 1) {
      Visible(*table, RefreshCost, false);
      Visible(*table, RefreshGroup, false);
    } else if (reply->__isset.need_gold) {
      Visible(*table, RefreshCost, true);
      Visible(*table, RefreshGroup, true);
      VTRefDataExtension::SetText(*table, RefreshCost, std::to_string(reply->Need_gold()));
    }
  }
  // A reply without duels ends here and leaves the rows untouched, with no slide.
  if (!reply->FightAgainstList()) return;
  // This must be read before UpdateListRef, which fills items; afterwards the first fill could no
  // longer be told from a later one.
  const bool firstFill = items.empty();
  VTRefDataExtension::UpdateListRef<GeneralOneVsItem, Ptr<FightAgainst>>(
      *this, DuelGrid, DuelTemplate, items, reply->FightAgainstList(),
      [](GeneralOneVsItem& row, const Ptr<FightAgainst>& duel) { row.SetVTThriftData(duel); });
  if (firstFill) {
    // The first fill lays the rows out, then steps each one down from the one before.
    VTRefDataExtension::Reposition(*table, DuelGrid, true, true);
    // The step is added to the position Reposition gave each row, times the row's index: with a
    // step of -20, rows 0, 1 and 2 move by 0, -20 and -40. Without the element the step is 0 and
    // the rows stay put. Doing this on every reply would add the offsets again.
    const float step = table->Exist(RowStep) ? table->GetElement<float>(RowStep) : 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i]) continue;
      engine::Transform& at = items[i]->GetTransform();
      at.SetLocalPosition(at.LocalPosition() + glm::dvec3(0, step * static_cast<double>(i), 0));
    }
  }
  // Unlike the stepping above, the slide plays for every reply that brings a list.
  const float slide = table->Exist(SlideOffset) ? table->GetElement<float>(SlideOffset) : 0;
  VTRefDataExtension::TweenChildren(*table, DuelGrid, VTRefDataExtension::TweenStyle::Position,
                                    kSlideSeconds, kSlideEvery, glm::vec3(0, slide, 0));
}

void GeneralOneVsView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case RefreshKey:
      return net::RequestFactory::Send_GeneralOneVsOneRequest(RefreshOperation, 0, 0, nullptr, 0,
                                                              0);
    case CloseKey: return OnBack();
    default: return;
  }
}

// A duel. ------------------------------------------------------------------------------------

void GeneralOneVsItem::_OnInit() {
  const Ptr<FightAgainst>& duel = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!duel || !table) return;
  state::GeneralMgr::Record own =
      state::GeneralMgr::Instance()->GetGeneralResponse(duel->General_id());
  // A missing record and a record in any other state both make the duel invalid. The result is
  // kept for OnFunction, which uses it to choose between the stages and the finder.
  isValid = own && own->State() == kOwnedState;
  const bool grey = !isValid;
  // Labels are greyed only while needed: a row that was grey and is bound to a duel of an
  // owned general again takes its colours back.
  auto greyLabel = [&](int id) {
    if (grey || wasGrey) VTRefDataExtension::SetLabelGray(*table, id, grey);
  };
  VTRefDataExtension::SetText(*table, OwnName, own ? own->Name().Str() : std::string());
  greyLabel(OwnName);
  if (own) {
    // The picture depends on having a record, not on isValid: a general with a record in another
    // state still shows his picture, greyed.
    Texture(*table, OwnImage, own->Icon());
  } else if (table->Exist(OwnImage)) {
    // A general the player lacks has no picture of his to show.
    VTRefDataExtension::SetTexture(*table, OwnImage, Ptr<engine::Texture>());
  }
  if (table->Exist(OwnImage)) VTRefDataExtension::SetTextureGray(*table, OwnImage, grey);
  // The empty slot stands in for the picture of a general the player has no record of.
  Visible(*table, OwnSlot, !own);
  VTRefDataExtension::SetText(*table, OpponentName, duel->Target_general_name().Str());
  Texture(*table, OpponentImage, duel->Target_general_icon());
  if (table->Exist(OpponentImage)) VTRefDataExtension::SetTextureGray(*table, OpponentImage, grey);
  // The duel's fighting power shows only for an owned general; otherwise the label reads 0.
  VTRefDataExtension::SetText(*table, PowerLabel,
                              isValid ? std::to_string(duel->Fighting_long()) : "0");
  // The status texts are a list: entry 0 for an owned general, entry 1 for one the player lacks. A
  // missing entry gives an empty label.
  const protocol::String status =
      app::ConstDict::Instance()->GetStringListValue(kStatusTexts, isValid ? 0 : 1);
  VTRefDataExtension::SetText(*table, StatusLabel, status ? status.Str() : std::string());
  greyLabel(StatusLabel);
  wasGrey = grey;
  // Any state but 0 counts as finished, the same test by which OnFunction ignores a press.
  if (duel->State() != 0) {
    Visible(*table, OpenSprite, false);
    Visible(*table, FinishedMark, true);
    return;
  }
  Visible(*table, OpenSprite, true);
  if (table->Exist(OpenSprite)) VTRefDataExtension::SetSpriteGray(*table, OpenSprite, grey);
  Visible(*table, FinishedMark, false);
  if (table->Exist(Backdrop)) VTRefDataExtension::SetTextureGray(*table, Backdrop, grey);
}

// A finished duel ignores the press, whether or not the general is owned. Only then does ownership
// decide: without the general the finder opens for his id, with him the stage screen loads.
void GeneralOneVsItem::OnFunction() {
  const Ptr<FightAgainst>& duel = VTThriftData();
  if (!duel || duel->State() != 0) return;
  if (!isValid) {
    if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>()) {
      finder->OpenFindGeneral(duel->General_id());
    }
    return;
  }
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The ids are copied out so that the callback, which runs after loading, does not depend on this
  // row or its record.
  const int32_t general = duel->General_id();
  const int32_t dungeon = duel->Dungeon_map_id();
  // The stage view fills from the answer, so it asks only once it stands.
  screens->LoadAsync(
      GeneralOneVsChildView::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([general, dungeon](Ref<ui::IVTSceneViewer>) {
        net::RequestFactory::Send_GeneralOneVsOneRequest(GeneralOneVsView::StagesOperation, general,
                                                         dungeon, nullptr, 0, 0);
      }));
}

// The stages. --------------------------------------------------------------------------------

void GeneralOneVsChildView::_OnInit() {
  const Ptr<GeneralOneVsOneResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table || !reply->ChildFightAgainstList()) return;
  VTRefDataExtension::UpdateListRef<GeneralOneVsChildListItem, Ptr<ChildFightAgainst>>(
      *this, StageGrid, StageTemplate, items, reply->ChildFightAgainstList(),
      [this](GeneralOneVsChildListItem& row, const Ptr<ChildFightAgainst>& stage) {
        // The callback has to be in place before the data: a row in the Current state calls select
        // from its own _OnInit.
        row.select = Bind(this, &GeneralOneVsChildView::OnSelectTab);
        row.SetVTThriftData(stage);
      },
      [this] {
        // Every stage done: the last one shows.
        for (const Ref<GeneralOneVsChildListItem>& row : items) {
          // Rows that are switched off do not count. One active row that is not done ends the
          // search here, since a current stage has already chosen itself while being bound.
          if (row && row->Object().ActiveSelf() && row->VTThriftData() &&
              row->VTThriftData()->State() != GeneralOneVsChildListItem::Done) {
            return;
          }
        }
        // Searches from the back for the last active row and chooses it as data would, so the list
        // scrolls to it as well.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
          if (*it && (*it)->Object().ActiveSelf()) {
            if ((*it)->select) (*it)->select(*it, true);
            return;
          }
        }
      });
  VTRefDataExtension::Reposition(*table, StageGrid, true, true);
}

// A choice made by the data (byData) also becomes current and is scrolled to; a press by the
// player only shows the stage, so the list does not move under the finger.
void GeneralOneVsChildView::OnSelectTab(Ref<GeneralOneVsChildListItem> row, bool byData) {
  if (!row) return;
  if (byData) {
    current = row;
    // The scroll waits kScrollFrames frames, as the grid is laid out only after the rows are
    // bound, at the end of _OnInit.
    StartCoroutineWaitEndOfFrame([this] { ScrollToCurrent(); }, kScrollFrames);
  }
  UpdateData(row->VTThriftData());
}

void GeneralOneVsChildView::ScrollToCurrent() {
  Ref<core::IVTRefData> table = RefData();
  // Checked again here because the call comes frames later; a table without the scroll element
  // skips the move.
  if (!table || !current || !table->Exist(StageScroll)) return;
  VTRefDataExtension::MovePanelTo(*table, StageScroll, &current->GetTransform(), true, nullptr,
                                  true, kScrollStrength);
}

// Types 1, 2 and 3 map to elements 200, 201 and 202. Returns null when there is no table or no
// such slot, so callers must test the result.
Ref<ui::GeneralOneVsStrategyItem> GeneralOneVsChildView::Slot(int8_t type) {
  Ref<core::IVTRefData> table = RefData();
  const int id = StrategySlotBase + type;
  return table && table->Exist(id) ? table->GetEngineElement<ui::GeneralOneVsStrategyItem>(id)
                                   : nullptr;
}

void GeneralOneVsChildView::UpdateData(const Ptr<ChildFightAgainst>& stage) {
  Ref<core::IVTRefData> table = RefData();
  if (!stage || !table) return;
  // Kept before the drops are handled, because the loading callback below reads it.
  currentData = stage;
  // Picked strategies belong to the stage on show: drawing any stage, even the same one again,
  // drops them and empties the slots, so that none is sent with another fight.
  strategys.Clear();
  for (int8_t type = 1; type <= 3; ++type) {
    Ref<ui::GeneralOneVsStrategyItem> slot = Slot(type);
    if (!slot) continue;
    slot->Show(nullptr);
    // A press anywhere on the slot, its words included, chooses as its "+" does.
    slot->select =
        Bind(this, [this, type](Ref<ui::GeneralOneVsStrategyItem>) { OnBuyStrategy(type); });
  }
  // The player's side is read from his own general records, while the opponent's side comes from
  // the stage.
  if (state::GeneralMgr::Record own =
          state::GeneralMgr::Instance()->GetGeneralResponse(stage->General_id())) {
    VTRefDataExtension::SetText(*table, OwnName, own->Name().Str());
    VTRefDataExtension::SetText(*table, OwnLevel, std::to_string(own->Level()));
    SoldierSprite(*table, OwnSoldier, own->Category_id());
    VTRefDataExtension::SetText(*table, OwnPower,
                                std::to_string(own->General_fighting_capacity_long()));
    Texture(*table, OwnImage, own->Icon());
  }
  VTRefDataExtension::SetText(*table, OpponentName, stage->Target_general_name().Str());
  VTRefDataExtension::SetText(*table, OpponentLevel, std::to_string(stage->Target_general_level()));
  SoldierSprite(*table, OpponentSoldier, stage->Target_soldiers_type());
  VTRefDataExtension::SetText(*table, OpponentPower, std::to_string(stage->Target_fighting()));
  Texture(*table, OpponentImage, stage->Target_general_icon());
  // The drop cells are loaded once and then rebuilt for each stage. While a load is under way no
  // second one starts.
  if (resourcePrefabControl) {
    resourcePrefabControl->Build(stage->DropResource());
  } else if (table->Exist(DropMount) && !dropsLoading) {
    ui::ViewUtils::LoadAwards(
        Ref<engine::Transform>(table->GetEngineElementTransform(DropMount)), dropsLoading,
        [self = Ref<GeneralOneVsChildView>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
          if (!self) return;
          self->dropsLoading = false;
          if (!cells) return;
          self->resourcePrefabControl = cells;
          cells->StyleItemScale(kDropScale);
          cells->StylePivot(ui::Pivot::Center);
          // Builds from currentData rather than from the stage that began the load: if the player
          // goes from stage 1 to stage 2 meanwhile, the drops of stage 2 appear.
          if (self->currentData) cells->Build(self->currentData->DropResource());
        });
  }
  // Ahead hides both marks, and the other two states show one each. An unknown state leaves the
  // marks as they are.
  switch (stage->State()) {
    case GeneralOneVsChildListItem::Ahead:
      Visible(*table, CurrentMark, false);
      Visible(*table, DoneMark, false);
      return;
    case GeneralOneVsChildListItem::Current:
      Visible(*table, CurrentMark, true);
      Visible(*table, DoneMark, false);
      return;
    case GeneralOneVsChildListItem::Done:
      Visible(*table, CurrentMark, false);
      Visible(*table, DoneMark, true);
      return;
    default: return;
  }
}

// Opens the picker for one strategy type and hands it OnSelectStrategy, which receives the choice
// together with the type.
void GeneralOneVsChildView::OnBuyStrategy(int8_t type) {
  ui::GeneralOneVsStrategyListView::Open(
      {type, Bind(this, &GeneralOneVsChildView::OnSelectStrategy)});
}

// A null strategy clears the choice for its type, and a second pick of the same type replaces the
// first, so each type holds at most one. The slot is redrawn in either case.
void GeneralOneVsChildView::OnSelectStrategy(Ptr<Strategy> strategy, int8_t type) {
  if (strategy) {
    strategys.Set(type, strategy);
  } else if (strategys.ContainsKey(type)) {
    strategys.Remove(type);
  }
  if (Ref<ui::GeneralOneVsStrategyItem> slot = Slot(type)) slot->Show(strategy);
}

// Gives the ids to send with a fight, or null rather than an empty list when nothing is picked.
List<int32_t> GeneralOneVsChildView::GetStrategyList() const {
  if (strategys.Count() == 0) return nullptr;
  List<int32_t> ids = List<int32_t>::Make();
  for (const auto& [type, strategy] : strategys) {
    if (strategy) ids.Add(strategy->Strategy_id());
  }
  return ids;
}

void GeneralOneVsChildView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case FightKey:
      Fight(GeneralOneVsView::FightOperation, currentData, GetStrategyList());
      // The screen is left right after sending, without waiting for the answer.
      return OnBack();
    case SweepKey:
      Fight(GeneralOneVsView::SweepOperation, currentData, GetStrategyList());
      return OnBack();
    case CloseKey: return OnBack();
    default:
      // Keys 10 to 12 become strategy types 1 to 3: key 11 gives 11 - 10 + 1 = 2. Keys outside the
      // range are ignored.
      if (keyEvent >= FirstStrategyKey && keyEvent <= LastStrategyKey) {
        return OnBuyStrategy(static_cast<int8_t>(keyEvent - FirstStrategyKey + 1));
      }
      return;
  }
}

// A stage row. -------------------------------------------------------------------------------

void GeneralOneVsChildListItem::_OnInit() {
  const Ptr<ChildFightAgainst>& stage = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!stage || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, stage->Dungeon_general_name().Str());
  switch (stage->State()) {
    case Ahead: return Visible(*table, DoneMark, false);
    case Current:
      Visible(*table, DoneMark, false);
      if (table->Exist(RowToggle)) VTRefDataExtension::SetToggleValue(*table, RowToggle, true);
      // The current stage chooses itself as data, which draws it and scrolls the list to it
      // without a press.
      if (select) select(Ref<GeneralOneVsChildListItem>(this), true);
      return;
    case Done: return Visible(*table, DoneMark, true);
    default: return;
  }
}

void GeneralOneVsChildListItem::OnFunction() {
  // Passing false marks this as the player's own press, so the list is not scrolled.
  if (select) select(Ref<GeneralOneVsChildListItem>(this), false);
}

// Registers the components of both screens, so this one call covers the stage screen and its rows
// too.
void GeneralOneVsView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralOneVsView>(ui::DescribeScreen<GeneralOneVsView>);
  registry.Register<GeneralOneVsItem>();
  registry.Register<GeneralOneVsChildView>(ui::DescribeScreen<GeneralOneVsChildView>);
  registry.Register<GeneralOneVsChildListItem>();
}

}  // namespace vt::activities
