/*
 * Opens the boards' boss lists, war report and team window from their packed templates, feeds them
 * server answers written as JSON and checks what their rows show. A test opens a view together
 * with the response id it listens to, pushes a record made by Read, steps a few frames and then
 * reads labels, marks and cells by their ids. One response id carries several kinds of answer,
 * told apart by ReqType, so a view has to pick out its own kind. The war report's row keys are
 * pressed too, and the requests and gotos they cause are checked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/config/vt_user_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/campaign/campaign_install.h"
#include "features/campaign/capture/capture_meng_huo_boss_drop_view.h"
#include "features/campaign/capture/capture_meng_huo_fight_view.h"
#include "features/campaign/chess/child_chess_game_boss_drop_view.h"
#include "net/request_factory.h"
#include "protocol/combat/battle_request.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/family/military_flag.h"
#include "protocol/runtime/record_json.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::campaign {
namespace {

using messages::RequestId;
using messages::ResponseId;

// Makes an empty record and lets RecordJson fill it from the text, so an answer can be written the
// way the server would send it and handed straight to Push.
template <class Record>
Ptr<Record> Read(const std::string& json) {
  auto record = MakePtr<Record>();
  protocol::RecordJson::Read(json, *record);
  return record;
}

// The boards' boss lists, war report and team window from their packed templates.
class BoardListsTest : public vt::testing::FeatureTest {
 protected:
  BoardListsTest() {
    // One fixture serves both boards, so the components of both are registered before a test opens
    // a template.
    InstallCaptureMap(Scene().Registry());
    InstallChildrenBoard(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // Known formats make the labels comparable: a power of 9000 put into {0} reads "Power 9000".
    SetText(CaptureMengHuoBossDropItem::kPowerText, "Power {0}");
    SetText(CaptureMengHuoBossDropItem::kIntegralText, "Score {0}");
    SetText(ChildChessGameBossDropItem::kBossText, "{0}: power {1}, worth {2}");
    SetText(kPlayerInfoGoto, R"({"items":[{"sid":62999,"extraId":{0}}]})");
  }
  ~BoardListsTest() override { vt::testing::PackedComponents::Uninstall(); }

  template <class View>
  Ref<View> Open(int sceneId, ResponseId response) {
    // The row ties the scene to the response pushed later. The cast gives null when the template
    // does not hold a View, so each test asserts the result before using it.
    return RefCast<View>(
        OpenTemplate(sceneId, vt::testing::PackedTemplate(sceneId), Row(sceneId, {response})));
  }
  // A label without text reads as an empty string, so a comparison fails with a readable message
  // instead of following a null pointer.
  std::string Text(core::VTBaseRefBehaviour& owner, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*owner.RefData(), id);
    return text ? *text : std::string();
  }
  bool Shown(core::VTBaseRefBehaviour& owner, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*owner.RefData(), id, true);
  }
  template <class Cell>
  size_t CellsUnder(core::VTBaseRefBehaviour& owner, int id) {
    size_t n = 0;
    for (const auto& cell :
         owner.RefData()->GetEngineElementSceneObject(id)->GetComponentsInChildren<Cell>(false)) {
      // A cell counts only while it and all its parents are active, so cells that a list keeps
      // switched off do not raise the number.
      n += cell->Object().ActiveInHierarchy();
    }
    return n;
  }

  // Text id of the goto behind a row's player key; its {0} takes the opponent's id and its sid,
  // 62999, is what the logged error is searched for.
  static constexpr int kPlayerInfoGoto = 21902;
  // Member initialisers run before the constructor's body, so the object is ready when the body
  // hands it to Install.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The two bosses differ in everything the rows must tell apart: icons 5 and 15 lie on either side
// of the threshold of 10 set in the test, one is beaten and one is not, and one power is long
// enough to be shortened. The tags in the first name must come through as plain text.
constexpr const char* kBosses =
    R"({"ReqType":6,"CaptureBossList":[{"Capture_id":2,"TarName":"<i>Dailai</i>","Icon":5,"Level":35,"Fighting":523000,"Integral":120,"State":1},{"Capture_id":5,"TarName":"Mulu","Icon":15,"Level":42,"Fighting":9000,"Integral":260,"State":0}]})";

// Each boss shows its name as typed, short power and score, level and beaten mark; its half image
// takes the first part below the threshold of constant 363 and the second from it on.
TEST_F(BoardListsTest, TheCaptureBossListShowsEachBoss) {
  SetI32(ui::components::kLargeHalfPortraitFrom, 10);
  auto view = Open<CaptureMengHuoBossDropView>(CaptureMengHuoBossDropView::kSceneId,
                                               ResponseId::CaptureMengHuo);
  ASSERT_TRUE(view);
  // ReqType 22 is the kind the war report takes. It comes under the same response id, so the boss
  // list has to pass it over.
  Push(ResponseId::CaptureMengHuo,
       Read<messages::VTQ_CaptureMengHuoResponse>(R"({"ReqType":22,"CaptureBossList":[]})"));
  EXPECT_TRUE(view->Bosses().empty()) << "another kind of answer";
  Push(ResponseId::CaptureMengHuo, Read<messages::VTQ_CaptureMengHuoResponse>(kBosses));
  StepFrames(2);
  ASSERT_EQ(view->Bosses().size(), 2u);
  auto& first = *view->Bosses()[0];
  auto& second = *view->Bosses()[1];
  EXPECT_EQ(Text(first, CaptureMengHuoBossDropItem::NameLabel), "<i>Dailai</i>");
  EXPECT_EQ(Text(first, CaptureMengHuoBossDropItem::LevelLabel), "35");
  EXPECT_EQ(Text(second, CaptureMengHuoBossDropItem::PowerLabel), "Power 9000");
  EXPECT_EQ(Text(second, CaptureMengHuoBossDropItem::IntegralLabel), "Score 260");
  // The exact short form is left open; the test only requires that the full figure is not written
  // out.
  EXPECT_NE(Text(first, CaptureMengHuoBossDropItem::PowerLabel), "Power 523000");
  EXPECT_TRUE(Shown(first, CaptureMengHuoBossDropItem::BeatenMark));
  EXPECT_FALSE(Shown(second, CaptureMengHuoBossDropItem::BeatenMark));
  EXPECT_TRUE(Shown(first, CaptureMengHuoBossDropItem::LowHalfImage));
  EXPECT_FALSE(Shown(first, CaptureMengHuoBossDropItem::HighHalfImage));
  EXPECT_TRUE(Shown(second, CaptureMengHuoBossDropItem::HighHalfImage));
}

// Each fight names an opposing player, so each row must offer the opponent button, and the
// distinct fight ids show which row a replay was asked from.
constexpr const char* kReport =
    R"({"ReqType":22,"FightRecord":[{"Fight_id":9001,"Fight_state":1,"Target_user_id":2101,"TargetName":"Meng You","FightDesc":"Won at the ford","Fighting":48000,"TargetIcon":1101},{"Fight_id":9002,"Fight_state":0,"Target_user_id":2102,"TargetName":"Zhurong","Fighting":91000,"TargetIcon":1201},{"Fight_id":9003,"Fight_state":2,"Target_user_id":2103,"TargetName":"Mulu","Fighting":1000,"TargetIcon":1201}]})";

// The outcome marks follow the fight's state; an empty report keeps the rows; the keys ask for
// the replay and open the opponent's information.
TEST_F(BoardListsTest, TheWarReportShowsTheFightsAndItsKeysWork) {
  // Gotos are really followed here, so the player key gets as far as loading its scene.
  openableScreens->realGotos = true;
  // The tests' portrait atlases hold none of the opponents.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  auto view =
      Open<CaptureMengHuoWarReport>(CaptureMengHuoWarReport::kSceneId, ResponseId::CaptureMengHuo);
  ASSERT_TRUE(view);
  UseScenario("capture_meng_huo_war_report.json");
  // The first report makes the whole round trip, from a request to the scenario's answer; the
  // later ones are pushed directly.
  net::RequestFactory::SendVTQ_CaptureMengHuoRequest(CaptureMengHuoWarReport::kListWarReport, 0, 0,
                                                     0, 0, nullptr, 0);
  AnswerSent();
  StepFrames(2);
  EXPECT_EQ(view->Records().size(), 1u) << "the scouts' camp, the one fight fought so far";
  EXPECT_FALSE(Shown(*view->Records()[0], CaptureMengHuoWarReportItem::OpponentButton))
      << "a camp has no lord to show";
  Push(ResponseId::CaptureMengHuo, Read<messages::VTQ_CaptureMengHuoResponse>(kReport));
  StepFrames(2);
  ASSERT_EQ(view->Records().size(), 3u);
  // By row: state 1 is won, state 0 is lost, and state 2 shows neither mark.
  const bool won[] = {true, false, false};
  const bool lost[] = {false, true, false};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Shown(*view->Records()[i], CaptureMengHuoWarReportItem::WonMark), won[i]) << i;
    EXPECT_EQ(Shown(*view->Records()[i], CaptureMengHuoWarReportItem::LostMark), lost[i]) << i;
    EXPECT_TRUE(Shown(*view->Records()[i], CaptureMengHuoWarReportItem::OpponentButton)) << i;
  }
  EXPECT_EQ(Text(*view->Records()[1], CaptureMengHuoWarReportItem::TargetNameLabel), "Zhurong");
  Push(ResponseId::CaptureMengHuo,
       Read<messages::VTQ_CaptureMengHuoResponse>(R"({"ReqType":22,"FightRecord":[]})"));
  StepFrames(2);
  EXPECT_TRUE(view->Records()[2]->Object().ActiveSelf());

  // The key acts for its own row: the first row holds fight 9001, and one request with that id is
  // expected.
  view->Records()[0]->_OnFunction(CaptureMengHuoWarReportItem::ReplayKey);
  auto replays = Requests<messages::RpgDungeonRequest>(RequestId::RpgDungeon);
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_EQ(replays[0]->Fight_id(), 9001);
  // Set up just before the tap it belongs to. No screen 62999 can be opened here, so the logged
  // failure is the proof that the goto was followed.
  vt::testing::ExpectLoggedError opening("[62999]");
  view->Records()[1]->_OnFunction(CaptureMengHuoWarReportItem::PlayerInfoKey);
  StepFrames(3);
}

TEST_F(BoardListsTest, TheChildrenBossListAndTeamShowTheirGeneralsAndDrops) {
  auto bosses = Open<ChildChessGameBossDropView>(ChildChessGameBossDropView::kSceneId,
                                                 ResponseId::MilitaryFlag);
  ASSERT_TRUE(bosses);
  // ReqType 6 is the boss list; the team window below listens to the same response id but takes
  // ReqType 5.
  Push(
      ResponseId::MilitaryFlag,
      Read<messages::VTQ_MilitaryFlagResponse>(
          R"({"ReqType":6,"MilitaryBossList":[{"Military_id":2,"TarName":"Chief","Dander":[{"General_instance_id":1,"General_id":1101,"Name":"Guan Yu"},{"General_instance_id":2,"General_id":1201,"Name":"Zhang Fei"}],"Fighting":52000,"Integral":120,"State":1,"DropResource":[{"Type":4,"Resource":"Supplies","Num":3,"Icon":1001},{"Type":4,"Resource":"Supplies","Num":1,"Icon":1001}]},{"Military_id":3,"TarName":"King","Dander":[null],"Fighting":9,"Integral":1,"State":0}]})"));
  StepFrames(3);
  ASSERT_EQ(bosses->Bosses().size(), 2u);
  auto& first = *bosses->Bosses()[0];
  EXPECT_EQ(Text(first, ChildChessGameBossDropItem::BossLabel), "Chief: power 52000, worth 120");
  EXPECT_TRUE(Shown(first, ChildChessGameBossDropItem::BeatenMark));
  // Two generals are listed for this boss, yet its row shows a single icon.
  EXPECT_EQ(
      CellsUnder<ui::VTGeneralChildIconItem>(first, ChildChessGameBossDropItem::GeneralHolder), 1u);
  // Both drops are the same resource, 3 and 1 of it, and still take a cell each: they are not
  // merged.
  EXPECT_EQ(CellsUnder<ui::ItemCellView>(first, ChildChessGameBossDropItem::DropList), 2u);
  // The second boss's only general is null; the entry gives no icon and must not stop the row from
  // being filled.
  EXPECT_EQ(CellsUnder<ui::VTGeneralChildIconItem>(*bosses->Bosses()[1],
                                                   ChildChessGameBossDropItem::GeneralHolder),
            0u);

  auto team =
      Open<ChildChessGameTeamView>(ChildChessGameTeamView::kSceneId, ResponseId::MilitaryFlag);
  ASSERT_TRUE(team);
  Push(
      ResponseId::MilitaryFlag,
      Read<messages::VTQ_MilitaryFlagResponse>(
          R"({"ReqType":5,"GeneralResponses":[{"General_instance_id":1,"General_id":1101,"Name":"Liu Shan"},{"General_instance_id":2,"General_id":1201,"Name":"Guan Xing"},{"General_instance_id":3,"General_id":1101,"Name":"Zhang Bao"}]})"));
  StepFrames(3);
  // The first and third generals share General_id 1101 and differ in their instance id, so both
  // need an icon.
  EXPECT_EQ(CellsUnder<ui::VTGeneralChildIconItem>(*team, ChildChessGameTeamView::ChildList), 3u);
  // A shorter answer has to take away the two surplus icons. Switched off or destroyed, they
  // satisfy the check alike, since only active cells are counted.
  Push(
      ResponseId::MilitaryFlag,
      Read<messages::VTQ_MilitaryFlagResponse>(
          R"({"ReqType":5,"GeneralResponses":[{"General_instance_id":1,"General_id":1101,"Name":"Liu Shan"}]})"));
  StepFrames(3);
  EXPECT_EQ(CellsUnder<ui::VTGeneralChildIconItem>(*team, ChildChessGameTeamView::ChildList), 1u)
      << "a new answer replaces the icons";
}

}  // namespace
}  // namespace vt::campaign
