/*
 * Draws the country overview: one country at a time with its offices, its notice and the challenge
 * ranking. _OnInit takes in the country list, _OnInit2 the ranking and _OnInit3 a single country,
 * and the drawing of a country meets in updateClan. selfClanId is the player's country,
 * currentClanId the chosen one and currentShowClan the one last drawn or stepped to. ShowCountry
 * and StepCountry switch between the records held in clanResponses without a new request.
 * CountryPlayer draws an office holder and CountryOfficeAreanItem a ranking row; both challenge
 * through ChallengeRankingPlace.
 */
#include "features/clan/country/country_viewer.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/clan/country/country_group_view.h"
#include "features/clan/country/country_ids.h"
#include "features/clan/country/country_immigrant_viewer.h"
#include "features/clan/country/country_notice.h"
#include "features/clan/country/typed_text.h"
#include "features/clan/officials/seat_actions.h"
#include "net/request_factory.h"
#include "protocol/combat/formation.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/label_scroll_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_sprite_animation.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanResponse;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;

constexpr int16_t kRankingResponse = static_cast<int16_t>(messages::ResponseId::ClanRankingList);
constexpr int16_t kListResponse = static_cast<int16_t>(messages::ResponseId::ClanList);
constexpr int16_t kClanResponse = static_cast<int16_t>(messages::ResponseId::Clan);
constexpr int kHintIndex = 0;
constexpr int8_t kHintShowType = 2;
// The refusal of a challenge of oneself, in the message box.
constexpr int kSelfChallengeText = 50028;
constexpr int32_t kSelfChallengePriority = 60;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// Read afresh on each call, unlike CountryViewer's selfClanId, which is a copy that
// UpdatePlayerAttribute refreshes.
int32_t Attribute(PlayerAttribute type) {
  return state::PlayerMgr::Instance()->GetAttributeI32(type);
}

void Hint(int textId) {
  resources::DialogMgr::Instance()->AddHint(Text(textId), kHintIndex, 0, true, kHintShowType, 0);
}

// A title's frames, when its part plays them, are named after `sprite`.
void SetFramesPrefix(core::IVTRefData& table, int id, int32_t sprite) {
  // A missing element, node or animation leaves nothing to do, so callers may pass titles that
  // have no frames.
  Ref<engine::SceneObject> node = table.Exist(id) ? table.GetEngineElementSceneObject(id) : nullptr;
  if (Ref<ui::UISpriteAnimation> frames =
          node ? node->GetComponent<ui::UISpriteAnimation>() : nullptr)
    frames->SetNamePrefix(std::to_string(sprite));
}

// any_cast matches the stored type exactly, so each accepted width is tried in turn: an int64_t of
// 3 gives 3, while a string, an int16_t or an empty value gives 0. An int64_t is narrowed to 32
// bits.
int32_t ToInt(const std::any& value) {
  if (auto* v = std::any_cast<int32_t>(&value)) return *v;
  if (auto* v = std::any_cast<int64_t>(&value)) return static_cast<int32_t>(*v);
  if (auto* v = std::any_cast<int8_t>(&value)) return *v;
  return 0;
}

// Fills the request fields the overview does not use with null or 0; only the rename passes a
// reign title.
void SendClan(int8_t reqType, int32_t clanId, protocol::String reignTitle = nullptr) {
  net::RequestFactory::SendClanRequest(reqType, clanId, nullptr, nullptr, 0, 0, 0,
                                       std::move(reignTitle));
}

}  // namespace

// clanId is set before SetResponse, which compares it with the player's clan to decide on the
// challenge button. For a vacant office SetResponse writes the no-challenge text, and the lines
// after it blank that text for another country, so the order matters.
void CountryPlayer::Init(int32_t clan, const Ptr<messages::ClanOfficerResponse>& officer) {
  clanId = clan;
  SetResponse(officer);
  Ref<core::IVTRefData> table = RefData();
  if (!table || officer) return;
  VTRefDataExtension::SetText(*table, NameLabel, Text(CountryViewer::kVacantText));
  // A vacant office of another country shows no challenge count.
  if (clan != Attribute(PlayerAttribute::clan))
    VTRefDataExtension::SetText(*table, ChallengeLabel, "");
}

