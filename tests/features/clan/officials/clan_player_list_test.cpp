// The clan player list on its own: its five orders, the order kept for the next opening, the
// seven recycled rows over a longer list, and a tap that runs the caller's action and closes it.
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/preferences.h"
#include "features/clan/clan_install.h"
#include "features/clan/officials/clan_player_list_view.h"
#include "protocol/clan/clan_cabinet.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::clan {
namespace {

using messages::CabinetMemberInfo;

// The index serves as the user id and in the name too, so a failed check points to one member.
// fight, eff and today are the values that the sorts and the row labels read.
Ptr<CabinetMemberInfo> Member(int8_t index, int8_t trait, int64_t fight, int64_t eff,
                              int64_t today) {
  auto m = MakePtr<CabinetMemberInfo>();
  m->SetIndex(index);
  m->SetTrait(trait);
  auto p = MakePtr<messages::CabinetPlayerInfo>();
  p->SetUser_id(index);
  p->SetUser_name("Player " + std::to_string(index));
  p->SetMax_fighting_capacity(fight);
  p->SetEfficacyNum(eff);
  p->SetEfficacyNumToDay(today);
  m->SetPlayerInfo(p);
  return m;
}

std::vector<int> Order(const List<Ptr<CabinetMemberInfo>>& list) {
  std::vector<int> ids;
  for (const auto& m : list) ids.push_back(m->Index());
  return ids;
}

TEST(ClanPlayerListSort, OrdersTheMembersFiveWays) {
  List<Ptr<CabinetMemberInfo>> list{Member(3, 1, 100, 30, 5), Member(1, 3, 300, 10, 7),
                                    Member(2, 2, 200, 20, 9)};
  struct Case {
    int32_t sort;
    std::vector<int> order;
  } cases[] = {{1, {1, 2, 3}}, {2, {3, 2, 1}}, {3, {2, 1, 3}}, {4, {1, 2, 3}}, {5, {1, 2, 3}}};
  // Sort 1 puts the highest fight first (300, 200, 100), sort 2 the highest eff (30, 20, 10) and
  // sort 3 the highest today (9, 7, 5). SortMembers rearranges the list itself, so each case
  // starts from the order the last one left: sort 4 has to turn 2, 1, 3 into 1, 2, 3.
  for (const Case& c : cases) {
    ASSERT_TRUE(SortMembers(list, c.sort));
    EXPECT_EQ(Order(list), c.order) << "sort " << c.sort;
  }
  // Codes on either side of 1 to 5 are refused with false.
  EXPECT_FALSE(SortMembers(list, 6));
  EXPECT_FALSE(SortMembers(list, 0));
}

class ClanPlayerListTest : public vt::testing::FeatureTest {
 protected:
  ClanPlayerListTest() {
    Install(Scene().Registry());
    prefs = std::make_unique<engine::FilePreferences>(DataFolder() / "prefs.json");
    core::EngineHost::AttachPreferences(prefs.get());
  }
  // The host was given a bare pointer. This body runs before the members are destroyed, so the
  // host lets go while prefs still exists.
  ~ClanPlayerListTest() override { core::EngineHost::AttachPreferences(nullptr); }
  Ref<ClanPlayerListView> Open() {
    return RefCast<ClanPlayerListView>(OpenTemplate(
        ClanPlayerListView::kSceneId, vt::testing::PackedTemplate(ClanPlayerListView::kSceneId)));
  }
  Ref<PlayerItem> Row(ClanPlayerListView& view, int k) {
    return view.RefData()->GetEngineElement<PlayerItem>(ClanPlayerListView::FirstRow + k);
  }
  Ref<ui::UIWrapContent> Wrap(ClanPlayerListView& view) {
    return view.RefData()->GetEngineElement<ui::UIWrapContent>(ClanPlayerListView::WrapList);
  }
  std::unique_ptr<engine::FilePreferences> prefs;
};

TEST_F(ClanPlayerListTest, SevenRowsStandForALongerList) {
  Ref<ClanPlayerListView> view = Open();
  ASSERT_TRUE(view);
  auto list = List<Ptr<CabinetMemberInfo>>::Make();
  // The power falls as k grows, so the order by fighting capacity keeps the members as 1 to 9. The
  // first has 2676000 - 1000 = 2675000, the number expected on its label.
  for (int k = 1; k <= 9; ++k)
    list.Add(Member(static_cast<int8_t>(k), 0, 2676000 - k * 1000, 11300, 840));
  view->Init(list);
  Step();
  // Powers and merits read in plain digits.
  core::IVTRefData& first = *Row(*view, 0)->RefData();
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(first, PlayerItem::FightingLabel), "2675000");
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(first, PlayerItem::EfficacyLabel), "11300");
  // The wrap indexes run down from 0, so n members need a minimum of 1 - n: nine give -8. With no
  // members the minimum is 1, above 0, and the range is empty.
  EXPECT_EQ(Wrap(*view)->minIndex, -8);
  EXPECT_EQ(Wrap(*view)->maxIndex, 0);
  for (int k = 0; k < ClanPlayerListView::kRowCount; ++k) {
    ASSERT_TRUE(Row(*view, k));
    EXPECT_TRUE(Row(*view, k)->Object().ActiveSelf());
    EXPECT_EQ(Row(*view, k)->Response()->Index(), k + 1);
  }
  // An empty list shows no rows and an empty range.
  view->Init(List<Ptr<CabinetMemberInfo>>::Make());
  Step();
  EXPECT_EQ(Wrap(*view)->minIndex, 1);
  EXPECT_FALSE(Row(*view, 0)->Object().ActiveSelf());
}

