/*
 * Shows a menu of competitions and, for the tab chosen, its ranking as one column of players or as
 * a block per country. Answers arrive in _OnInit: a menu answer builds the tabs and selects the
 * first, a ranking answer goes on to ShowRanking. A chosen tab reports to MenuClick, which clears
 * the old ranking, records the race in _requestType, sends the request and switches the tabs'
 * colliders off. ShowRanking switches them on again, drops an answer whose race is not
 * _requestType and fills one of the two panels. Rows and portraits stay tied to their player
 * records, so a tap can open that player.
 */
#include "features/player/ranking/competition_view.h"

#include <limits>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/log.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/player/player_texts.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::player {
namespace {

using core::VTRefDataBaseExtension;
using messages::RacePlayerRanking;
using ui::VTRefDataExtension;

// Gives null for an id the table does not hold, so callers treat a part as optional with a single
// null check.
template <class T>
Ref<T> PartOf(core::IVTRefData& table, int id) {
  return table.Exist(id) ? table.GetEngineElement<T>(id) : nullptr;
}

}  // namespace

// Menu. -------------------------------------------------------------------------------------

void CompetitionMenuItem::Init(const Ptr<messages::RaceRankingType>& type) {
  // Stored before the table is checked: OnFunction and MenuItemOf work from this record even when
  // no label could be written.
  Response = type;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !type) return;
  VTRefDataExtension::SetText(*table, NameLabel, type->Name().Str());
  VTRefDataBaseExtension::SetVisible(*table, EndedMark, type->State() == kEnded);
}

// Chooses the tab from code. It goes through the button's own trigger when there is one and
// straight to OnFunction otherwise, so a tab without a trigger still reports its choice.
void CompetitionMenuItem::OnSelection() {
  Ref<core::IVTRefData> table = RefData();
  if (Ref<ui::VTUIEventTrigger> button =
          table ? PartOf<ui::VTUIEventTrigger>(*table, Button) : nullptr) {
    // Chosen without a tap, the tab still shows as the chosen one.
    if (Ref<ui::UIToggle> tab = button->Object().GetComponent<ui::UIToggle>())
      tab->Set(true, false);
    // Returning leaves the report to the trigger. Falling through would report the choice twice
    // wherever the trigger itself leads to OnFunction.
    return button->HandleTriggers();
  }
  OnFunction();
}

void CompetitionMenuItem::OnFunction() {
  // A tab without a record stays silent. The listener gets the tab itself and reads the race from
  // its Response.
  if (OnClickItem && Response) OnClickItem(Ref<CompetitionMenuItem>(this));
}

// Acts on the collider alone, so the tab stays on screen while it takes no taps.
void CompetitionMenuItem::EnablButtonCollider(bool enabled) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> button =
      table && table->Exist(Button) ? table->GetEngineElementSceneObject(Button) : nullptr;
  if (!button) return;
  if (Ref<engine::BoxCollider> box = button->GetComponent<engine::BoxCollider>()) {
    box->SetEnabled(enabled);
  }
}

// List style. -------------------------------------------------------------------------------

void CompetitionPlayerItem::Init(const Ptr<RacePlayerRanking>& entry) {
  // Kept for the tap: RankItemClick takes the user id from here.
  Response = entry;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry) return;
  SetTypedText(*table, NameLabel, entry->UserName().Str());
  ui::RankingRules::Medal(*table, MedalSprite, entry->Ranking());
  // The label follows the field's set flag, not its value: a ranking sent as 0 shows "0", one that
  // was not sent shows nothing. The score below works the same way.
  VTRefDataExtension::SetText(*table, RankLabel,
                              entry->__isset.ranking ? std::to_string(entry->Ranking()) : "");
  VTRefDataExtension::SetText(
      *table, ScoreLabel, entry->__isset.raceRanking ? std::to_string(entry->RaceRanking()) : "");
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, entry->Icon(), false, false);
  const auto& rewards = entry->Resource();
  // The reward cells have consecutive ids, 10, 11 and 12. With two rewards, cells 10 and 11 are
  // filled and 12 is switched off; a fourth reward has no cell and is left out.
  for (int i = 0; i < kRewardSlots; ++i) {
    Ref<ui::ItemCellView> cell = PartOf<ui::ItemCellView>(*table, FirstReward + i);
    if (!cell) continue;
    const bool shown = rewards && i < rewards.Count();
    // Set in both directions, because a row filled again with fewer rewards must lose the cells it
    // no longer needs.
    cell->Object().SetActive(shown);
    if (!shown) continue;
    cell->SetMode(ui::ItemCellView::Mode::Package);
    cell->SetData(rewards[i]);
    cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(&ui::ViewUtils::ShowItemTip));
  }
  // Comes after the loop, when it is settled which cells are active.
  if (rewards) VTRefDataExtension::Reposition(*table, RewardGrid);
}

