/*
 * Fills the stage panels of a knockout tournament: a ranked entry list, brackets of paired
 * portraits, and a champion with a standing figure. A reply enters through a panel's Init; bracket
 * panels pass its entries to GenerateItem, which deals them to their match items two by two. A
 * match item fills each portrait in two steps: name, icon and click in FillData, then sprites,
 * marks and figure in ShowSide, run from the portrait's callback. Later updates are routed by user
 * id and change the stored record before the mark on screen.
 */
#include "features/cross_server/arena/battle_king_panels.h"

#include <algorithm>
#include <functional>

#include "features/cross_server/own_name_colour.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/data/player_data.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::EnterPlayerInfo;
using ui::VTRefDataExtension;

constexpr float kRewardScale = 0.7f;
const glm::vec4 kWhite{1, 1, 1, 1};
// Others' names fade to the theme's light ink text (#dccb9f) rather than a mid grey: the rows'
// brown ground lies too near a grey of 178 for a name to read on it.
const glm::vec4 kOtherOnInk{220.0f / 255, 203.0f / 255, 159.0f / 255, 1};

bool IsOwn(const Ptr<EnterPlayerInfo>& entry) {
  return entry && entry->User_id() == app::VTUserInfo::GameUserId;
}

// Names of other players show as typed, never as markup.
void ShowPlainName(core::IVTRefData& table, int id) {
  if (Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id)) {
    label->SetSupportEncoding(false);
  }
}

// The own name in green: the label's colour, since names carry no markup.
void ColourName(ui::PlayerPotoItem& portrait, const Ptr<EnterPlayerInfo>& entry) {
  // Runs after the portrait's Init in both callers, so the colour is applied to a portrait that
  // already has its name.
  Ref<core::IVTRefData> parts = portrait.RefData();
  if (!parts || !IsOwn(entry)) return;
  VTRefDataExtension::SetColor(*parts, ui::PlayerPotoItem::NameLabel, kOwnNameColour);
}

// Loads the figure of `entry` into `host`, under the portrait's element 5, when the entry
// carries its attributes; the figure takes the entry's buffs once it stands.
void LoadFigure(ui::PlayerModellingItem& host, const Ptr<EnterPlayerInfo>& entry,
                core::IVTRefData& portraitParts,
                std::function<void(const List<int32_t>& buffs)> onStanding) {
  const List<Ptr<messages::UpdatePlayerAttributeResponse>>& attributes = entry->AttributeList();
  Ref<engine::SceneObject> parent =
      portraitParts.GetEngineElementSceneObject(BattleKingMatchItem::ModelParent);
  // Without attributes or a parent object nothing is loaded, and onStanding is never called.
  if (!attributes || !parent) return;
  using app::PlayerData;
  using messages::PlayerAttribute;
  // Capturing the list by reference is fine here because the lambda is used within this call and
  // not stored.
  auto value = [&attributes](PlayerAttribute id) {
    return PlayerData::GetAttributeValue<int32_t>(attributes, static_cast<int32_t>(id));
  };
  // The buffs are read up front and captured by value, since the figure may stand after this
  // function has returned.
  const List<int32_t> buffs = PlayerData::GetAttributeValue<List<int32_t>>(
      attributes, static_cast<int32_t>(PlayerAttribute::equipBuffer));
  host.Init(value(PlayerAttribute::player_image), value(PlayerAttribute::player_mounts_image),
            value(PlayerAttribute::player_signals), parent,
            Unbound<void(Ref<engine::SceneObject>)>(
                [buffs, onStanding = std::move(onStanding)](Ref<engine::SceneObject>) {
                  onStanding(buffs);
                }));
}

// The name stands level with the face's centre; with a server line under it, the two lines
// share the centre.
void PlaceNameLines(core::IVTRefData& parts, bool withServer) {
  // Half the distance between the two lines. A name alone sits at y 0; with a server line the name
  // moves to 9 and the server to -9, so their middle stays at 0.
  constexpr double kLineHalf = 9;
  auto placeAt = [&parts](int id, double y) {
    // A portrait lacking the element is skipped, and x and z are kept so that just the height
    // changes.
    if (engine::Transform* line = parts.Exist(id) ? parts.GetEngineElementTransform(id) : nullptr) {
      const glm::dvec3 at = line->LocalPosition();
      line->SetLocalPosition({at.x, y, at.z});
    }
  };
  placeAt(ui::PlayerPotoItem::NameLabel, withServer ? kLineHalf : 0);
  if (withServer) placeAt(BattleKingMatchItem::ServerLabel, -kLineHalf);
}

}  // namespace