// Draws one holder, or clears the card when officer is null. The response is kept even without a
// table, because OnFunction reads it for the challenge and the player card.
void CountryPlayer::SetResponse(const Ptr<messages::ClanOfficerResponse>& officer) {
  response = officer;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto& t = *table;
  if (!officer) {
    // A vacant office keeps a loaded figure hidden for the next holder.
    VTRefDataExtension::SetAlpha(t, VacantPicture, 1.f);
    VTRefDataBaseExtension::SetVisible(t, FigureParent, false);
    VTRefDataExtension::SetText(t, ChallengeLabel, Text(kNoChallengeText));
    for (int id : {FirstMark, SecondMark, ChallengeButton})
      VTRefDataBaseExtension::SetVisible(t, id, false);
    return;
  }
  SetTypedText(t, NameLabel, officer->User_name().Str());
  VTRefDataExtension::SetText(t, TitleLabel, officer->Officer_name().Str());
  VTRefDataExtension::SetAlpha(t, VacantPicture, 0.f);
  const bool marked = officer->ReqType() == 1;
  VTRefDataBaseExtension::SetVisible(t, FirstMark, marked);
  VTRefDataBaseExtension::SetVisible(t, SecondMark, marked);
  VTRefDataExtension::SetText(t, ChallengeLabel,
                              officer->ChallengeNum() < 1
                                  ? Text(kNoChallengeText)
                                  : Format(Text(kChallengeText), officer->ChallengeNum()));
  VTRefDataBaseExtension::SetVisible(t, FigureParent, true);
  // The own country's holders may be challenged, but not by themselves.
  const bool challengeable = clanId == Attribute(PlayerAttribute::clan) &&
                             officer->User_id() != app::VTUserInfo::GameUserId;
  VTRefDataBaseExtension::SetVisible(t, ChallengeButton, challengeable);
  // The figure is reloaded only when the holder changes: from user 7 to 9 it is recycled and shown
  // anew, from 7 to 7 neither step runs. A vacancy leaves the figure and userId alone, so the same
  // holder coming back only needs FigureParent shown.
  if (figure_.Loaded() && userId != officer->User_id()) figure_.Recycle();
  if (!figure_.Loaded() && t.Exist(FigureParent)) {
    userId = officer->User_id();
    figure_.Show(*officer,
                 Ref<engine::SceneObject>(&t.GetEngineElementTransform(FigureParent)->Object()));
  }
}

// Both keys need a holder: on a vacant office the challenge key does nothing and the card key
// gives a hint.
void CountryPlayer::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ChallengeKey:
      if (response) ChallengeRankingPlace(response->User_id(), clanId, response->Clan_ranking_id());
      return;
    case PlayerCardKey:
      if (!response) return Hint(kVacantCardText);
      return ui::ViewUtils::OpenPlayerInfoView(response->User_id(), true);
    default: return;
  }
}

// The speech is shown and hidden through its alpha, not its visibility; Hush sets it back to 0
// after kTalkSeconds.
void CountryPlayer::Talk(const std::string& message) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, SpeechLabel, message);
  VTRefDataExtension::SetAlpha(*table, SpeechLabel, 1.f);
  core::VTTickHelper::Waitfor(Bind(this, &CountryPlayer::Hush), kTalkSeconds, this);
}

void CountryPlayer::Hush() {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetAlpha(*table, SpeechLabel, 0.f);
}

// The card may lack the element asked for, in which case the call does nothing.
void CountryPlayer::ShowButton(int id, bool isShow) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, isShow);
}

// Gives the figure back without touching the labels. _OnDestroy calls it as well, before the base
// class is torn down.
void CountryPlayer::PoolPush() {
  figure_.Recycle();
}

void CountryPlayer::Update() {
  VTRefBehaviour::Update();
  // The card's own sprites would otherwise draw over the figure.
  figure_.Render();
}

void CountryPlayer::_OnDestroy() {
  PoolPush();
  VTRefBehaviour::_OnDestroy();
}

void CountryPlayer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryPlayer>();
  CountryOfficeAreanItem::Describe(registry);
}

