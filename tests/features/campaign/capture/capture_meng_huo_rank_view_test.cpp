#include <gtest/gtest.h>

#include <string>

#include "features/campaign/campaign_install.h"
#include "features/campaign/capture/capture_meng_huo_rank_view.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/runtime/record_json.h"
#include "protocol/session/ranking.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ranking/ranking_item.h"

namespace vt::campaign {
namespace {

using messages::RequestId;
using messages::ResponseId;
using ui::RankingItem;
using View = CaptureMengHuoRankView;

// The ranking as the map opens it, its rows pushed by hand.
class CaptureRankTest : public vt::testing::FeatureTest {
 protected:
  CaptureRankTest() {
    InstallCaptureMap(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(RankingItem::kRankFormatText, "No. {0}");
    SetText(kPlayerInfoGoto, R"({"items":[{"sid":62999,"extraId":{0}}]})");
  }
  ~CaptureRankTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<View> Open() {
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::CaptureMengHuo})));
    return view;
  }
  // Rows of places 1 to `count`; the player holds `own` (0: none).
  void PushRows(int reqType, int count, int own) {
    std::string tops;
    for (int place = 1; place <= count; ++place) {
      if (!tops.empty()) tops += ",";
      const int user = place == own ? kPlayer : 5000 + place;
      tops += "{\"Top_id\":" + std::to_string(place) + ",\"Top_name\":\"" +
              std::to_string(1000 - place) + "\",\"User_id\":" + std::to_string(user) +
              ",\"User_name\":\"<b>Player " + std::to_string(place) +
              "</b>\",\"Contrast\":0,\"User_icon\":0,\"Guanzhi\":\"General\"}";
    }
    auto answer = MakePtr<messages::VTQ_CaptureMengHuoResponse>();
    protocol::RecordJson::Read(
        "{\"ReqType\":" + std::to_string(reqType) + ",\"Tops\":[" + tops + "]}", *answer);
    Push(ResponseId::CaptureMengHuo, answer);
    StepFrames(2);
  }
  std::string OwnName() {
    Ref<core::IVTRefData> own = view->RefData()
                                    ->GetEngineElementSceneObject(View::OwnRow)
                                    ->GetComponent<core::IVTRefData>();
    const std::string* text = ui::VTRefDataExtension::GetText(*own, RankingItem::NameLabel);
    return text ? *text : std::string();
  }
  Ref<RankingItem> RowOfPlace(int32_t place) {
    for (const Ref<RankingItem>& row : view->Rows()) {
      if (row && row->Response && row->Response->Top_id() == place) return row;
    }
    return nullptr;
  }

  static constexpr int kPlayerInfoGoto = 21902;
  // Stands for the player card in the goto of these tests: no screen has it, so opening it logs.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

// The player's row shows on top and again at its place; names show as typed.
TEST_F(CaptureRankTest, TheOwnRowShowsOnTopAndInTheList) {
  ASSERT_TRUE(Open());
  const std::string before = OwnName();
  PushRows(View::kRankingOperation, 12, 0);
  EXPECT_EQ(OwnName(), before) << "unranked, the own row keeps the template's text";
  EXPECT_EQ(view->Rows().size(), static_cast<size_t>(View::kRowsInView));
  PushRows(View::kRankingOperation, 12, 3);
  EXPECT_EQ(OwnName(), "<b>Player 3</b>");
  ASSERT_TRUE(RowOfPlace(3));
  EXPECT_EQ(RowOfPlace(3)->Response->User_id(), kPlayer);
  // Answers of other kinds, and a ranking without rows, change nothing.
  PushRows(View::kRankingOperation, 0, 0);
  PushRows(0, 12, 5);
  EXPECT_EQ(OwnName(), "<b>Player 3</b>");
}

TEST_F(CaptureRankTest, ARowTapOpensThatPlayersInformationButNotOnesOwn) {
  openableScreens->realGotos = true;
  ASSERT_TRUE(Open());
  PushRows(View::kRankingOperation, 5, 2);
  RowOfPlace(2)->OnFunction();
  StepFrames(3);
  // The own row's tap would log the failed load; another player's tap goes to the card.
  vt::testing::ExpectLoggedError opening("[62999]");
  RowOfPlace(4)->OnFunction();
  StepFrames(3);
}

}  // namespace
}  // namespace vt::campaign
