/*
 * Checks how MergeGeneralStates folds incoming general records into a kept map: a null kept map
 * takes the incoming one, a known id gets only the fields that were set, and a null record or null
 * map adds nothing.
 */
#include <gtest/gtest.h>

#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "protocol/family/capture_meng_huo.h"

namespace vt::campaign {
namespace {

using messages::CaptureMengHuoGeneralInfo;
using States = Map<int32_t, Ptr<CaptureMengHuoGeneralInfo>>;

Ptr<CaptureMengHuoGeneralInfo> State(int64_t hp, int64_t maxHp) {
  auto state = MakePtr<CaptureMengHuoGeneralInfo>();
  state->SetHp(hp);
  state->SetMaxHp(maxHp);
  return state;
}

TEST(GeneralStates, FirstMapIsKeptItselfAndLaterOnesMergeOnlyTheFieldsTheySet) {
  States kept;
  auto zhaoYun = State(500, 1000);
  States first = {{101, zhaoYun}};
  MergeGeneralStates(kept, first);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.At(101), zhaoYun);

  auto hurt = MakePtr<CaptureMengHuoGeneralInfo>();
  hurt->SetHp(0);  // fallen: only the health is sent
  auto guanYu = State(800, 800);
  // 101 is already kept, so its record is merged; 102 is new, so its record is adopted itself; 103
  // is null and gets no entry.
  States second = {{101, hurt}, {102, guanYu}, {103, nullptr}};
  MergeGeneralStates(kept, second);

  // The kept record changes in place, so icons holding it see the fall.
  EXPECT_EQ(kept.At(101), zhaoYun);
  EXPECT_EQ(zhaoYun->Hp(), 0);
  // The update set no maximum, so 1000 has to survive the merge.
  EXPECT_EQ(zhaoYun->MaxHp(), 1000);
  EXPECT_EQ(kept.At(102), guanYu);
  EXPECT_FALSE(kept.ContainsKey(103));
}

TEST(GeneralStates, AnAbsentMapChangesNothing) {
  States kept;
  MergeGeneralStates(kept, States());
  EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace vt::campaign