void CompetitionPlayerItem::_OnStart() {
  VTRefBehaviour::_OnStart();
  // Lays the rewards out once more a quarter of a second after the start. The table is asked for
  // when the callback runs, not kept from now.
  StartCoroutineWaitForSeconds(kSettleSeconds, [owner = Ref<CompetitionPlayerItem>(this)] {
    if (Ref<core::IVTRefData> table = owner ? owner->RefData() : nullptr)
      VTRefDataExtension::Reposition(*table, RewardGrid);
  });
}

void CompetitionPlayerItem::OnFunction() {
  if (OnItemClick) OnItemClick(Ref<CompetitionPlayerItem>(this));
}

// Can run for one ranking after another: the wrap component is removed when found, and a grid from
// an earlier run is used again.
void RankingListStylePanel::Init(const RacePlayers& players) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  top = players;
  VTRefDataBaseExtension::SetVisible(*table, List, true);
  VTRefDataBaseExtension::SetVisible(*table, Placeholder, false);
  Ref<engine::SceneObject> list = table->GetEngineElementSceneObject(List);
  if (!list) return;
  // The rows stand in a plain column here, not in a recycled list.
  if (Ref<ui::UIWrapContent> wrap = list->GetComponent<ui::UIWrapContent>()) {
    // Removed at once, not at the end of the frame, so it no longer acts on the children when the
    // grid takes over their placing.
    Scene().DestroyImmediate(Ref<engine::Component>(wrap.Get()));
  }
  Ref<ui::UIGrid> grid = list->GetComponent<ui::UIGrid>();
  if (!grid) grid = list->AddComponent<ui::UIGrid>();
  list->GetTransform().SetLocalPosition({0, kTop, 0});
  grid->arrangement = ui::UIGrid::Arrangement::Vertical;
  // Inactive rows take no room in the column. With a cell height of 120, the fourth active row
  // stands 360 below the first.
  grid->hideInactive = true;
  grid->cellHeight = kRowHeight;
  VTRefDataExtension::UpdateListRef<CompetitionPlayerItem, Ptr<RacePlayerRanking>>(
      *this, List, RowTemplate, competitionPlayerItems, players,
      [this](CompetitionPlayerItem& row, const Ptr<RacePlayerRanking>& entry) {
        row.OnItemClick = Bind(this, &RankingListStylePanel::RankItemClick);
        row.Init(entry);
      },
      nullptr, nullptr, true);
}

void RankingListStylePanel::RankItemClick(Ref<CompetitionPlayerItem> row) {
  // The player comes from the tapped row's own record; a row without one opens nothing.
  if (row && row->Response) ui::ViewUtils::OpenPlayerInfoView(row->Response->UserId(), true);
}

void RankingListStylePanel::OnFunction() {
  // ShowRanking replaces this callback with each ranking it shows, so it carries the link of that
  // answer.
  if (ClickCallBack) ClickCallBack();
}

void RankingListStylePanel::_OnFunction(int keyEvent) {
  if (keyEvent == GotoKey) OnFunction();
}

// Country style. ----------------------------------------------------------------------------

void CompetitionKingItem::Init(const RacePlayers& players, int country) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The panel passes 1 to 3, which are the values of WEI, SHU and WU, so the plain cast fits.
  current = static_cast<Country>(country);
  app::ConstDict& consts = *app::ConstDict::Instance();
  VTRefDataExtension::SetSpriteName(*table, Flag, consts.GetI32DictValue(kFlagDict, country, 0));
  VTRefDataExtension::SetText(*table, CountryName,
                              consts.GetStringDictValue(kNameDict, country).Str());
  // Emptied before refilling. Otherwise pairs from the last filling would stay in front, and
  // OnPotoClick, which stops at the first match, would open the player shown before.
  playerMapping.clear();
  int element = FirstPortrait;
  // Portrait ids run on from 11, so the first three players go to 11, 12 and 13. The id advances
  // for a null player too, which leaves that portrait as it is instead of moving the others up.
  for (const Ptr<RacePlayerRanking>& player : players) FillPlayerData(player, element++);
}