void CountryOfficeAreanItem::_OnInit() {
  const Ptr<messages::ClanRankingResponse>& row = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  auto& t = *table;
  VTRefDataExtension::SetText(t, PowerLabel, app::Utils::GetValString(row->FightNum_long()));
  VTRefDataExtension::SetText(t, PlaceLabel, std::to_string(row->Clan_ranking_id()));
  // Without a portrait the row keeps the plain face.
  if (row->Icon() > 0)
    VTRefDataExtension::SetGeneralSpriteIcon(t, Portrait, row->Icon(), false, false);
  // A filled map names the sprite for each element id directly. Otherwise three title icons are
  // spread over five elements: the first once, the second at offsets 1 and 3, the third at offsets
  // 2 and 4, and only the third's pair gets a frame prefix.
  if (row->TitleMap() && !row->TitleMap().Empty()) {
    for (const auto& [element, sprite] : row->TitleMap()) {
      VTRefDataExtension::SetSpriteName(t, element, sprite);
      SetFramesPrefix(t, element, sprite);
    }
  } else {
    VTRefDataExtension::SetSpriteName(t, FirstTitle, row->Title_icon1());
    VTRefDataExtension::SetSpriteName(t, FirstTitle + 1, row->Title_icon2());
    VTRefDataExtension::SetSpriteName(t, FirstTitle + 3, row->Title_icon2());
    VTRefDataExtension::SetSpriteName(t, FirstTitle + 2, row->Title_icon3());
    VTRefDataExtension::SetSpriteName(t, FirstTitle + 4, row->Title_icon3());
    SetFramesPrefix(t, FirstTitle + 2, row->Title_icon3());
    SetFramesPrefix(t, FirstTitle + 4, row->Title_icon3());
  }
  // A player's name stands as he typed it.
  SetTypedText(t, NameLabel, row->PlayerName().Str());
  // Each row's button gets a key of its own: the third row, with index 2, gets kGuideBase + 2.
  // OnFunction ignores the key, since the row already knows its entry.
  VTRefDataExtension::SetButtonFunction(t, ChallengeButton, kGuideBase + index_);
}

void CountryOfficeAreanItem::OnFunction() {
  const Ptr<messages::ClanRankingResponse>& row = VTThriftData();
  if (row)
    ChallengeRankingPlace(row->UserId(), Attribute(PlayerAttribute::clan), row->Clan_ranking_id());
}

void CountryOfficeAreanItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryOfficeAreanItem>();
}

// Nothing is sent here yet. The formation editor opens first, and its onSend callback sends the
// challenge. clanId and rankingId are captured by value because the callback outlives this call;
// targetUserId serves only to refuse a challenge of oneself.
void ChallengeRankingPlace(int32_t targetUserId, int32_t clanId, int32_t rankingId) {
  if (targetUserId == app::VTUserInfo::GameUserId) {
    return resources::DialogMgr::Instance()->OpenMessage(
        kSelfChallengeText, false, resources::DialogMgr::kMessageDialog, kSelfChallengePriority);
  }
  army::FormationEditorSettings settings;
  settings.embattleType = static_cast<int32_t>(messages::EmbattleType::ClanRank);
  settings.onSend = Unbound<void()>([clanId, rankingId] {
    net::RequestFactory::SendClanRankingRequest(OfficeChallengeReq, clanId, rankingId);
  });
  OpenOfficeFormationEditor(std::move(settings));
}

void CountryViewer::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  // _OnDestroy unregisters the same three ids, so a response added here has to be added there too.
  for (int16_t id : {kRankingResponse, kListResponse, kClanResponse})
    _OnRegisterResponseHandler(id);
  selfClanId = Attribute(PlayerAttribute::clan);
  if (Ref<core::IVTRefData> table = RefData()) {
    // A country's button sits at CountryButtonBase plus its clan id, the same sum updateClan uses
    // for the toggle.
    const int own = CountryButtonBase + selfClanId;
    if (table->Exist(own)) {
      if (Ref<ui::VTUIEventTrigger> button = table->GetEngineElement<ui::VTUIEventTrigger>(own))
        button->HandleTriggers(true, false);
    }
    // Content stays hidden until Delay shows it, a short while after the first country is drawn.
    VTRefDataBaseExtension::SetVisible(*table, Content, false);
    // The notice is a player's text: its label reads no markup.
    if (Ref<core::VTRefBehaviour> scroll =
            table->Exist(NoticeScroll) ? table->GetEngineElement<core::VTRefBehaviour>(NoticeScroll)
                                       : nullptr) {
      if (Ref<core::IVTRefData> inner = scroll->RefData(); inner && inner->Exist(1)) {
        if (Ref<ui::UILabel> label = inner->GetEngineElement<ui::UILabel>(1))
          label->SetSupportEncoding(false);
      }
    }
  }
  state::PlayerMgr::Instance()->Register(this, PlayerAttribute::clan, true);
}

