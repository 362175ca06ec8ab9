// The lord's hall, from its shipped template: its pages, the drum page fed by the drum answers
// and the troop-training page that a later feature provides through its slot.
#include <gtest/gtest.h>

#include <string>

#include "app/icons/vt_general_icon_loader.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/i_service.h"
#include "core/services/vt_services.h"
#include "features/army/army_screens.h"
#include "features/army/character/character_install.h"
#include "features/army/character/drum_page.h"
#include "features/army/character/vtq_lord_viewer.h"
#include "protocol/general/soldier_training.h"
#include "protocol/item/war_drum.h"
#include "resources/loader/icon_services.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_FightDrumAllResponse;
using messages::VTQ_FightDrumRequest;
using messages::VTQ_PlayerSoldiersTrainAllResponse;
using messages::VTQ_PlayerSoldiersTrainRequest;

// A stand-in for the feature that builds the training page: it serves the drum page's component
// as its page and records what it is handed.
class TrainPageSlot : public core::IService, public ISoldierTrainPageSlot {
 public:
  int32_t ComponentId() const override { return VTQLordViewer::kDrumPageComponent; }
  void SetData(engine::SceneObject& page,
               const Ptr<VTQ_PlayerSoldiersTrainAllResponse>& answer) override {
    pages.push_back(&page);
    answers.push_back(answer);
  }
  std::vector<const engine::SceneObject*> pages;
  std::vector<Ptr<VTQ_PlayerSoldiersTrainAllResponse>> answers;
};

Ptr<VTQ_FightDrumAllResponse> Drum(int8_t respType, int32_t level) {
  auto answer = MakePtr<VTQ_FightDrumAllResponse>();
  answer->SetRespType(respType);
  answer->SetLevel(level);
  answer->SetMax_level(6);
  answer->SetGoods_id(13);
  answer->SetAmount(30);
  auto levels = List<Ptr<messages::VTQ_FightDrumResponse>>::Make();
  for (int32_t l = 1; l <= 6; ++l) {
    auto record = MakePtr<messages::VTQ_FightDrumResponse>();
    record->SetLevel(l);
    record->SetName("Level " + std::to_string(l));
    record->SetDesc("Attack +" + std::to_string(l) + "%");
    levels.Add(record);
  }
  answer->SetDrumList(levels);
  return answer;
}

Ptr<VTQ_PlayerSoldiersTrainAllResponse> Soldiers(int8_t respType) {
  auto answer = MakePtr<VTQ_PlayerSoldiersTrainAllResponse>();
  answer->SetRespType(respType);
  return answer;
}

class LordViewerTest : public vt::testing::FeatureTest {
 protected:
  void Open(bool withTrainPage) {
    resources::InstallComponents(Scene().Registry());
    InstallCharacter(Scene().Registry());
    DrumPage::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    if (withTrainPage) {
      slot = MakePtr<TrainPageSlot>();
      core::VTServices::Instance()->RegisterSlot<ISoldierTrainPageSlot>(slot);
    }
    SetAttribute(messages::PlayerAttribute::playerLevel, 32);
    SetRow(Row(VTQLordViewer::kSceneId,
               {ResponseId::FightDrumAll, ResponseId::PlayerSoldiersTrainAll}));
    OpenTemplate(VTQLordViewer::kSceneId, vt::testing::PackedTemplate(VTQLordViewer::kSceneId));
    StepFrames(3);
    hall = RefCast<VTQLordViewer>(TopScreen());
  }
  ~LordViewerTest() override {
    core::VTServices::Instance()->RegisterSlot<ISoldierTrainPageSlot, TrainPageSlot>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }

