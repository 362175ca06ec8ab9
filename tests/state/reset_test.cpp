// A return to the login screen leaves nothing of the former player in any store.
#include <gtest/gtest.h>

#include "core/singletons/vt_singleton_helper.h"
#include "protocol/activity/quest.h"
#include "protocol/combat/formation.h"
#include "protocol/general/general.h"
#include "protocol/item/bag.h"
#include "protocol/item/general_weapon.h"
#include "protocol/item/resource.h"
#include "protocol/session/function_notice.h"
#include "protocol/session/hints.h"
#include "protocol/session/player_attribute.h"
#include "protocol/session/push_and_cooldown.h"
#include "state/cd_time_manager.h"
#include "state/diff_attribute_mgr.h"
#include "state/embattle_mgr.h"
#include "state/function_manager.h"
#include "state/general_mgr.h"
#include "state/new_tag_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "state/task_manager.h"
#include "support/state_test.h"

namespace vt::state {
namespace {

using messages::ResponseId;

// One object listens to all the stores at once. The overrides of UpdateItem and UpdateItemList
// would hide the overloads of the same name inherited from the other interfaces; the using lines
// keep those visible.
struct Everything : Trackable,
                    IPlayerUpdateListener,
                    IGeneralUpdateListener,
                    IEmbattleUpdateListener,
                    IPackageUpdateListener<messages::VTQ_BagResponse>,
                    IDiffAttributeListener {
  using IEmbattleUpdateListener::UpdateItem;
  using IEmbattleUpdateListener::UpdateItemList;
  using IPackageUpdateListener<messages::VTQ_BagResponse>::UpdateItem;
  using IPlayerUpdateListener::UpdateItem;
  using IPlayerUpdateListener::UpdateItemList;
  // One counter serves every callback that is overridden here. A 0 at the end therefore rules them
  // all out at once, though another value would not tell which store had called.
  int heard = 0;
  void UpdatePlayerAttribute(const std::any&, PlayerAttribute, AttributeValueType) override {
    ++heard;
  }
  void UpdateItem(const Ptr<VTGeneralItem>&, int32_t, core::EUpdateType) override { ++heard; }
  void UpdateItemList(const Map<int32_t, Ptr<VTGeneralItem>>&) override { ++heard; }
  void UpdateGeneralAttribute(const std::any&, const std::any&, int32_t, int32_t,
                              AttributeValueType) override {
    ++heard;
  }
  void UpdateEmbattle(const Ptr<NewPlayerEmbattleSequenceResponse>&, EmbattleType) override {
    ++heard;
  }
  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
    ++heard;
  }
  void UpdatePackageNum(int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
    ++heard;
  }
  void UpdateDiffAttribute(const Ptr<DiffAttribute>&) override { ++heard; }
};

class ResetTest : public testing::StateTest {};

// Fills the stores through the same pushes the server uses, registers the listener, resets, and
// looks for leftovers twice: first in what the stores hold, then by sending the same messages
// again.
TEST_F(ResetTest, NothingOfTheFormerPlayerIsLeft) {
  Everything listener;
  auto attribute =
      MakePtr<UpdatePlayerAttributeResponse>(static_cast<int16_t>(PlayerAttribute::gold));
  attribute->SetAttribute_value(5);
  Receive(ResponseId::UpdatePlayerAttribute, *attribute);
  PlayerMgr::Instance()->Register(&listener, PlayerAttribute::gold, false);

  auto bagItem = MakePtr<messages::VTQ_BagResponse>();
  bagItem->SetInstanceID(1);
  bagItem->SetItemId(800);
  bagItem->SetNums(3);
  messages::VTQ_PlayerBagResponse bag;
  bag.SetPlayerBag({bagItem});
  Receive(ResponseId::PlayerBag, bag);
  PlayerBagMgr::Instance()->Register(&listener, false);
  // The bag keeps two kinds of listeners, those for the whole bag and those for one item id. The
  // reset treats them differently: this one for item 800 goes, the one above stays.
  PlayerBagMgr::Instance()->Register(&listener, 800, false);

  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(4);
  general->SetName("Zhao Yun");
  general->SetState(1);
  auto fragment = MakePtr<messages::VTQ_ResourceResponse>();
  fragment->SetResource_id(800);
  fragment->SetNum(10);
  general->SetItemResource(fragment);
  messages::VTQ_GeneralListResponse generals;
  generals.SetGeneralList({general});
  Receive(ResponseId::GeneralList, generals);
  GeneralMgr::Instance()->Register(&listener, false);

  messages::NewPlayerEmbattleResponse formations;
  formations.SetType(0);
  auto formation = MakePtr<NewPlayerEmbattleSequenceResponse>();
  formation->SetEmbattle_type(1);
  // The value 4 is the id of the general pushed above, so the formation refers to a general that
  // is already held.
  formation->SetGeneral_site(Map<int32_t, int32_t>{{1, 4}});
  formations.SetEmbattle(formation);
  Receive(ResponseId::NewPlayerEmbattle, formations);
  EmbattleMgr::Instance()->Register(&listener, EmbattleType::PVE, false);

  auto quest = MakePtr<messages::QuestResponse>();
  // No type is set, so it stays 0 and the quest counts as a main quest, the kind a single push
  // keeps. State 2 makes it claimable, so this push also sets the mark checked below.
  quest->SetQuestID(3);
  quest->SetQuestName("q");
  quest->SetQuestState(2);
  Receive(ResponseId::Quest, *quest);
  auto timer = MakePtr<messages::CDTimeResponse>();
  timer->SetId(2);
  timer->SetCdTime(30);
  timer->SetName("");
  timer->SetDesc("");
  Receive(ResponseId::CDTime, *timer);
  messages::OprationNotifyListResponse menu;
  menu.SetRespType(0);
  auto entry = MakePtr<messages::OprationNotifyResponse>();
  entry->SetId(9);
  menu.SetOprationNotifyList({entry});
  Receive(ResponseId::OprationNotifyList, menu);
  DiffAttributeMgr::Instance()->Register(&listener);

  // These checks show that the pushes arrived. Without them the zeros expected after the reset
  // would prove nothing, since a store that was never filled is empty too.
  ASSERT_EQ(PlayerMgr::Instance()->Size(), 1);
  ASSERT_EQ(GeneralMgr::Instance()->Size(), 1);
  ASSERT_EQ(PlayerBagMgr::Instance()->Size(), 1);
  ASSERT_EQ(TaskManager::Instance()->Size(), 1);
  ASSERT_TRUE(NewTagMgr::Instance()->TagDict().ContainsKey(TaskManager::kClaimableTag));

  // After this line every store is fetched again through Instance(); no pointer taken before the
  // reset is used.
  core::VTSingletonHelper::SingletonReset();
  // The id tables come from files here, not from the table service the reset reads again.
  net::ResponseProtocolManager::Instance()->LoadBytes(
      net::testing::ReadTableFile("ResponseItemList.bytes"));

  EXPECT_EQ(PlayerMgr::Instance()->Size(), 0);
  EXPECT_EQ(PlayerMgr::Instance()->ListenerCount(), 0);
  EXPECT_EQ(GeneralMgr::Instance()->Size(), 0);
  EXPECT_EQ(GeneralMgr::Instance()->ListenerCount(), 0);
  EXPECT_EQ(EmbattleMgr::Instance()->Size(), 0);
  EXPECT_EQ(EmbattleMgr::Instance()->ListenerCount(), 0);
  EXPECT_EQ(PlayerBagMgr::Instance()->Size(), 0);
  // The listener for item 800 is gone without having been unregistered by hand.
  EXPECT_EQ(PlayerBagMgr::Instance()->DesignatedCount(800), 0);
  // Three pieces of item 800 were in the bag. The count by item id has to go along with the
  // entries, or the next player would seem to own them.
  EXPECT_EQ(PlayerBagMgr::Instance()->GetItemNumByK2(800), 0);
  EXPECT_EQ(PlayerWeaponBagMgr::Instance()->Size(), 0);
  EXPECT_EQ(TaskManager::Instance()->Size(), 0);
  // The quest in state 2 had been counted; that count must go back to 0 together with the quests
  // it came from.
  EXPECT_EQ(TaskManager::Instance()->OldNum(), 0);
  EXPECT_EQ(CDTimeManager::Instance()->Size(), 0);
  // Quests and marks are separate stores, so the mark set by the quest has to be cleared here as
  // well.
  EXPECT_TRUE(NewTagMgr::Instance()->TagDict().Empty());
  EXPECT_TRUE(FunctionManager::Instance()->Operations().Empty());
  EXPECT_EQ(DiffAttributeMgr::Instance()->ListenerCount(), 0);

  // The next player's pushes reach none of the former listeners. The bag keeps its own
  // listeners across the reset, as its screens expect; this one leaves it first.
  PlayerBagMgr::Instance()->Unregister(&listener);
  // Set to 0 only after the listener has left the bag, so that calls from before this point do not
  // count.
  listener.heard = 0;
  // These are the very messages that filled the stores before. Each goes to a store the listener
  // had registered with, so a registration that survived the reset would be heard.
  Receive(ResponseId::UpdatePlayerAttribute, *attribute);
  Receive(ResponseId::PlayerBag, bag);
  Receive(ResponseId::GeneralList, generals);
  Receive(ResponseId::NewPlayerEmbattle, formations);
  EXPECT_EQ(listener.heard, 0);
}

}  // namespace
}  // namespace vt::state