void CountryViewer::_OnDestroy() {
  // The player manager may be gone before this page at shutdown, so it is not asked for unless it
  // still exists.
  if (state::PlayerMgr::HasInstance())
    state::PlayerMgr::Instance()->Unregister(this, PlayerAttribute::clan);
  for (int16_t id : {kRankingResponse, kListResponse, kClanResponse})
    _OnUnregisterResponseHandler(id);
  VTRefThriftComponentView::_OnDestroy();
}

void CountryViewer::ComponentLoadFinish() {
  // Until a first country is drawn the page shows only its loading line, not the template's
  // stand-in country (the page's own states are settled once it is shown).
  if (currentShowClan < 0) {
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataBaseExtension::SetVisible(*table, Content, false);
      VTRefDataBaseExtension::SetVisible(*table, LoadingLabel, true);
    }
  }
  // The list is asked for first: its answer sets currentClanId, which _OnInit2 compares with the
  // ranking's clan before it draws anything.
  SendClan(CountryListReq, selfClanId);
  net::RequestFactory::SendClanRankingRequest(OfficeRankingReq, selfClanId, 0);
}

// The base class looks at the message first; what it does not take is tried as a ranking and then
// as a single country. A cast to the wrong type gives null, and false reports a message that none
// of them took.
bool CountryViewer::_OnProcessTBase(const Ptr<protocol::TBase>& data) {
  if (VTRefThriftComponentView::_OnProcessTBase(data)) return true;
  if (auto ranking = PtrCast<messages::ClanRankingListResponse>(data)) {
    SetVTThriftData2(std::move(ranking));
    return true;
  }
  if (auto clan = PtrCast<ClanResponse>(data)) {
    SetVTThriftData3(std::move(clan));
    return true;
  }
  return false;
}

// The value is stored before _OnInit2 runs, because _OnInit2 takes no argument and reads the
// member.
void CountryViewer::SetVTThriftData2(Ptr<messages::ClanRankingListResponse> value) {
  VTThriftData2 = std::move(value);
  _OnInit2();
}

void CountryViewer::SetVTThriftData3(Ptr<ClanResponse> value) {
  VTThriftData3 = std::move(value);
  _OnInit3();
}

void CountryViewer::_OnInit() {
  const Ptr<messages::ClanListResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // The record may be partial. A field is used only when its __isset flag is up, so an answer that
  // carries just a notice leaves the rest of the page alone. clanList is handled last, since
  // drawing from it leaves the method.
  const auto& set = record->__isset;
  if (set.reign_title) {
    reigenTitle = record->Reign_title().Str();
    SetTypedText(*table, ReignTitleLabel, reigenTitle);
  }
  if (set.voteMsg) {
    if (Ref<ui::LabelScrollView> scroll =
            table->GetEngineElement<ui::LabelScrollView>(NoticeScroll))
      scroll->SetValue(record->VoteMsg().Str());
  }
  if (set.notice) {
    // The entry in the list gets the new notice as well, because updateClan reads it from there
    // when the player comes back to his own country.
    if (Ptr<ClanResponse> own = Find(selfClanId); own && own->Clan_id() == selfClanId)
      own->SetNotice(record->Notice());
    if (currentClanId == selfClanId) UpdateNotice(record->Notice().Str());
  }
  // The ally list is passed on only while the group panel is showing; one that arrives with the
  // panel closed is not kept.
  if (set.dungeonAllyList && VTRefDataBaseExtension::GetVisible(*table, GroupPanel, true)) {
    if (Ref<CountryGroupView> group = GroupView()) group->SetData(record->DungeonAllyList());
  }
  if (set.clanList) {
    // A fresh list brings the page back to the player's own country, whichever was on display. If
    // the list does not hold that country, nothing is drawn.
    currentClanId = Attribute(PlayerAttribute::clan);
    clanResponses = record->ClanList();
    for (const Ptr<ClanResponse>& clan : clanResponses) {
      if (clan && clan->Clan_id() == currentClanId) return updateClan(clan);
    }
  }
}

