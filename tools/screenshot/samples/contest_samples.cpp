#include "feature_samples.h"

#include "app/config/vt_user_info.h"
#include "features/cross_server/contest/deruve_du_zedede_manager.h"
#include "protocol/cross_server/ladder.h"
#include "ui/framework/components/ranking/deruve_du_zedede_grading_rank_panel.h"

// The legend-of-empire contest, its ladder and the kings-fight arena, part way through a season.
namespace vt::screenshot {
namespace {

// A ladder ranking of six players, the lord fourth, each place with its rewards.
void FillRankPanel(ui::DeruveDuZededeGradingRankPanel& panel) {
  struct Row {
    int32_t user;
    const char* name;
    int32_t score;
  };
  const int32_t lord = app::VTUserInfo::GameUserId;
  const Row rows[] = {{7, "Cao Cao", 9980},    {8, "Sun Quan", 9650}, {9, "Ma Chao", 9200},
                      {lord, "Liu Bei", 8800}, {10, "Lu Bu", 8100},   {11, "Yuan Shao", 7700}};
  auto ranking = List<Ptr<messages::LadderRanking>>::Make();
  int32_t place = 1;
  for (const Row& row : rows) {
    auto entry = MakePtr<messages::LadderRanking>();
    entry->SetRanking_id(place);
    entry->SetUser_id(row.user);
    entry->SetPlayerName(row.name);
    entry->SetScore(row.score);
    auto rewards = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
    rewards.Add(SampleEntry(1003, "Jade", 60 - place * 5, 0));
    rewards.Add(SampleEntry(1001, "Silver", 5000 - place * 400, 0));
    entry->SetResourceList(rewards);
    ranking.Add(entry);
    ++place;
  }
  panel.Init(ranking);
  panel.SetTime(8049, 0);
}

}  // namespace

FeatureSamples ContestSamples() {
  FeatureSamples samples;
  // The contest's stages open on the server's answer to entering it, as the HUD's button asks.
  samples.opening = [](int sceneId) -> std::function<void()> {
    using Manager = cross_server::DeruveDuZededeManager;
    if (sceneId != Manager::kRegistrationScene && sceneId != Manager::kPreliminariesScene) {
      return nullptr;
    }
    return [] { cross_server::ContestRequest{}.Send(); };
  };
  samples.part = [](const Ref<engine::SceneObject>& part) {
    if (Ref<ui::DeruveDuZededeGradingRankPanel> panel =
            part->GetComponent<ui::DeruveDuZededeGradingRankPanel>()) {
      FillRankPanel(*panel);
    }
  };
  return samples;
}

}  // namespace vt::screenshot