// For the legend contest "s12.Ann.B" becomes "Ann.B", and a name without a '.' is returned whole.
// For the kings-fight arena the same text comes back untouched.
std::string ShownPlayerName(const std::string& userName, EBattleKingType type) {
  if (type != EBattleKingType::LegendContest) return userName;
  // The server's part ends at the first '.'; all after it is the name, dots and all.
  const size_t first = userName.find('.');
  if (first == std::string::npos) return userName;
  return userName.substr(first + 1);
}

std::string ServerPartOfName(const std::string& userName) {
  // When there is no '.', find returns npos and substr then yields the whole name; "s12.Ann.B"
  // gives "s12".
  return userName.substr(0, userName.find('.'));
}

// The match item. ------------------------------------------------------------------------------

void BattleKingMatchItem::Init(const Ptr<EnterPlayerInfo>& first,
                               const Ptr<EnterPlayerInfo>& second) {
  // The players are stored before the portraits are filled because the click handlers read these
  // fields. The old figures are recycled first as well, since filling a side may load a new figure
  // into the same holder.
  firstPlayer = first;
  secondPlayer = second;
  firstFigure.Recycle();
  secondFigure.Recycle();
  FillData(FirstPortrait, firstPlayer);
  FillData(SecondPortrait, secondPlayer);
  // A side without a player keeps no earlier face.
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, FirstPortrait, firstPlayer != nullptr);
  VTRefDataBaseExtension::SetVisible(*table, SecondPortrait, secondPlayer != nullptr);
}

void BattleKingMatchItem::FillData(int side, const Ptr<EnterPlayerInfo>& entry) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::PlayerPotoItem> portrait =
      table ? table->GetEngineElement<ui::PlayerPotoItem>(side) : nullptr;
  // A missing player leaves the portrait's content as it was; Init hides that side afterwards.
  if (!portrait || !entry) return;
  // Attached before the portrait's Init below, so that the callback is in place whenever the
  // portrait comes to run it.
  portrait->AttachCallBack(
      Bind(this, [this, side, entry](Ref<core::IVTRefData>) { ShowSide(side, entry); }));
  // The handler captures the side and looks the player up at the time of the click, so it opens
  // whoever the match holds then.
  portrait->BindClick(Bind(this, [this, side](Ref<ui::PlayerPotoItem>) {
    const Ptr<EnterPlayerInfo>& player = side == FirstPortrait ? firstPlayer : secondPlayer;
    if (player) ui::ViewUtils::OpenPlayerInfoView(player->User_id(), true);
  }));
  // Markup is switched off before Init writes the name, so the text is never set while the label
  // still accepts encoding.
  if (Ref<core::IVTRefData> parts = portrait->RefData()) {
    ShowPlainName(*parts, ui::PlayerPotoItem::NameLabel);
    ShowPlainName(*parts, ServerLabel);
  }
  portrait->Init(entry->User_icon(), ShownPlayerName(entry->UserName().Str(), Type), true, "", "",
                 false);
  ColourName(*portrait, entry);
}

// Draws the parts that need the portrait's own table. Type and BackGroundSpriteId must therefore
// be set before the item's Init, as GenerateItem does, because this reads both.
void BattleKingMatchItem::ShowSide(int side, const Ptr<EnterPlayerInfo>& entry) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::PlayerPotoItem> portrait =
      table ? table->GetEngineElement<ui::PlayerPotoItem>(side) : nullptr;
  Ref<core::IVTRefData> parts = portrait ? portrait->RefData() : nullptr;
  if (!parts) return;
  if (Type == EBattleKingType::LegendContest) {
    VTRefDataExtension::SetText(*parts, ServerLabel, ServerPartOfName(entry->UserName().Str()));
  }
  // The label is read back instead of testing Type, so the name's height follows what the server
  // line really holds; an empty or absent line centres the name alone.
  const std::string* server = VTRefDataExtension::GetText(*parts, ServerLabel);
  PlaceNameLines(*parts, server && !server->empty());
  std::string& templateBack = templateBack_[side == FirstPortrait ? 0 : 1];
  // Remembered once per side, and before any sprite is set below; read later, it could pick up a
  // background put there by an earlier fill.
  if (templateBack.empty()) {
    if (const std::string* shown = VTRefDataExtension::GetSpriteName(*parts, PortraitBack)) {
      templateBack = *shown;
    }
  }
  if (BackGroundSpriteId != 0) {
    VTRefDataExtension::SetSpriteName(*parts, PortraitBack, BackGroundSpriteId);
  } else if (!templateBack.empty()) {
    VTRefDataExtension::SetSpriteName(*parts, PortraitBack, templateBack);
  }
  // The two greys have different conditions: a state of 2 greys both background and icon, while a
  // state of 3 would grey the icon alone.
  VTRefDataExtension::SetSpriteGray(*parts, PortraitBack, entry->State() == kBeaten);
  VTRefDataBaseExtension::SetVisible(*parts, BackedMark, entry->IsBet() == kBacked);
  VTRefDataExtension::SetSpriteGray(*parts, PortraitIcon, entry->State() > 1);
  // A figure that stands after a newer fill is not kept: the helper returns it.
  LoadFigure(side == FirstPortrait ? firstFigure : secondFigure, entry, *parts,
             [self = Ref<BattleKingMatchItem>(this), side](const List<int32_t>& buffs) {
               if (!self || !buffs) return;
               (side == FirstPortrait ? self->firstFigure : self->secondFigure).MountBuff(buffs);
             });
}