// Fills one portrait and pairs it with its player. A missing player or an id without a portrait is
// passed over, so a list longer than the block's portraits does no harm.
void CompetitionKingItem::FillPlayerData(const Ptr<RacePlayerRanking>& player, int elementId) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::PlayerPotoItem> cell =
      table && player ? PartOf<ui::PlayerPotoItem>(*table, elementId) : nullptr;
  if (!cell) return;
  const int32_t ranking = player->Ranking();
  // The place is copied into the callback, which may run after this method has returned and so
  // must not refer to its locals.
  cell->AttachCallBack(Bind(this, [ranking](Ref<core::IVTRefData> parts) {
    if (parts) VTRefDataExtension::SetText(*parts, kRankInCell, std::to_string(ranking));
  }));
  cell->Init(player->Icon(), std::string(), false, std::string(), std::string(), false);
  // The name as typed, in the colour of whose it is: green for the signed-in player.
  if (Ref<core::IVTRefData> parts = cell->RefData()) {
    SetTypedText(*parts, ui::PlayerPotoItem::NameLabel, player->UserName().Str());
    const bool own = player->UserId() == app::VTUserInfo::GameUserId;
    VTRefDataExtension::SetColor(*parts, ui::PlayerPotoItem::NameLabel,
                                 app::Utils::ParseColor(own ? kOwnNameColour : kNameColour));
  }
  cell->BindClickExtend(
      Bind(this, [this](int32_t, Ref<ui::PlayerPotoItem> tapped) { OnPotoClick(tapped); }));
  // Reached only with both a cell and a player, so the pairs added here have neither side null.
  playerMapping.emplace_back(cell, player);
}

// Finds the player by the identity of the cell, not by name or place; a cell that is not in the
// mapping opens nothing.
void CompetitionKingItem::OnPotoClick(Ref<ui::PlayerPotoItem> cell) {
  for (const auto& [shown, player] : playerMapping) {
    if (shown == cell && player) return ui::ViewUtils::OpenPlayerInfoView(player->UserId(), true);
  }
}

void RankingCountryStylePanel::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  // Hidden from the start; ShowRanking shows it once an answer brings a link.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, GotoButton, false);
}

// Splits one ranking into three. Each country is passed a list of its own, empty if need be, so a
// country without players still gets its block with flag and name.
void RankingCountryStylePanel::Init(const RacePlayers& players) {
  for (int country = 1; country <= kCountries; ++country) {
    RacePlayers ofCountry = RacePlayers::Make();
    if (players) {
      for (const Ptr<RacePlayerRanking>& player : players) {
        // Players keep the order of the answer within their country. A clan outside 1 to 3 matches
        // no pass of the loop and appears in no block.
        if (player && player->Clan() == country) ofCountry.Add(player);
      }
    }
    auto kept = kingItemDict.find(country);
    // Both the entry and the block it holds are checked. A block from an earlier answer is
    // refilled, so a second ranking does not add three more.
    if (kept != kingItemDict.end() && kept->second) {
      kept->second->Init(ofCountry, country);
    } else {
      CreateItem(ofCountry, country);
    }
  }
  // Done once after the loop, so that blocks created in it are placed together with the kept ones.
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, Blocks);
}

void RankingCountryStylePanel::CreateItem(const RacePlayers& players, int country) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* blocks = table ? table->GetEngineElementTransform(Blocks) : nullptr;
  if (!blocks) return;
  Ref<CompetitionKingItem> block =
      VTRefDataBaseExtension::Instantiate<CompetitionKingItem>(*table, blocks, BlockTemplate);
  if (!block) return;
  block->GetTransform().SetLocalPosition({0, 0, 0});
  // Switched on explicitly, so the block shows even if its template is kept inactive.
  block->Object().SetActive(true);
  block->Init(players, country);
  // Remembered under its country, which is what lets the next Init refill it.
  kingItemDict[country] = block;
}