// A ranking of another country than the one shown is not this overview's.
void CountryViewer::_OnInit2() {
  const Ptr<messages::ClanRankingListResponse>& ranking = VTThriftData2;
  Ref<core::IVTRefData> table = RefData();
  if (!ranking || !table || ranking->Clan_id() != currentClanId) return;
  const auto& set = ranking->__isset;
  // Counts missing from this answer keep their earlier values, and the times label is rewritten
  // from the values held.
  if (set.times) fightTimes = ranking->Times();
  if (set.max_times) fightMaxTimes = ranking->Max_times();
  if (set.award_msg)
    VTRefDataExtension::SetText(*table, RankingAwardLabel, ranking->Award_msg().Str());
  VTRefDataExtension::SetText(*table, RankingTimesLabel,
                              Format(Text(kTimesText), fightTimes, fightMaxTimes));
  if (set.clan_ranking_id)
    VTRefDataExtension::SetText(*table, OwnPlaceLabel, std::to_string(ranking->Clan_ranking_id()));
  if (!set.listRanking || !ranking->ListRanking()) return;
  std::vector<Ptr<messages::ClanRankingResponse>> sorted;
  for (const auto& entry : ranking->ListRanking()) sorted.push_back(entry);
  // Places run from the highest number down: 4, 9 and 1 become 9, 4 and 1. A null entry counts as
  // 0 and so falls behind every positive place.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return (a ? a->Clan_ranking_id() : 0) > (b ? b->Clan_ranking_id() : 0);
  });
  auto list = List<Ptr<messages::ClanRankingResponse>>::Make();
  for (const auto& entry : sorted) list.Add(entry);
  // A long list leaves out the player's own entry, which the own place already shows.
  if (list.Count() >= kOwnRowKeptBelow) {
    for (int i = 0; i < list.Count(); ++i) {
      if (list[i] && list[i]->UserId() == app::VTUserInfo::GameUserId) {
        list.RemoveAt(i);
        // The search ends with the removal, so at most one entry is taken out and no shifted index
        // is read.
        break;
      }
    }
  }
  int index = 0;
  VTRefDataExtension::UpdateListRef<CountryOfficeAreanItem, Ptr<messages::ClanRankingResponse>>(
      *this, RankingGrid, RankingRowTemplate, rankPlayers, list,
      [this, &index](CountryOfficeAreanItem& row, const Ptr<messages::ClanRankingResponse>& entry) {
        // The index goes in before the entry, because the row's _OnInit builds its button key from
        // it.
        row.SetIndex(index++);
        row.ParentViewer = Ref<CountryViewer>(this);
        row.SetVTThriftData(entry);
      });
  VTRefDataExtension::Reposition(*table, RankingGrid);
}

// A fresh record replaces the held one with the same id, and the page is redrawn only if that
// country is the chosen one. An id the list does not hold is ignored, and before the first list
// arrives there is nothing to replace.
void CountryViewer::_OnInit3() {
  const Ptr<ClanResponse>& clan = VTThriftData3;
  if (!clan || !clanResponses) return;
  for (int i = clanResponses.Count() - 1; i >= 0; --i) {
    if (!clanResponses[i] || clanResponses[i]->Clan_id() != clan->Clan_id()) continue;
    clanResponses[i] = clan;
    if (clan->Clan_id() == currentClanId) updateClan(clan);
    return;
  }
}