void BattleKingMatchItem::Update() {
  firstFigure.Renderder();
  secondFigure.Renderder();
}

// Applies a partial update to whichever player of the match has the entry's user id. Fields not
// marked as set in the message leave the stored record alone. An entry for neither player is
// ignored.
void BattleKingMatchItem::UpdateData(const Ptr<EnterPlayerInfo>& entry) {
  if (!entry) return;
  // Zero can mean "no side" because the portrait elements start at 1.
  int side = 0;
  if (firstPlayer && firstPlayer->User_id() == entry->User_id())
    side = FirstPortrait;
  else if (secondPlayer && secondPlayer->User_id() == entry->User_id())
    side = SecondPortrait;
  if (side == 0) return;
  // Not null here: a side was chosen above just when its player exists and the ids agree.
  const Ptr<EnterPlayerInfo>& record = side == FirstPortrait ? firstPlayer : secondPlayer;
  if (entry->__isset.isBet) record->SetIsBet(entry->IsBet());
  if (entry->__isset.supportNum) record->SetSupportNum(entry->SupportNum());
  // The backed mark is the one thing on screen that changes here, so an update carrying a support
  // count alone ends after the record is changed.
  if (!entry->__isset.isBet) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::PlayerPotoItem> portrait =
      table ? table->GetEngineElement<ui::PlayerPotoItem>(side) : nullptr;
  if (Ref<core::IVTRefData> parts = portrait ? portrait->RefData() : nullptr) {
    VTRefDataBaseExtension::SetVisible(*parts, BackedMark, record->IsBet() == kBacked);
  }
}

void BattleKingMatchItem::OnFunction() {
  // A match still waiting for a player cannot be opened. With both present, the first player's
  // Against_id stands for the match.
  if (!firstPlayer || !secondPlayer) return;
  app::GameEventManager::Instance()->Dispatch(
      kMatchTouchedEvent,
      app::MakeInput(firstPlayer->Against_id(), Ref<engine::SceneObject>(&Object())));
}

void BattleKingMatchItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BattleKingMatchItem>();
}

// The bracket panels. --------------------------------------------------------------------------

void BattleKingBracketPanel::_OnAwake() {
  VTRefComponentView::_OnAwake();
  MakeItems();
}

// Called on waking and again on every fill, so matches are still created if the table was not
// there the first time. Once at least one exists, made_ stops further calls from adding
// duplicates.
void BattleKingBracketPanel::MakeItems() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || made_) return;
  for (int place = 1; place <= places_; ++place) {
    engine::Transform* at = table->GetEngineElementTransform(place);
    // A place missing from the layout is skipped, so items may be shorter than places_, and an
    // index in items need not be the place number minus one.
    if (!at) continue;
    Ref<BattleKingMatchItem> item =
        VTRefDataBaseExtension::Instantiate<BattleKingMatchItem>(*table, at, MatchTemplate);
    if (!item) continue;
    // An unfilled match would show the template's words as a lord.
    item->Object().SetActive(false);
    items.push_back(item);
  }
  made_ = !items.empty();
  ShowEmptyText();
}