void RankingCountryStylePanel::OnFunction() {
  if (ClickCallBack) ClickCallBack();
}

void RankingCountryStylePanel::_OnFunction(int keyEvent) {
  if (keyEvent == GotoKey) OnFunction();
}

// Screen. -----------------------------------------------------------------------------------

void CompetitionView::_OnInit() {
  const Ptr<messages::VTQ_RaceRankingResponse>& answer = VTThriftData();
  if (!answer) return;
  // A menu answer without a list of types falls through to the test for a ranking, fails that too
  // and changes nothing.
  if (answer->RespType() == Menu && answer->RaceRankingTypeList()) {
    VTRefDataExtension::UpdateListRef<CompetitionMenuItem, Ptr<messages::RaceRankingType>>(
        *this, MenuParent, MenuTemplate, menuItems, answer->RaceRankingTypeList(),
        [this](CompetitionMenuItem& item, const Ptr<messages::RaceRankingType>& type) {
          item.OnClickItem = Bind(this, &CompetitionView::MenuClick);
          item.Init(type);
        },
        [this] {
          if (Ref<core::IVTRefData> table = RefData())
            VTRefDataExtension::Reposition(*table, MenuParent);
          const auto& types = VTThriftData() ? VTThriftData()->RaceRankingTypeList() : nullptr;
          if (types && types.Count() > 0 && !menuItems.empty() && menuItems[0]) {
            // Chooses the first tab without waiting for a tap, which by way of MenuClick asks for
            // its ranking.
            menuItems[0]->OnSelection();
          }
        });
    return;
  }
  if (answer->RespType() == Ranking) ShowRanking(*answer);
}

void CompetitionView::ShowRanking(const messages::VTQ_RaceRankingResponse& answer) {
  // Whatever race it is for, the menu may be used again.
  EnablButtonCollider(true);
  // With race 5 chosen last, an answer for race 3 ends here: the tabs are released, but panels and
  // texts stay as MenuClick left them.
  const Ptr<messages::RaceRankingAttacthInfo>& info = answer.RaceRankingAttacthInfo();
  // An answer for an earlier choice is not shown.
  if (!info || info->Race_type() != _requestType) return;
  ShowAttacthInfo(*info);
  Ref<core::IVTRefData> table = RefData();
  // Of the two panels one is shown and the other hidden, whichever was up before.
  const bool countries = info->Race_type() == kCountryRace;
  VTRefDataBaseExtension::SetVisible(*table, ListPanel, !countries);
  VTRefDataBaseExtension::SetVisible(*table, CountryPanel, countries);
  // Copied into a string of its own, because the callbacks below keep the link after this method
  // has returned.
  const std::string link = info->OpenLink().Str();
  // Decides only whether the goto button is visible; the callback is bound either way.
  const bool hasLink = info->__isset.openLink && !info->OpenLink().IsNull();
  const RacePlayers& players = answer.RacePlayerRankingList();
  if (countries) {
    Ref<RankingCountryStylePanel> panel = PartOf<RankingCountryStylePanel>(*table, CountryPanel);
    if (!panel || !players) return;
    if (Ref<core::IVTRefData> parts = panel->RefData()) {
      VTRefDataBaseExtension::SetVisible(*parts, RankingCountryStylePanel::GotoButton, hasLink);
    }
    panel->ClickCallBack = Bind(this, [this, link] { RunLink(link); });
    return panel->Init(players);
  }
  Ref<RankingListStylePanel> panel = PartOf<RankingListStylePanel>(*table, ListPanel);
  if (!panel || !players) return;
  panel->ClickCallBack = Bind(this, [this, link] { RunLink(link); });
  Ref<core::IVTRefData> parts = panel->RefData();
  if (!parts) return;
  VTRefDataBaseExtension::SetVisible(*parts, RankingListStylePanel::GotoButton, hasLink);
  Ref<CompetitionMenuItem> item = MenuItemOf(info->Race_type());
  // The title is the name on the tab of the same race. In the other cases an empty text is
  // written, which also clears the title of the ranking shown before.
  const bool titled = item && item->Response && info->Race_type() != kUnscoredRace;
  VTRefDataExtension::SetText(*parts, RankingListStylePanel::Title,
                              titled ? item->Response->Name().Str() : std::string());
  if (info->Race_type() == kUnscoredRace) {
    for (const Ptr<RacePlayerRanking>& player : players) {
      // Changes the answer's own records: with the flag cleared, CompetitionPlayerItem::Init
      // writes an empty score. It has to happen before the panel's Init, which reads the flag
      // while filling the rows.
      if (player) player->__isset.raceRanking = false;
    }
  }
  panel->Init(players);
}

