#include "feature_samples.h"

#include "app/config/vt_user_info.h"
#include "core/components/i_vt_ref_data.h"
#include "core/timing/vt_tick_helper.h"
#include "features/player/card/other_player_detail_info_view.h"
#include "features/player/player_services.h"
#include "features/player/ranking/ranking_view.h"
#include "features/player/targets/seven_day_target_panel.h"
#include "net/request_factory.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/vt_scene_viewer.h"

#include "protocol/general/general.h"
#include "protocol/session/player_attribute.h"
#include "protocol/session/player_detail.h"
#include "protocol/session/ranking.h"

// Other players and the rankings, as a player finds them on first opening.
namespace vt::screenshot {
namespace {

constexpr int kPlayerDetail = 64010;
constexpr int kConfiguredRanking = 68117;
constexpr int kGoldSpending = 60207;
constexpr int kCompetitions = 60208;

Ptr<protocol::TBase> PlayerDetail() {
  auto detail = MakePtr<messages::QueryPlayerDetailResponse>();
  detail->SetRespType(0);
  detail->SetUser_id(2002);
  detail->SetUserName("Zhuge Liang");
  detail->SetFighting_long(1284500);
  detail->SetOfficial_icon(64003);
  detail->SetNobilityName("Marquis of Wu");
  detail->SetDesc_list({"Clan: Shu Han", "Rank: Elder", "City: Chengdu", "Server: Red Cliff"});
  auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  // In the order of the cast's portraits 190002 on.
  const char* names[] = {"Guan Yu", "Zhang Fei", "Ma Chao", "Huang Zhong", "Zhuge Liang"};
  for (int k = 0; k < 5; ++k) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(190002 + k);
    general->SetName(names[k]);
    general->SetIcon(190002 + k);
    general->SetTrait(5);
    general->SetPotential(13 - k);
    general->SetGeneral_fighting_capacity_long(320000 - 15000 * k);
    generals.Add(general);
  }
  detail->SetGeneralList(generals);
  // The lord's figure and mount as the shared cast draws them (9001, 9003), no banner.
  auto attributes = List<Ptr<messages::UpdatePlayerAttributeResponse>>::Make();
  for (auto [id, value] : {std::pair<int16_t, int32_t>{106, 9001}, {107, 9003}, {108, 0}}) {
    auto attribute = MakePtr<messages::UpdatePlayerAttributeResponse>();
    attribute->SetAttribute_id(id);
    attribute->SetAttribute_value(value);
    attributes.Add(attribute);
  }
  detail->SetAttributeList(attributes);
  return detail;
}

Ptr<messages::TopPlayerResponse> Ranked(int32_t place, const char* name, int32_t face,
                                        int32_t contrast) {
  auto row = MakePtr<messages::TopPlayerResponse>();
  row->SetTop_id(place);
  row->SetTop_name(std::to_string(90 - place * 4));
  row->SetUser_id(2000 + place);
  row->SetUser_name(name);
  row->SetContrast(contrast);
  row->SetUser_icon(face);
  row->SetTopValue(
      Map<protocol::String, protocol::String>{{"score", std::to_string(900 - place * 40)}});
  if (place <= 3) row->SetResourceList({SampleEntry(1060, "Jade Seal", 4 - place, 0)});
  return row;
}

// A single ranking, as an opener shows the fishing or escort ranking.
Ptr<protocol::TBase> ConfiguredRanking() {
  auto answer = MakePtr<messages::TopResponse>();
  answer->SetRespType(1);
  auto type = MakePtr<messages::TopTypeResponse>();
  type->SetResp(1);
  type->SetType_name("Catch");
  type->SetType_value("Fish caught");
  auto rows = List<Ptr<messages::TopPlayerResponse>>::Make();
  // Each lord in his own portrait; Sun Quan, whom no portrait names, in a commander's face.
  const std::pair<const char*, int32_t> lords[] = {{"Zhuge Liang", 190006},
                                                   {"Cao Cao", 190007},
                                                   {"Sun Quan", 6},
                                                   {"Guan Yu", 190002},
                                                   {"Lu Bu", 190012}};
  for (int k = 0; k < 5; ++k) {
    rows.Add(Ranked(k + 1, lords[k].first, lords[k].second, k == 2 ? -1000 : 3 - k));
  }
  // The lord himself, far down the list, in the row pinned under it.
  Ptr<messages::TopPlayerResponse> own = Ranked(11, "Liu Xuan", 2, 1);
  own->SetUser_id(app::VTUserInfo::GameUserId);
  rows.Add(own);
  type->SetTop(rows);
  answer->SetTop({type});
  return answer;
}

Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == kPlayerDetail) return PlayerDetail();
  return nullptr;
}