void BattleKingBracketPanel::ShowEmptyText() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(EmptyLabel)) return;
  // Judged by each match's own active flag, not by whether the panel is shown, so it gives the
  // right answer on a hidden panel too. Callers must switch the matches before calling this.
  const bool any = std::any_of(
      items.begin(), items.end(),
      [](const Ref<BattleKingMatchItem>& item) { return item && item->Object().ActiveSelf(); });
  VTRefDataBaseExtension::SetVisible(*table, EmptyLabel, !any);
}

void BattleKingBracketPanel::Active(bool show) {
  Object().SetActive(show);
}

// Always fills as KingsFight, which keeps names whole; splitting off the server takes a direct
// call to GenerateItem with LegendContest.
void BattleKingBracketPanel::Init(const Ptr<messages::KingsFightResponse>& reply) {
  if (!reply) return;
  GenerateItem(reply->EnterPlayerInfoList(), EBattleKingType::KingsFight);
}

// Match k takes entries 2k and 2k + 1, so the list order decides who meets whom. With 5 entries,
// matches 0 and 1 are full, match 2 has entry 4 alone, and match 3 is hidden because 6 >= 5.
void BattleKingBracketPanel::GenerateItem(const List<Ptr<EnterPlayerInfo>>& entries,
                                          EBattleKingType type) {
  if (!entries) return;
  MakeItems();
  const int size = entries.Count();
  // An empty list leaves a half-bracket stage showing what it had. The final carries on instead,
  // and the loop hides its match.
  if (halfBracket_ && size == 0) return;
  for (int k = 0; k < static_cast<int>(items.size()); ++k) {
    const Ref<BattleKingMatchItem>& item = items[static_cast<size_t>(k)];
    if (!item) continue;
    // A smaller bracket after a larger one hides the matches it does not fill, which would
    // still name the lords of the bracket shown before.
    if (2 * k >= size) {
      item->Object().SetActive(false);
      continue;
    }
    // Set afresh on every fill: a smaller bracket after a larger one must not keep the lower
    // half's background on its upper matches.
    item->BackGroundSpriteId = halfBracket_ && k >= size / 4 ? kLowerHalfBackground : 0;
    item->Type = type;
    // An odd count leaves the last match with one player.
    item->Object().SetActive(true);
    item->Init(entries[2 * k], 2 * k + 1 < size ? entries[2 * k + 1] : nullptr);
  }
  ShowEmptyText();
}

// Finds the first match holding the player and stops there; an entry for somebody outside this
// bracket changes nothing.
void BattleKingBracketPanel::UpdateData(const Ptr<EnterPlayerInfo>& entry) {
  if (!entry) return;
  for (const Ref<BattleKingMatchItem>& item : items) {
    if (!item) continue;
    if ((item->firstPlayer && item->firstPlayer->User_id() == entry->User_id()) ||
        (item->secondPlayer && item->secondPlayer->User_id() == entry->User_id())) {
      return item->UpdateData(entry);
    }
  }
}

// The ranking. ---------------------------------------------------------------------------------

void BattleKingItem::Init(const Ptr<EnterPlayerInfo>& entry) {
  // Kept before the checks so that a touch opens the player this row was last given.
  Response = entry;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry) return;
  ShowPlainName(*table, NameLabel);
  VTRefDataExtension::SetText(*table, NameLabel, entry->UserName().Str());
  // Set for own and other players alike, because a recycled row may have shown the other kind
  // before.
  VTRefDataExtension::SetGradientColor(*table, NameLabel, kWhite,
                                       IsOwn(entry) ? kOwnNameColourOnInk : kOtherOnInk);
  // The mark is optional in the row's layout, hence the test before touching it.
  if (table->Exist(OwnMark)) VTRefDataBaseExtension::SetVisible(*table, OwnMark, IsOwn(entry));
  VTRefDataExtension::SetText(*table, Contribution, std::to_string(entry->Contribute()));
  VTRefDataExtension::SetText(*table, Ranking, std::to_string(entry->RankingId()));
  VTRefDataExtension::SetSpriteName(
      *table, Badge, app::ConstDict::Instance()->GetI32DictValue(kBadges, entry->RankingId(), 0));
  if (Ref<ui::ResourcePrefabControl> cells =
          table->GetEngineElement<ui::ResourcePrefabControl>(Rewards)) {
    cells->StyleItemScale(kRewardScale);
    cells->Build(entry->Award());
  }
  VTRefDataBaseExtension::SetVisible(*table, NoReward, !entry->Award());
  // Each fill turns the background back on; a caller wanting the row without it must hide it after
  // Init.
  ShowBackgroundImg(true);
}