// Draws a whole country and records it as currentShowClan, from which StepCountry counts. It
// leaves currentClanId alone: the callers have set or compared it beforehand.
void CountryViewer::updateClan(const Ptr<ClanResponse>& resp) {
  Ref<core::IVTRefData> table = RefData();
  if (!resp || !table) return;
  auto constants = app::ConstDict::Instance();
  const int32_t id = resp->Clan_id();
  VTRefDataExtension::SetText(
      *table, NameLabel,
      Format(Text(kNameText), constants->GetStringDictValue(kCountryNameDict, id).Str()));
  VTRefDataExtension::SetTexture(*table, PictureTexture,
                                 constants->GetI32DictValue(kCountryPictureDict, id, 0),
                                 kPictureResType, nullptr, kPicturePriority);
  VTRefDataExtension::SetSpriteName(*table, FlagSprite,
                                    constants->GetI32DictValue(kCountryFlagDict, id, 0));
  currentShowClan = id;
  // The flag of the country on display stands chosen.
  if (table->Exist(CountryButtonBase + id))
    VTRefDataExtension::SetToggleValue(*table, CountryButtonBase + id, true, false);
  SetTypedText(*table, ReignTitleLabel, resp->Reign_title().Str());
  const bool renamable = resp->Reign_title_update();
  VTRefDataExtension::SetBoxColliderEnable(*table, ReignTitleButton, renamable);
  VTRefDataBaseExtension::SetVisible(*table, RenameMark, renamable);
  const bool own = id == selfClanId;
  // Remembers which offices the list filled, so that the second loop can clear the others; a card
  // would otherwise keep the holder of the country shown before.
  bool filled[kOffices] = {false, false, false};
  if (resp->OfficerList()) {
    for (const Ptr<messages::ClanOfficerResponse>& officer : resp->OfficerList()) {
      if (!officer) continue;
      // Place 1 is slot 0 and element FirstOffice. A place of 0 gives -1 and is skipped, as is a
      // place above kOffices.
      const int slot = officer->Clan_ranking_id() - 1;
      if (slot < 0 || slot >= kOffices) continue;
      Ref<CountryPlayer> figure = table->GetEngineElement<CountryPlayer>(FirstOffice + slot);
      if (!figure) continue;
      figure->Init(id, officer);
      filled[slot] = true;
    }
  }
  for (int slot = 0; slot < kOffices; ++slot) {
    if (filled[slot]) continue;
    if (Ref<CountryPlayer> figure = table->GetEngineElement<CountryPlayer>(FirstOffice + slot))
      figure->Init(id, nullptr);
  }
  VTRefDataBaseExtension::SetVisible(*table, OwnCountryPart, own);
  if (own) {
    UpdateNotice(resp->Notice().Str());
    // A switch of country hides the ranking first, so it has to be brought back here for the own
    // country; for another country it stays hidden.
    setRankingVisible(true);
  } else {
    VTRefDataBaseExtension::SetVisible(*table, NoticeScroll, false);
  }
  // A draw during the wait cancels the earlier timer, so Content appears kContentDelay after the
  // last draw and not in the middle of a newer one.
  if (delay_) StopRoutine(delay_);
  delay_ = StartCoroutineWaitForSeconds(kContentDelay, [this] { Delay(); });
}

void CountryViewer::Delay() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, LoadingLabel, false);
    VTRefDataBaseExtension::SetVisible(*table, Content, true);
  }
}

void CountryViewer::setRankingVisible(bool visible) {
  // ShowCountry and StepCountry ask for the hidden state on every switch; a repeat of the current
  // state ends here without touching the page.
  if (visible == rankingVisible) return;
  rankingVisible = visible;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The country's name and the ranking share one place.
  VTRefDataBaseExtension::SetVisible(*table, RankingArea, visible);
  VTRefDataBaseExtension::SetVisible(*table, NameLabel, !visible);
}

void CountryViewer::UpdateNotice(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Empty text hides the scroll and leaves its old value in place, which stays unseen until a new
  // text replaces it.
  VTRefDataBaseExtension::SetVisible(*table, NoticeScroll, !text.empty());
  if (text.empty()) return;
  if (Ref<ui::LabelScrollView> scroll = table->GetEngineElement<ui::LabelScrollView>(NoticeScroll))
    scroll->SetValue(text);
}

// The result is empty alike for no list, no entry of the own country, and an entry whose notice
// flag is not set.
std::string CountryViewer::GetSelfClanNotice() const {
  if (!clanResponses) return "";
  for (const Ptr<ClanResponse>& clan : clanResponses) {
    if (clan && clan->Clan_id() == selfClanId)
      return clan->__isset.notice ? clan->Notice().Str() : "";
  }
  return "";
}

// The flag lives in the list record, so before the first record this is false and SetIsWorship
// drops its value.
bool CountryViewer::IsWorship() const {
  return VTThriftData() && VTThriftData()->IsWorship();
}

void CountryViewer::SetIsWorship(bool value) {
  if (VTThriftData()) VTThriftData()->SetIsWorship(value);
}

// Null means either that no list has arrived or that it lacks the country, so callers test the
// result before drawing.
Ptr<ClanResponse> CountryViewer::Find(int32_t clanId) const {
  if (!clanResponses) return nullptr;
  for (const Ptr<ClanResponse>& clan : clanResponses) {
    if (clan && clan->Clan_id() == clanId) return clan;
  }
  return nullptr;
}