// The configured ranking opens as the fishing screen opens it: its hooks name the title, the
// score's header and fill the score column from the rows' named values.
// Screens whose state the goto command that opens them asks for, as the command does.
std::function<void()> OpenThenAsk(int sceneId, std::function<void()> ask) {
  return [sceneId, ask] {
    resources::SceneMgr::Instance()->LoadAsync(
        sceneId,
        resources::ScreenLoaded::FromFunction({}, [ask](Ref<resources::IVTSceneViewer> screen) {
          if (screen) ask();
        }));
  };
}

// The worship view opens over the rankings by itself and has a picture of its own (60204): the
// rankings' picture shows them as the lord sees them once that view is closed.
constexpr int kCloseChecks = 900;

void CloseWorshipOnceOpen(int checksLeft) {
  if (checksLeft <= 0) return;
  auto screens = resources::SceneMgr::Instance();
  if (auto worship =
          RefCast<player::RankingWorshipView>(screens->Get(player::RankingWorshipView::kSceneId))) {
    return worship->OnBack();
  }
  core::VTTickHelper::Waitfor(
      Unbound<void()>([checksLeft] { CloseWorshipOnceOpen(checksLeft - 1); }), 1,
      core::FrameCountType::EndOfFrame);
}

std::function<void()> Opening(int sceneId) {
  if (sceneId == player::RankingView::kSceneId) {
    return [sceneId] {
      resources::SceneMgr::Instance()->LoadAsync(
          sceneId, resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer>) {
            CloseWorshipOnceOpen(kCloseChecks);
          }));
    };
  }
  if (sceneId == kGoldSpending) {
    return OpenThenAsk(sceneId,
                       [] { net::RequestFactory::SendVTQ_GoldConsumeRankRequest(0, 0, 0); });
  }
  if (sceneId == kCompetitions) {
    return OpenThenAsk(sceneId, [] { net::RequestFactory::SendVTQ_RaceRankingRequest(0, 0); });
  }
  if (sceneId != kConfiguredRanking) return nullptr;
  return [] {
    resources::SceneMgr::Instance()->LoadAsync(
        kConfiguredRanking,
        resources::ScreenLoaded::FromFunction({}, [](Ref<resources::IVTSceneViewer> screen) {
          auto* ranking = dynamic_cast<player::IConfiguredRankView*>(screen.Get());
          if (!ranking) return;
          player::ConfiguredRankViewHooks hooks;
          hooks.OnTitle = Unbound<std::string()>([] { return std::string("Fishing"); });
          hooks.OnRankTitle = Unbound<std::string(int)>(
              [](int id) { return id == 3 ? std::string("Catch") : std::string(); });
          hooks.OnSetExtraValue =
              Unbound<void(core::IVTRefData&, const Ptr<messages::TopPlayerResponse>&,
                           const Map<protocol::String, protocol::String>&)>(
                  [](core::IVTRefData& row, const Ptr<messages::TopPlayerResponse>&,
                     const Map<protocol::String, protocol::String>& values) {
                    for (const auto& [key, value] : values) {
                      if (key.Str() == "score")
                        ui::VTRefDataExtension::SetText(row, 4, value.Str());
                    }
                  });
          ranking->SetHooks(std::move(hooks));
          if (auto view = RefCast<ui::VTSceneViewerCore>(screen)) {
            view->OfferRecord(ConfiguredRanking());
          }
        }));
  };
}

// The players' panels shown on their own, fed as their screens feed them: the detail card's
// carousel with the generals of Zhuge Liang's card, the seven-day targets with the operation id
// their goto text gives (12).
constexpr int32_t kSevenDayOperation = 12;

void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  if (auto carousel = part->GetComponent<player::OtherPlayerGeneralInfo>()) {
    auto detail = PtrCast<messages::QueryPlayerDetailResponse>(PlayerDetail());
    TellOfPart(*detail);
    carousel->Init(detail->GeneralList());
  }
  if (auto targets = part->GetComponent<player::SevenDayTargetPanel>()) {
    targets->ExternalParam(kSevenDayOperation);
  }
}

}  // namespace

FeatureSamples PlayerSamples() {
  FeatureSamples samples;
  samples.screenRecord = ScreenRecord;
  samples.opening = Opening;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
