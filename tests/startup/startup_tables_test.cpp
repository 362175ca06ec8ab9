/*
 * Checks how stored values, constants, publisher data and defaults are ranked when the start-up
 * picks its switches and its address record. Inputs go in through preferences, table records and
 * static game information, and the answers are read from PlaySetting and URLMgr. Both keep state
 * between reads, so a test resets or reloads them after changing an input that was already
 * consumed.
 */
#include <gtest/gtest.h>

#include "app/config/vt_game_info.h"
#include "core/prefs/vt_prefs.h"
#include "protocol/config/app_info.h"
#include "protocol/config/server_info.h"
#include "protocol/config/url_tables.h"
#include "startup/tables/play_setting.h"
#include "startup/tables/url_mgr.h"
#include "startup_test.h"

namespace vt::startup {
namespace {

namespace Prefs = core::VTUtility::Prefs;

class PlaySettingTest : public testing::StartupTest {};

TEST_F(PlaySettingTest, StoredSwitchesAreForcedOrOverriddenByTheConstants) {
  // Nothing is stored yet, so these are the values of a fresh install.
  EXPECT_TRUE(PlaySetting::IsOpenGuide());
  EXPECT_TRUE(PlaySetting::IsCreateSoldierInFight());
  EXPECT_FALSE(PlaySetting::IsAuto());
  EXPECT_TRUE(PlaySetting::IsRuntimeMode());
  EXPECT_TRUE(PlaySetting::IsGameMode());
  EXPECT_EQ(PlaySetting::TestPublisherURLId(), 200);

  struct Case {
    int storedGuide;
    std::optional<int> guideOverride;
    bool guide;
  };
  // Stored 0 with override 1 reads on, stored 1 with override 2 reads off, and stored 0 without an
  // override stays off.
  for (Case c : {Case{0, 1, true}, Case{1, 2, false}, Case{0, std::nullopt, false}}) {
    PlaySetting::ResetForTests();
    Prefs::SetInt(PlaySetting::PP_Guide, c.storedGuide);
    // Both stored values go against the result expected below: runtime mode reads on despite the
    // 0, and skip-fight reads off despite the 1.
    Prefs::SetInt(PlaySetting::PP_RuntimeMode, 0);
    Prefs::SetInt(PlaySetting::PP_SkipFight, 1);
    Constants([&](data::ConstStringDict& dict) {
      Map<int32_t, int32_t> overrides = Map<int32_t, int32_t>::Make();
      // Key 1 in the override table addresses the guide switch.
      if (c.guideOverride) overrides.Set(1, *c.guideOverride);
      dict.SetI32DDicts(
          Map<int32_t, Map<int32_t, int32_t>>{{PlaySetting::kSwitchOverrides, overrides}});
    });
    EXPECT_EQ(PlaySetting::IsOpenGuide(), c.guide) << c.storedGuide;
    EXPECT_TRUE(PlaySetting::IsRuntimeMode());
    EXPECT_FALSE(PlaySetting::IsSkipFight());
  }
  // The stored 1 was ignored above, yet a value set during the run is returned.
  PlaySetting::SetIsSkipFight(true);
  EXPECT_TRUE(PlaySetting::IsSkipFight());
  EXPECT_EQ(Prefs::GetInt(PlaySetting::PP_SkipFight), 1);
}

class URLMgrTest : public testing::StartupTest {
 protected:
  void Table(std::initializer_list<int32_t> rows, int32_t defaultId) {
    data::VTURLItemList table;
    auto items = Map<int32_t, Ptr<data::VTURLItem>>::Make();
    for (int32_t id : rows) {
      auto row = MakePtr<data::VTURLItem>();
      row->SetId(id);
      items.Set(id, row);
    }
    table.SetItems(items);
    table.SetDefaultId(defaultId);
    tables->Put("VTURLItemList", table);
  }
  void PublisherUrlIds(int32_t urlId, int32_t reviewId, bool underReview) {
    auto publisher = MakePtr<data::VTPublisherInfo>();
    publisher->SetURLID(urlId);
    publisher->SetVerifingURLID(reviewId);
    if (underReview) publisher->SetVerifingVersion("2.2.415");
    app::VTGameInfo::SetPublisherExtraInfo(publisher);
  }
  // Gives -1 when there is no current record, so that a missing one can be compared like an id.
  int32_t CurrentId() {
    Ptr<data::VTURLItem> current = URLMgr::Instance()->Current();
    return current ? current->Id() : -1;
  }
};

TEST_F(URLMgrTest, TheChosenRowComesFromThePublisherThenTheConstantsThenTheDefault) {
  Table({200, 4, 5, 6}, 6);
  PublisherUrlIds(4, 5, false);
  EXPECT_EQ(URLMgr::Instance()->ID(), 4);
  PublisherUrlIds(4, 5, true);
  // The id is picked while loading, so new publisher data shows up after another Load().
  URLMgr::Instance()->Load();
  EXPECT_EQ(URLMgr::Instance()->ID(), 5);

  // Ids of 0 count as not set. The choice passes to the constants, where publisher 2001 maps to 5;
  // the table's default is 6, so the two sources cannot be confused.
  PublisherUrlIds(0, 0, false);
  SDKInfo::Instance()->mPublisher = 2001;
  Constants([](data::ConstStringDict& dict) {
    dict.SetI32DDicts(Map<int32_t, Map<int32_t, int32_t>>{
        {URLMgr::kUrlIdByPublisher, Map<int32_t, int32_t>{{2001, 5}}}});
  });
  URLMgr::Instance()->Load();
  EXPECT_EQ(URLMgr::Instance()->ID(), 5);
  // Publisher 2002 has no entry in the constants, which leaves the default row 6.
  SDKInfo::Instance()->mPublisher = 2002;
  URLMgr::Instance()->Load();
  EXPECT_EQ(URLMgr::Instance()->ID(), 6);
}

TEST_F(URLMgrTest, TheCurrentRecordPrefersReviewThenZoneThenThePublishersOwn) {
  Table({200, 4, 7}, 4);
  auto publisher = MakePtr<data::VTPublisherInfo>();
  auto own = MakePtr<data::VTURLItem>();
  own->SetId(900);
  publisher->SetURL(own);
  app::VTGameInfo::SetPublisherExtraInfo(publisher);
  // With no zone set, the publisher's own record wins over the table's default row 4.
  EXPECT_EQ(CurrentId(), 900);
  SDKInfo::Instance()->SetZone(7);
  EXPECT_EQ(CurrentId(), 7);
  // The table has no row 8, so an unknown zone falls through to the publisher's record instead of
  // giving nothing.
  SDKInfo::Instance()->SetZone(8);
  EXPECT_EQ(CurrentId(), 900);

  // Under review without a review record the later rules apply; the zone reads 0 then.
  publisher->SetVerifingVersion("2.2.415");
  EXPECT_EQ(CurrentId(), 900);
  auto review = MakePtr<data::VTURLItem>();
  review->SetId(901);
  publisher->SetVerifingURL(review);
  EXPECT_EQ(CurrentId(), 901);
}

TEST_F(URLMgrTest, AMissingChosenRowFallsBackToRow200) {
  Table({200}, 3);
  EXPECT_EQ(CurrentId(), 200);
  Table({}, 3);
  // Drops the manager that has already loaded row 200; the next Instance() starts from the empty
  // table.
  core::VTSingletonHelper::Release(URLMgr::Instance());
  EXPECT_EQ(CurrentId(), -1);
}

}  // namespace
}  // namespace vt::startup