void CountryViewer::OnFunction(int keyEvent) {
  switch (keyEvent) {
    // These keys are the country ids themselves, so the key is passed on as the clan id.
    case kFirstCountry:
    case kFirstCountry + 1:
    case kLastCountry: return ShowCountry(keyEvent);
    case ImmigrateKey: {
      // The id is copied so that the load callback needs nothing from this view, which may be gone
      // when the screen arrives.
      const int32_t self = selfClanId;
      if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
        screens->LoadAsync(
            CountryImmigrantViewer::kSceneId,
            Unbound<void(Ref<ui::IVTSceneViewer>)>([self](Ref<ui::IVTSceneViewer> s) {
              if (auto view = RefCast<CountryImmigrantViewer>(s)) view->Init(self);
            }));
      }
      return;
    }
    case AnnouncementKey: return OpenAnnouncement();
    case RenameKey: return OpenRename();
    case RenameConfirmKey: {
      Ref<core::IVTRefData> table = RefData();
      if (!table) return;
      const std::string* text = VTRefDataExtension::GetInputValue(*table, TitleInput);
      SendClan(ReignTitleReq, 0, protocol::String(text ? *text : std::string()));
      // The panel closes without waiting for an answer. A reign title in a later list record
      // updates reigenTitle and its label in _OnInit.
      VTRefDataBaseExtension::SetVisible(*table, RenamePanel, false);
      return;
    }
    case RandomTitleKey: return PickRandomTitle();
    case RenameCancelKey:
      if (Ref<core::IVTRefData> table = RefData())
        VTRefDataBaseExtension::SetVisible(*table, RenamePanel, false);
      return;
    case GroupKey: return OpenRenming(1);
    case RankingActionKey:
      return net::RequestFactory::SendClanRankingRequest(OfficeRankingActionReq, 0, 0);
    case PrevCountryKey: return StepCountry(-1);
    case NextCountryKey: return StepCountry(1);
    default: break;
  }
}

// An id the list does not hold falls back to the first entry. currentClanId moves at once while
// the drawing waits for the switch animation, so answers that arrive meanwhile are matched against
// the new choice.
void CountryViewer::ShowCountry(int32_t clanId) {
  if (!clanResponses || clanResponses.Count() == 0) return;
  Ptr<ClanResponse> target = Find(clanId);
  if (!target) target = clanResponses[0];
  if (!target) return;
  currentClanId = target->Clan_id();
  nextClanResp = target;
  setRankingVisible(false);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The callback reads nextClanResp when it runs and not the target of this call, so a second pick
  // during the animation draws the later country.
  VTRefDataExtension::StartAnimation(*table, SwitchAnimation, false, true,
                                     Bind(this, [this] { updateClan(nextClanResp); }));
  // Without the animation in the template the country is drawn at once.
  if (!VTRefDataExtension::IsPlayingAnimation(*table, SwitchAnimation)) updateClan(nextClanResp);
}

// Counts from currentShowClan, the country on display: from 3 a step of 1 gives 1, from 1 a step
// of -1 gives 3. Unlike ShowCountry it draws without waiting for the animation, and Content,
// hidden here, returns through the delay that updateClan starts.
void CountryViewer::StepCountry(int32_t step) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::StartAnimation(*table, SwitchAnimation, false, true, Bind(this, [this] {
    if (Ref<core::IVTRefData> t = RefData())
      VTRefDataExtension::StartAnimation(*t, SecondSwitchAnimation, false, true);
  }));
  setRankingVisible(false);
  VTRefDataBaseExtension::SetVisible(*table, Content, false);
  if (!clanResponses) return;
  // The qualifier picks the free function; the bare name would find this method.
  currentShowClan = clan::StepCountry(currentShowClan, step);
  if (Ptr<ClanResponse> target = Find(currentShowClan)) {
    currentClanId = target->Clan_id();
    nextClanResp = target;
    updateClan(target);
  }
}

// Everyone reads the notice there; only the king edits and sends it.
bool CountryViewer::CloseInnerPanel() {
  // Closes at most one panel per call, in the order announcement, group, rename. True makes the
  // hub's back key handling stop there, so several open panels take one press each.
  Ref<core::IVTRefData> table = RefData();
  if (!table) return false;
  if (table->Exist(AnnouncementPanel)) {
    auto notice = table->GetEngineElement<CountryAnnouncementViewer>(AnnouncementPanel);
    if (notice && notice->Object().ActiveSelf()) {
      notice->OnClose();
      return true;
    }
  }
  if (Ref<CountryGroupView> group = GroupView(); group && group->Object().ActiveSelf()) {
    group->OnClose();
    return true;
  }
  if (table->Exist(RenamePanel) && VTRefDataBaseExtension::GetVisible(*table, RenamePanel, true)) {
    VTRefDataBaseExtension::SetVisible(*table, RenamePanel, false);
    return true;
  }
  return false;
}

