#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "engine/routines/routine.h"
#include "features/clan/country/country_page.h"
#include "features/clan/country/officer_figure.h"
#include "protocol/clan/clan.h"
#include "protocol/clan/clan_ranking.h"
#include "protocol/clan/notice.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

class CountryGroupView;
class CountryViewer;

// One office of the overview (offices 1 to 3): its title, its holder (as typed) with his figure
// and his challenge count, or the vacant seat; a challenge of the holder picks a formation and
// fights for his place in the country's ranking.
class CountryPlayer : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    TitleLabel = 2,
    VacantPicture = 3,
    FigureParent = 4,
    ChallengeButton = 7,
    FirstMark = 9,
    SpeechLabel = 10,
    SecondMark = 11,
    ChallengeLabel = 12
  };
  enum Key { ChallengeKey = 1, PlayerCardKey = 3 };
  static constexpr int kChallengeText = 7047;
  static constexpr int kNoChallengeText = 6100;
  static constexpr int kVacantCardText = 6118;
  static constexpr float kTalkSeconds = 2.f;

  Ref<CountryViewer> ParentView;
  int32_t userId = 0;

  int32_t ClanId() const { return clanId; }
  void SetClanId(int32_t clan) { clanId = clan; }
  const Ptr<messages::ClanOfficerResponse>& Response() const { return response; }
  void SetResponse(const Ptr<messages::ClanOfficerResponse>& officer);
  void Init(int32_t clan, const Ptr<messages::ClanOfficerResponse>& officer);
  bool HasFigure() const { return figure_.Loaded(); }
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void Talk(const std::string& message);
  void ShowButton(int id, bool isShow);
  void PoolPush();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void Update() override;
  void _OnDestroy() override;

 private:
  void Hush();
  int32_t clanId = 0;
  Ptr<messages::ClanOfficerResponse> response;
  OfficerFigure figure_;
};

// One row of the country's office-challenge ranking: the place, the player (as typed) with his
// portrait, titles and power, and the challenge of his place.
class CountryOfficeAreanItem : public core::VTRefThriftBehaviour<messages::ClanRankingResponse> {
 public:
  enum Element {
    PowerLabel = 1,
    PlaceLabel = 2,
    NameLabel = 3,
    Portrait = 4,
    ChallengeButton = 5,
    FirstTitle = 400
  };
  enum Key { ChallengeKey = 1 };
  static constexpr int kGuideBase = 6080010;

  Ref<CountryViewer> ParentViewer;
  void SetIndex(int index) { index_ = index; }
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  int index_ = 0;
};

// A challenge of a ranking place: refused for oneself, otherwise the formation editor opens and
// its fight asks for the place.
void ChallengeRankingPlace(int32_t targetUserId, int32_t clanId, int32_t rankingId);

// The country overview, the hub's first tab: one country at a time (the player's own first, the
// others by the flag buttons and arrows) with its name, flag, picture, reign title, the three
// office holders and, for the own country, the notice and the office-challenge area. The head of
// the cabinet renames the reign title here; the group panel and the immigration screen open
// from it.
class CountryViewer : public ui::VTRefThriftComponentView<messages::ClanListResponse>,
                      public state::IPlayerUpdateListener,
                      public ICountryPage {
 public:
  static constexpr int32_t kComponentId = 6080001;
  enum Element {
    NameLabel = 1,
    ReignTitleLabel = 2,
    ReignTitleButton = 3,
    OwnCountryPart = 4,
    RenamePanel = 5,
    RenameMark = 6,
    NoticeScroll = 9,
    FirstOffice = 10,
    RankingArea = 20,
    RankingAwardLabel = 21,
    RankingTimesLabel = 22,
    RankingGrid = 23,
    OwnPlaceLabel = 27,
    RankingRowTemplate = 35,
    SwitchAnimation = 25,
    SecondSwitchAnimation = 26,
    CountryButtonBase = 30,
    AnnouncementPanel = 41,
    GroupPanel = 42,
    PictureTexture = 50,
    FlagSprite = 51,
    LoadingLabel = 99,
    Content = 100,
    TitleInput = 200,
    RandomAnimation = 201,
  };
  enum Key {
    ImmigrateKey = 4,
    AnnouncementKey = 5,
    RenameKey = 14,
    RenameConfirmKey = 15,
    RandomTitleKey = 16,
    RenameCancelKey = 17,
    GroupKey = 18,
    RankingActionKey = 101,
    PrevCountryKey = 200,
    NextCountryKey = 201,
  };
  static constexpr int kNameText = 20705;
  static constexpr int kVacantText = 6101;
  static constexpr int kTitleList = 26501;
  static constexpr int kNotHeadText = 26502;
  static constexpr int kOtherCountryText = 26503;
  static constexpr int kTimesText = 1005;
  static constexpr int kOffices = 3;
  static constexpr int kHeadSeat = 1;
  static constexpr float kContentDelay = 0.5f;
  static constexpr float kRandomDelay = 0.35f;
  static constexpr int kPictureResType = 33;
  static constexpr int kPicturePriority = 50;

  Ptr<messages::ClanRankingListResponse> VTThriftData2;
  Ptr<messages::ClanResponse> VTThriftData3;
  int32_t currentClanId = 0;
  int32_t selfClanId = 0;
  List<Ptr<messages::ClanResponse>> clanResponses;
  Ptr<messages::ClanResponse> nextClanResp;
  std::string reigenTitle;
  int32_t fightTimes = 0;
  int32_t fightMaxTimes = 0;
  int32_t currentShowClan = -1;
  bool rankingVisible = false;
  std::vector<Ref<CountryOfficeAreanItem>> rankPlayers;
  // The ranking keeps the player's own row while it has fewer entries than this.
  static constexpr int kOwnRowKeptBelow = 6;

  void ComponentLoadFinish();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  bool CloseInnerPanel() override;
  // Opens the group panel; a pick there sends `reqType` + 3.
  void OpenRenming(int8_t reqType);
  // Asks to move to the country on display.
  void SendRequest();
  std::string GetSelfClanNotice() const;
  void UpdateNotice(const std::string& text);
  bool IsWorship() const;
  void SetIsWorship(bool value);
  void SetVTThriftData2(Ptr<messages::ClanRankingListResponse> value);
  void SetVTThriftData3(Ptr<messages::ClanResponse> value);
  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;
  bool _OnProcessTBase(const Ptr<protocol::TBase>& data) override;

 private:
  void _OnInit2();
  void _OnInit3();
  void updateClan(const Ptr<messages::ClanResponse>& resp);
  void setRankingVisible(bool visible);
  void ShowCountry(int32_t clanId);
  void StepCountry(int32_t step);
  void OpenRename();
  void OpenAnnouncement();
  void PickRandomTitle();
  void Delay();
  Ptr<messages::ClanResponse> Find(int32_t clanId) const;
  Ref<CountryGroupView> GroupView();

  engine::RoutineHandle delay_;
};

}  // namespace vt::clan