void BattleKingItem::ShowBackgroundImg(bool show) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, Background, show);
  }
}

void BattleKingItem::OnFunction() {
  // A user id of -1 has no player page to open, and a row never filled has no Response.
  if (Response && Response->User_id() != -1)
    ui::ViewUtils::OpenPlayerInfoView(Response->User_id(), true);
}

void BattleKingItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BattleKingItem>();
}

void BattleKingEntryPanel::Active(bool show) {
  Object().SetActive(show);
}

void BattleKingEntryPanel::Init(const Ptr<messages::KingsFightResponse>& reply) {
  if (!reply || !reply->EnterPlayerInfoList()) return;
  const List<Ptr<EnterPlayerInfo>>& entries = reply->EnterPlayerInfoList();
  // A recycling list: a stage of hundreds of entered lords makes only the rows in view.
  VTRefDataExtension::UpdateWrapListRef<BattleKingItem, Ptr<EnterPlayerInfo>>(
      *this, RowList, OwnRow, kRowsInView, items, entries,
      [](BattleKingItem& row, const Ptr<EnterPlayerInfo>& entry) { row.Init(entry); });
  Ref<core::IVTRefData> table = RefData();
  Ref<BattleKingItem> own = table ? table->GetEngineElement<BattleKingItem>(OwnRow) : nullptr;
  if (!own) return;
  // The own entry is searched for in the same list, and the first hit fills the separate row. If
  // the player is not among the entries, that row is left as it stands.
  for (const Ptr<EnterPlayerInfo>& entry : entries) {
    if (!IsOwn(entry)) continue;
    own->Init(entry);
    // Has to follow Init, which shows the background again.
    own->ShowBackgroundImg(false);
    return;
  }
}

// The champion. --------------------------------------------------------------------------------

void BattleKingChampionPanel::Active(bool show) {
  Object().SetActive(show);
}

// The first entry of the reply is the champion. A reply without entries returns early and leaves
// the portrait and figure already shown.
void BattleKingChampionPanel::Init(const Ptr<messages::KingsFightResponse>& reply) {
  if (!reply || !reply->EnterPlayerInfoList() || reply->EnterPlayerInfoList().Count() == 0) return;
  const Ptr<EnterPlayerInfo> champion = reply->EnterPlayerInfoList()[0];
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::PlayerPotoItem> portrait =
      table ? table->GetEngineElement<ui::PlayerPotoItem>(ChampionPortrait) : nullptr;
  if (!champion || !portrait) return;
  const int32_t user = champion->User_id();
  // The previous figure is given back before the callback that loads the next one into the same
  // host is attached.
  host.Recycle();
  portrait->AttachCallBack(Bind(this, [this, champion](Ref<core::IVTRefData> parts) {
    if (!parts) return;
    LoadFigure(host, champion, *parts,
               [self = Ref<BattleKingChampionPanel>(this)](const List<int32_t>& buffs) {
                 if (self && buffs) self->host.MountBuff(buffs);
               });
  }));
  portrait->BindClick(Bind(
      this, [user](Ref<ui::PlayerPotoItem>) { ui::ViewUtils::OpenPlayerInfoView(user, true); }));
  if (Ref<core::IVTRefData> parts = portrait->RefData()) {
    ShowPlainName(*parts, ui::PlayerPotoItem::NameLabel);
  }
  // The full user name is shown here, without the split by contest type that the match items make.
  portrait->Init(champion->User_icon(), champion->UserName().Str(), true, "", "", false);
  ColourName(*portrait, champion);
}

void BattleKingChampionPanel::Update() {
  host.Renderder();
}

// Each concrete panel is registered under its own type. BattleKingBracketPanel is not, since its
// protected constructor needs a place count that the subclasses supply.
void DescribeBattleKingPanels(engine::ComponentRegistry& registry) {
  BattleKingMatchItem::Describe(registry);
  BattleKingItem::Describe(registry);
  registry.Register<BattleKingEntryPanel>();
  registry.Register<BattleKingLastThirtyTwoPanel>();
  registry.Register<BattleKingLastSixteenPanel>();
  registry.Register<BattleKingQuarterFinalPanel>();
  registry.Register<BattleKingSemiFinalPanel>();
  registry.Register<BattleKingFinalPanel>();
  registry.Register<BattleKingChampionPanel>();
}

}  // namespace vt::cross_server