void CountryViewer::OpenAnnouncement() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(AnnouncementPanel)) return;
  Ref<CountryAnnouncementViewer> panel =
      table->GetEngineElement<CountryAnnouncementViewer>(AnnouncementPanel);
  if (!panel) return;
  const Ptr<messages::ClanListResponse>& record = VTThriftData();
  // Without a record nobody counts as king: the button is disabled and the text is empty. State
  // and text are settled before OnOpen shows the panel.
  const bool king = record && record->KingUserId() == app::VTUserInfo::GameUserId;
  panel->SetButtonState(king ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable,
                        king);
  panel->SetValue(record ? record->Notice().Str() : std::string());
  panel->ParentView = Ref<CountryViewer>(this);
  panel->OnOpen();
}

// Only the head of the own country's cabinet renames its reign.
void CountryViewer::OpenRename() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The seat is checked before the country, so a player who fails both gets the hint about the
  // seat.
  if (Attribute(PlayerAttribute::cabinet) != kHeadSeat) return Hint(kNotHeadText);
  if (currentClanId != Attribute(PlayerAttribute::clan)) return Hint(kOtherCountryText);
  VTRefDataExtension::SetInputValue(*table, TitleInput, reigenTitle);
  VTRefDataBaseExtension::SetVisible(*table, RenamePanel, true);
}

void CountryViewer::PickRandomTitle() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, RandomAnimation, true);
  // The pick waits for kRandomDelay while the animation shows, and the table is fetched again
  // because the first one was taken before the wait. An empty pick leaves the input unchanged; the
  // animation is hidden in both cases.
  StartCoroutineWaitForSeconds(kRandomDelay, [this] {
    Ref<core::IVTRefData> t = RefData();
    if (!t) return;
    List<protocol::String> titles = app::ConstDict::Instance()->GetStringList(kTitleList);
    const protocol::String last(reigenTitle);
    protocol::String pick = app::Utils::GetFilterRand(titles, &last);
    if (!pick.Empty()) VTRefDataExtension::SetInputValue(*t, TitleInput, pick.Str());
    VTRefDataBaseExtension::SetVisible(*t, RandomAnimation, false);
  });
}

void CountryViewer::OpenRenming(int8_t reqType) {
  if (Ref<CountryGroupView> group = GroupView()) {
    // The type is set before the panel opens, because the picks made in it are sent under that
    // type.
    group->reqType = reqType;
    group->OnOpen();
  }
}

// Asks to move to the country chosen on the page, without the immigration screen.
void CountryViewer::SendRequest() {
  SendClan(MoveCountryReq, currentClanId);
}

// Gives null when the template has no group panel, so each caller tests the result before using
// it.
Ref<CountryGroupView> CountryViewer::GroupView() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(GroupPanel) ? table->GetEngineElement<CountryGroupView>(GroupPanel)
                                           : nullptr;
}

// A player who changes country sees the new one.
void CountryViewer::UpdatePlayerAttribute(const std::any& val, PlayerAttribute attributeType,
                                          state::AttributeValueType) {
  if (attributeType != PlayerAttribute::clan) return;
  // Before the first list only this copy changes. Afterwards currentClanId follows even if the
  // list lacks the new country, in which case nothing is redrawn.
  selfClanId = ToInt(val);
  if (!clanResponses) return;
  currentClanId = selfClanId;
  if (Ptr<ClanResponse> own = Find(selfClanId)) updateClan(own);
}

void CountryViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryViewer>([](engine::ComponentDescriber<CountryViewer>& d) {
    // These two are registered under their names as strings, so renaming a method must leave its
    // string as callers know it.
    d.Method("ComponentLoadFinish", &CountryViewer::ComponentLoadFinish);
    d.Method("SendRequest", &CountryViewer::SendRequest);
  });
  CountryPlayer::Describe(registry);
}

}  // namespace vt::clan