// The order picked stays for the next opening, also from another feature; an order the list
// does not know falls back to fighting capacity.
TEST_F(ClanPlayerListTest, TheOrderPickedOpensTheNextList) {
  Ref<ClanPlayerListView> view = Open();
  ASSERT_TRUE(view);
  view->Init(List<Ptr<CabinetMemberInfo>>{Member(1, 0, 100, 0, 1), Member(2, 0, 50, 0, 9)});
  EXPECT_EQ(Order(view->datas()), (std::vector<int>{1, 2}));
  // Sort 3 goes by today's merit, so member 2 with 9 comes before member 1 with 1, although its
  // fighting capacity is lower. The same key also stores the choice, as StoredSort shows.
  view->_OnFunction(ClanPlayerListView::SortToggleBase + 3);
  EXPECT_EQ(Order(view->datas()), (std::vector<int>{2, 1}));
  EXPECT_EQ(ClanPlayerListView::StoredSort(), 3);
  // The code 9 is written past the view, straight into the preferences. StoredSort checks what it
  // reads and answers 1.
  core::VTUtility::Prefs::SetInt(ClanPlayerListView::kSortPref, 9);
  EXPECT_EQ(ClanPlayerListView::StoredSort(), 1);
}

TEST_F(ClanPlayerListTest, ATapRunsTheCallersActionAndCloses) {
  Ref<ClanPlayerListView> view = Open();
  ASSERT_TRUE(view);
  Ptr<CabinetMemberInfo> picked;
  struct Owner : Trackable {
  } owner;
  view->SetOnClick(Bind(&owner, [&picked](Ptr<CabinetMemberInfo> m) { picked = m; }));
  view->Init(List<Ptr<CabinetMemberInfo>>{Member(4, 0, 100, 0, 0)});
  Step();
  ASSERT_TRUE(Row(*view, 0));
  TapObject(Row(*view, 0)->Object());
  Step();
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->Index(), 4);
  // The tap closes the view, and the Ref then reads as empty; nothing of the view may be used from
  // here on.
  EXPECT_FALSE(view);
}

// The panel form inside another screen: the same rows over the list, a tap appoints the player
// to the panel's seat and closes the panel, and its keys reach the sort callback when one is set.
TEST_F(ClanPlayerListTest, ThePanelAppointsTheTappedPlayerToItsSeat) {
  Ref<engine::SceneObject> root = Scene().CreateObject("panel");
  Ref<ui::VTRefData> table = root->AddComponent<ui::VTRefData>();
  Ref<engine::SceneObject> wrap = Scene().CreateObject("rows");
  wrap->GetTransform().SetParent(&root->GetTransform());
  wrap->AddComponent<ui::UIWrapContent>();
  Ref<engine::SceneObject> row = Scene().CreateObject("row");
  row->GetTransform().SetParent(&root->GetTransform());
  row->AddComponent<ui::VTRefData>();
  row->AddComponent<PlayerItem>();
  // The table is filled before the panel is added, so the panel can find its wrap and its row
  // template from the start. The rows looked up below are not set by the test: the panel puts them
  // in this same table.
  table->SetElement(PlayerListPanel::WrapList, engine::Value(wrap));
  table->SetElement(PlayerListPanel::RowTemplate, engine::Value(row));
  Ref<PlayerListPanel> panel = root->AddComponent<PlayerListPanel>();
  Step();

  panel->Init(List<Ptr<CabinetMemberInfo>>{Member(5, 0, 100, 0, 0), Member(6, 0, 90, 0, 0)});
  Step();
  EXPECT_EQ(wrap->GetComponent<ui::UIWrapContent>()->minIndex, -1);
  Ref<PlayerItem> second = table->GetEngineElement<PlayerItem>(PlayerListPanel::FirstRow + 1);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->Object().ActiveSelf());
  EXPECT_EQ(second->Response()->Index(), 6);
  EXPECT_FALSE(
      table->GetEngineElement<PlayerItem>(PlayerListPanel::FirstRow + 2)->Object().ActiveSelf());

  std::vector<int32_t> sorts;
  struct Owner : Trackable {
  } owner;
  // No callback is set yet, so this key goes nowhere and must not be kept for later: only the 2
  // pressed afterwards reaches sorts.
  panel->OnFunction(3);
  panel->ClickSortCallBack = Bind(&owner, [&sorts](int32_t code) { sorts.push_back(code); });
  panel->OnFunction(2);
  EXPECT_EQ(sorts, std::vector<int32_t>{2});

  // The seat is set before the pick because the request takes its index from here, while the user
  // id 6 comes from the picked row's player.
  panel->SetClickPosition(4);
  second->OnFunction();
  Step();
  auto sent = Requests<messages::VTQ_ClanCabinetRequest>(messages::RequestId::ClanCabinet);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), PlayerListPanel::kAppointReq);
  EXPECT_EQ(sent[0]->User_id(), 6);
  EXPECT_EQ(sent[0]->ClanId(), 0);
  EXPECT_EQ(sent[0]->Index(), 4);
  // The panel closes by turning its root off, so the object is still there to ask, unlike the view
  // in the test above.
  EXPECT_FALSE(root->ActiveSelf());
}

}  // namespace
}  // namespace vt::clan