void CompetitionView::RunLink(const std::string& link) {
  // Through the goto runner, which opens only what a goto command may open.
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->Goto(link, nullptr);
  }
}

// Gives null when no tab stands for the race, so callers check the result before reading its
// Response.
Ref<CompetitionMenuItem> CompetitionView::MenuItemOf(int32_t raceType) const {
  for (const Ref<CompetitionMenuItem>& item : menuItems) {
    if (item && item->Response && item->Response->Race_type() == raceType) return item;
  }
  return nullptr;
}

void CompetitionView::ShowAttacthInfo(const messages::RaceRankingAttacthInfo& info) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Brings back the group that MenuClick hid while the answer was awaited.
  VTRefDataBaseExtension::SetVisible(*table, AttachGroup, true);
  VTRefDataExtension::SetText(*table, MyRanking, info.MyRankingDesc().Str());
  VTRefDataExtension::SetText(*table, MyLevel, info.MyLevelDesc().Str());
  Ref<CompetitionMenuItem> item = MenuItemOf(info.Race_type());
  // An ended competition gets a fixed text. A race whose tab is not found counts as running and
  // shows the time derived from its end.
  if (item && item->Response && item->Response->State() == CompetitionMenuItem::kEnded) {
    VTRefDataExtension::SetText(
        *table, TimeLeft,
        app::ConstDict::Instance()->GetStringDictValue(kEndedTexts, kEndedKey).Str());
  } else {
    VTRefDataExtension::SetText(*table, TimeLeft, app::Utils::GetTimeResidue(info.EndTime()));
  }
}

void CompetitionView::MenuClick(Ref<CompetitionMenuItem> item) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !item->Response || !table) return;
  // The old ranking and standing go before the new one is asked for, or they would stand under the
  // newly chosen tab until the answer came.
  VTRefDataBaseExtension::SetVisible(*table, ListPanel, false);
  VTRefDataBaseExtension::SetVisible(*table, CountryPanel, false);
  for (int id : {MyRanking, MyLevel, TimeLeft}) VTRefDataExtension::SetText(*table, id, "");
  VTRefDataBaseExtension::SetVisible(*table, AttachGroup, false);
  const int32_t raceType = item->Response->Race_type();
  // Recorded before the range check, because ShowRanking compares answers with it: even if nothing
  // is sent for this race, a late answer for the previous one is not shown.
  _requestType = raceType;
  // The request carries the race in one byte: a race beyond it cannot be asked for as it is.
  if (raceType < std::numeric_limits<int8_t>::min() ||
      raceType > std::numeric_limits<int8_t>::max()) {
    // 127 is the highest race that can be sent; 128 ends here with the panels hidden.
    LogWarning("competition {} does not fit the request's race field", raceType);
    return;
  }
  net::RequestFactory::SendVTQ_RaceRankingRequest(kAskRanking, static_cast<int8_t>(raceType));
  // Holds back further choices until a ranking answer releases the tabs. The early return above
  // skips this on purpose of order: without a request, no answer would come to switch them on
  // again.
  EnablButtonCollider(false);
}

void CompetitionView::EnablButtonCollider(bool enabled) {
  for (const Ref<CompetitionMenuItem>& item : menuItems) {
    if (item) item->EnablButtonCollider(enabled);
  }
}

void CompetitionView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void CompetitionView::Describe(engine::ComponentRegistry& registry) {
  // The screen is registered with a describe function, the components it works with without one.
  registry.Register<CompetitionView>(ui::DescribeScreen<CompetitionView>);
  registry.Register<CompetitionMenuItem>();
  registry.Register<CompetitionPlayerItem>();
  registry.Register<RankingListStylePanel>();
  registry.Register<RankingCountryStylePanel>();
  registry.Register<CompetitionKingItem>();
}

}  // namespace vt::player