  bool Shown(int id) { return VTRefDataBaseExtension::GetVisible(*hall->RefData(), id, true); }
  std::string ShownPages() {
    std::string pages;
    for (int page = 1; page <= 6; ++page) pages += Shown(page) ? '1' : '0';
    return pages;
  }
  size_t DrumRequests() { return Requests<VTQ_FightDrumRequest>(RequestId::FightDrum).size(); }
  size_t SoldierRequests() {
    return Requests<VTQ_PlayerSoldiersTrainRequest>(RequestId::PlayerSoldiersTrain).size();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<VTQLordViewer> hall;
  Ptr<TrainPageSlot> slot;
};

TEST_F(LordViewerTest, OpensOnTheLordAndShowsOnePageAtATime) {
  Open(false);
  ASSERT_TRUE(hall);
  EXPECT_EQ(ShownPages(), "100000");
  EXPECT_EQ(TextOf(VTQLordViewer::LordLevel), "32");
  // Nothing offers the training page while no feature provides it.
  EXPECT_FALSE(Shown(VTQLordViewer::TrainPageButton));

  Tap(202);
  StepFrames(3);
  EXPECT_EQ(ShownPages(), "010000");
  EXPECT_EQ(hall->CurrentPage(), 2);
  ASSERT_EQ(DrumRequests(), 1u);
  EXPECT_EQ(Requests<VTQ_FightDrumRequest>(RequestId::FightDrum)[0]->ReqType(), 0);

  for (int outside : {0, 7, -1}) hall->OnSwitchPage(outside);
  EXPECT_EQ(ShownPages(), "010000");
  EXPECT_EQ(DrumRequests(), 1u);

  // Page 6 is shown and asks for the soldier kinds even with no page to put them on.
  hall->OnSwitchPage(6);
  EXPECT_EQ(ShownPages(), "000001");
  EXPECT_EQ(SoldierRequests(), 1u);
  Push(ResponseId::PlayerSoldiersTrainAll, Soldiers(0));
  StepFrames(2);
}

TEST_F(LordViewerTest, TheDrumPageTakesTheAnswersThatReachTheHall) {
  Open(false);
  ASSERT_TRUE(hall);
  // A full answer that comes before the page has loaded is handed to it on arrival.
  Push(ResponseId::FightDrumAll, Drum(0, 3));
  hall->OnSwitchPage(2);
  StepFrames(4);
  ASSERT_TRUE(hall->Drum());
  EXPECT_EQ(hall->Drum()->Level(), 3);

  Push(ResponseId::FightDrumAll, Drum(1, 4));
  StepFrames(2);
  EXPECT_EQ(hall->Drum()->Level(), 4);
  // Showing the page again loads nothing more.
  hall->OnSwitchPage(1);
  hall->OnSwitchPage(2);
  StepFrames(4);
  EXPECT_EQ(hall->Object().GetComponentsInChildren<DrumPage>(true).size(), 1u);
}

TEST_F(LordViewerTest, TheTrainingPageComesFromItsSlotAndTakesTheSoldiersAnswers) {
  Open(true);
  ASSERT_TRUE(hall);
  EXPECT_TRUE(Shown(VTQLordViewer::TrainPageButton));
  Tap(VTQLordViewer::TrainPageButton);
  // An answer on its way while the page loads is kept for it.
  Push(ResponseId::PlayerSoldiersTrainAll, Soldiers(0));
  StepFrames(4);
  EXPECT_EQ(ShownPages(), "000001");
  ASSERT_EQ(SoldierRequests(), 1u);
  Push(ResponseId::PlayerSoldiersTrainAll, Soldiers(2));
  StepFrames(2);
  ASSERT_EQ(slot->answers.size(), 2u);
  EXPECT_EQ(slot->answers[0]->RespType(), 0);
  EXPECT_EQ(slot->answers[1]->RespType(), 2);
  EXPECT_EQ(slot->pages[0], slot->pages[1]);
}

// The hall shows the lord in the round portrait of his portrait attribute, the face the HUD
// gives him, not a figure of its own.
TEST_F(LordViewerTest, TheLordWearsTheHudsPortrait) {
  constexpr int32_t kPortrait = 10005;
  resources::InstallIconServices();
  std::vector<Ref<ui::UIAtlas>> portraits;
  for (int32_t atlas : app::VTGeneralIconLoader::AtlasIds) {
    portraits.push_back(Scene().CreateObject("portrait")->AddComponent<ui::UIAtlas>());
    app::VTGeneralIconLoader::SaveUIAtlas(atlas, kPortrait,
                                          Ref<engine::Component>(portraits.back().Get()));
  }
  SetAttribute(messages::PlayerAttribute::icon, kPortrait);
  Open(false);
  ASSERT_TRUE(hall);
  Ref<ui::UISprite> face =
      hall->RefData()->GetEngineElement<ui::UISprite>(VTQLordViewer::LordPortrait);
  ASSERT_TRUE(face);
  const Ref<engine::Component> round =
      app::VTGeneralIconLoader::GetUIAtlas(app::VTGeneralIconLoader::kCircleAtlas, kPortrait);
  EXPECT_EQ(face->atlas(), dynamic_cast<ui::IPralAtlas*>(round.Get()));
  app::VTGeneralIconLoader::Release();
}

}  // namespace
}  // namespace vt::army
