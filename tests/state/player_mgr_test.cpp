// The player attribute store fed by the enter-game answer and the attribute pushes.
#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "net/login_cases.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/session/enter_game.h"
#include "state/diff_attribute_mgr.h"
#include "state/player_mgr.h"
#include "support/log_expectations.h"
#include "support/state_test.h"

namespace vt::state {
namespace {

using messages::ResponseId;
using testing::Journal;

// Writes every attribute it hears to the journal.
struct AttributeLog : Trackable, IPlayerUpdateListener {
  Journal* journal = nullptr;
  // Grows in step with kinds, so the same index in both describes one call.
  std::vector<std::any> values;
  std::vector<AttributeValueType> kinds;
  void UpdatePlayerAttribute(const std::any& val, PlayerAttribute type,
                             AttributeValueType kind) override {
    journal->Add("listener " + std::to_string(static_cast<int>(type)));
    values.push_back(val);
    kinds.push_back(kind);
  }
};

// The session of the login flow, as the start-up hands the entry to the player store.
struct EnterGameSession : net::ISessionEnvironment {
  void OnEnterGame(const Ptr<messages::VTQ_EnterGameResponse>& m) override {
    PlayerMgr::Instance()->OnEnterGame(m);
  }
};

// Sets only the 32-bit value, which makes listeners hear the kind I32.
Ptr<UpdatePlayerAttributeResponse> Int(PlayerAttribute id, int32_t value) {
  auto record = MakePtr<UpdatePlayerAttributeResponse>(static_cast<int16_t>(id));
  record->SetAttribute_value(value);
  return record;
}

// Sets only the 64-bit value; a 32-bit read of such a record gives 0.
Ptr<UpdatePlayerAttributeResponse> Long(PlayerAttribute id, int64_t value) {
  auto record = MakePtr<UpdatePlayerAttributeResponse>(static_cast<int16_t>(id));
  record->SetAttribute_value_long(value);
  return record;
}

class PlayerMgrTest : public testing::StateTest {
 protected:
  PlayerMgrTest() { log.journal = &journal; }

  // Builds a new answer on each call, so a test may replace the player's attribute list without
  // touching another answer.
  messages::VTQ_EnterGameResponse EnterGame() {
    auto player = MakePtr<messages::VTQ_PlayerResponse>();
    player->SetUser_id(900);
    player->SetAccount_id(77);
    player->SetUserName("Liu Bei");
    player->SetSignal("oath");
    player->SetServerName("Luoyang");
    player->SetVipLvl(2);
    player->SetToken(5);
    player->SetMaxTokenNum(9);
    player->SetPlayerLevel(12);
    player->SetClan(3);
    player->SetExp(40);
    player->SetExpNextLevel(100);
    player->SetIcon(61);
    // The list repeats the level: the player record's own value stays.
    player->SetAttributeList(
        {Int(PlayerAttribute::playerLevel, 99), Int(PlayerAttribute::gold, 250)});
    messages::VTQ_EnterGameResponse response;
    response.SetPlayer(player);
    response.SetOpration_id(4);
    return response;
  }

  Ptr<PlayerMgr> store = PlayerMgr::Instance();
  AttributeLog log;
};

// Runs the whole entry path: the login case passes the answer to the session, the session hands it
// to the store, and the store fills the user info, reports the role and sends the first requests.
TEST_F(PlayerMgrTest, EnterGameSeedsTheStoreAndReportsTheRole) {
  // The player record carries only clan number 3. The name is looked up in this dictionary during
  // seeding, so it must be there before the answer arrives.
  SetStringDict(PlayerMgr::kClanNames, {{3, protocol::String("Shu")}});
  // The case and the session must both be in place before Receive; without the case the answer has
  // no effect on the store.
  net::LoginCases::Install();
  net::SessionEnvironment::Set(MakePtr<EnterGameSession>());
  // Set before the answer because the role report reads it as its serverId.
  app::VTUserInfo::GameServerId = 8;
  Receive(ResponseId::EnterGame, EnterGame());

  // 12 comes from the player record, against 99 in the list. Gold is only in the list, so its 250
  // is taken from there.
  EXPECT_EQ(store->GetAttributeI32(PlayerAttribute::playerLevel), 12);
  EXPECT_EQ(store->GetGold(), 250);
  EXPECT_EQ(store->GetAttributeI32(PlayerAttribute::vipLvl), 2);
  EXPECT_EQ(store->GetAttributeString(PlayerAttribute::userName).Str(), "Liu Bei");
  EXPECT_EQ(store->GetAttributeString(PlayerAttribute::clan_name).Str(), "Shu");
  EXPECT_EQ(app::VTUserInfo::AccountId, 77);
  EXPECT_EQ(app::VTUserInfo::GameUserId, 900);
  EXPECT_EQ(app::VTUserInfo::GameRoleIcon, 61);
  EXPECT_EQ(app::VTUserInfo::MaxPlayerLevel(), 12);
  // The level added during seeding reports with type 3; the entry report comes last.
  EXPECT_TRUE(journal.Has("sdk report 3"));
  EXPECT_EQ(journal.lines[static_cast<std::size_t>(journal.IndexOf("sdk report 1"))],
            "sdk report 1");
  EXPECT_EQ(sdk->Get("userId"), "900");
  EXPECT_EQ(sdk->Get("roleName"), "Liu Bei");
  EXPECT_EQ(sdk->Get("playerLevel"), "12");
  EXPECT_EQ(sdk->Get("serverId"), "8");
  EXPECT_EQ(sdk->Get("gold"), "250");
  EXPECT_EQ(sdk->Get("password"), "");
  EXPECT_FALSE(sdk->Get("roleCTime").empty());
  // Then the client asks for the bag, the generals and the formations.
  using messages::RequestId;
  // Compares the complete list of sent ids, so an extra request or a changed order fails too.
  EXPECT_EQ(requests->Ids(),
            (std::vector<int16_t>{static_cast<int16_t>(RequestId::PlayerBag),
                                  static_cast<int16_t>(RequestId::NewGeneral),
                                  static_cast<int16_t>(RequestId::NewPlayerEmbattle)}));
}

// Money of 5,000,000,000 does not fit in 32 bits, and its 32-bit form is the remainder
// 5,000,000,000 - 4,294,967,296 = 705,032,704. Whatever form or order the entries take, the store
// must give the full value.
TEST_F(PlayerMgrTest, TheEntrysMoneyIsItsSixtyFourBitValueInEveryFormTheListMayTake) {
  // A companion carries the 64-bit value under the negated attribute id.
  auto companion = [](PlayerAttribute id, int64_t value) {
    auto record = Long(id, value);
    // Negating an int16_t gives an int, hence the outer cast back to the id's type.
    record->SetAttribute_id(static_cast<int16_t>(-static_cast<int16_t>(id)));
    return record;
  };
  struct Case {
    const char* form;
    std::vector<Ptr<UpdatePlayerAttributeResponse>> entries;
  };
  const Case cases[] = {
      {"the 64-bit field", {Long(PlayerAttribute::money, 5'000'000'000)}},
      {"a 32-bit form and its companion",
       {Int(PlayerAttribute::money, 705'032'704),
        companion(PlayerAttribute::money, 5'000'000'000)}},
      {"the companion first",
       {companion(PlayerAttribute::money, 5'000'000'000),
        Int(PlayerAttribute::money, 705'032'704)}},
      {"a companion alone", {companion(PlayerAttribute::money, 5'000'000'000)}},
  };
  for (const Case& c : cases) {
    // Names the form in a failure message, since all cases share the same checks.
    SCOPED_TRACE(c.form);
    messages::VTQ_EnterGameResponse entry = EnterGame();
    entry.Player()->SetAttributeList(List<Ptr<UpdatePlayerAttributeResponse>>(c.entries));
    store->Init(entry.Player());
    EXPECT_EQ(store->GetAttributeI64(PlayerAttribute::money), 5'000'000'000);
    // The companion has to be folded into the positive id; a record stored under the negated one
    // would be a second, stray attribute.
    EXPECT_FALSE(store->Get(-static_cast<int32_t>(PlayerAttribute::money)))
        << "a companion is no attribute of its own";
  }
}

TEST_F(PlayerMgrTest, LevelPushReachesListenersThenTheGuideStoryAndReports) {
  Receive(ResponseId::EnterGame, EnterGame());  // no case installed: nothing happens
  // Seeds the store directly, so this test depends on neither the login case nor the session.
  store->Init(EnterGame().Player());
  store->Register(&log, PlayerAttribute::playerLevel, false);
  // Seeding writes to the journal as well, so its lines are removed before the push.
  journal.lines.clear();
  Receive(ResponseId::UpdatePlayerAttribute, *Int(PlayerAttribute::playerLevel, 13));
  // The listener comes first, then guide, story and reports, and the comparison is exact,
  // including the second "track level 13". The tracked name is the user id 900 joined to the name
  // without a separator, both from the seeded player.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"listener 3", "guide 1 13 0", "story level 13",
                                      "sdk report 3", "track level 13", "track name 900Liu Bei",
                                      "track server -1", "track level 13"}));
  EXPECT_EQ(app::VTUserInfo::MaxPlayerLevel(), 13);
  EXPECT_EQ(std::any_cast<int32_t>(log.values.back()), 13);
}

// The push carries only a clan number, while the log listens to clan_name alone. It hears id 507
// because the store derives the name from the dictionary and updates that attribute too.
TEST_F(PlayerMgrTest, ClanPushStoresItsNameAndTellsTheNameListeners) {
  SetStringDict(PlayerMgr::kClanNames, {{4, protocol::String("Wu")}});
  store->Register(&log, PlayerAttribute::clan_name, false);
  Receive(ResponseId::UpdatePlayerAttribute, *Int(PlayerAttribute::clan, 4));
  EXPECT_EQ(store->GetAttributeString(PlayerAttribute::clan_name).Str(), "Wu");
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"listener 507"}));
  // A clan without a name leaves a record without text: null, which callers read as "".
  Receive(ResponseId::UpdatePlayerAttribute, *Int(PlayerAttribute::clan, 5));
  // Null here means that a record exists without text. For an attribute with no record the store
  // returns an empty string that is not null.
  EXPECT_TRUE(store->GetAttributeString(PlayerAttribute::clan_name).IsNull());
}

TEST_F(PlayerMgrTest, AnUnknownAttributeIsStoredButReachesNoOtherAttributesListeners) {
  store->Register(&log, PlayerAttribute::account_id, false);
  // Must exist before the push, which is when the error is logged.
  vt::testing::ExpectLoggedError expected("GetPlayerAttributeType not found property of 9000");
  Receive(ResponseId::UpdatePlayerAttribute, *Int(static_cast<PlayerAttribute>(9000), 1));
  // The failed type lookup does not discard the record: it is kept under its raw id 9000.
  EXPECT_TRUE(store->Get(9000));
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(PlayerMgrTest, ListPushAppliesInOrderAndValueKindsReachListeners) {
  store->Register(&log, PlayerAttribute::money, false);
  messages::UpdatePLayerAttributeListResponse list;
  // Two entries for the same attribute show that the list is not reduced to its last entry: the
  // log hears both, first 5 as I32, then 1 << 40 as I64.
  list.SetAttrList({Int(PlayerAttribute::money, 5), Long(PlayerAttribute::money, 1LL << 40)});
  Receive(ResponseId::UpdatePLayerAttributeList, list);
  ASSERT_EQ(log.kinds.size(), 2u);
  EXPECT_EQ(log.kinds[0], AttributeValueType::I32);
  EXPECT_EQ(log.kinds[1], AttributeValueType::I64);
  EXPECT_EQ(std::any_cast<int64_t>(log.values[1]), 1LL << 40);
  // A record carrying only a 64-bit value.
  EXPECT_EQ(store->GetAttributeI32(PlayerAttribute::money), 0);
  EXPECT_EQ(store->GetAttributeI64(PlayerAttribute::money), 1LL << 40);
}

// Reading an attribute that was never stored gives a neutral value: 0 for numbers, an empty string
// that is not null, and a null list.
TEST_F(PlayerMgrTest, QueriesOfAnEmptyStore) {
  EXPECT_EQ(store->GetAttributeI32(PlayerAttribute::gold), 0);
  EXPECT_EQ(store->GetAttributeI64(PlayerAttribute::gold), 0);
  EXPECT_EQ(store->GetGold(), 0);
  EXPECT_EQ(store->GetAttributeString(PlayerAttribute::userName).Str(), "");
  EXPECT_FALSE(store->GetAttributeString(PlayerAttribute::userName).IsNull());
  EXPECT_FALSE(store->GetAttributeI32List(PlayerAttribute::buy_list));
}

TEST_F(PlayerMgrTest, RegisteringTwiceDeliversOnceAndAskingNowNeedsARecord) {
  // True asks for the current value at once, but there is no gold record yet, so nothing is
  // delivered.
  store->Register(&log, PlayerAttribute::gold, true);
  store->Register(&log, PlayerAttribute::gold, true);
  EXPECT_TRUE(journal.lines.empty());
  store->Update(Int(PlayerAttribute::gold, 7));
  // One line, not two: registering the same listener again did not add a second entry.
  EXPECT_EQ(journal.lines.size(), 1u);
  store->Register(&log, PlayerAttribute::gold, true);
  // Now a record exists, so registering again delivers its value immediately.
  EXPECT_EQ(journal.lines.size(), 2u);
  // A record with no value replaces the old one and is heard by nobody.
  store->Update(
      MakePtr<UpdatePlayerAttributeResponse>(static_cast<int16_t>(PlayerAttribute::gold)));
  EXPECT_EQ(journal.lines.size(), 2u);
}

// Ordinary pushes of the fighting capacity change the store silently; the text appears only when
// Update is called with a key as its first argument.
TEST_F(PlayerMgrTest, FightingCapacityChangeTextsOnlyThroughTheKeyedUpdate) {
  struct Texts : Trackable, IDiffAttributeListener {
    std::vector<Ptr<DiffAttribute>> changes;
    void UpdateDiffAttribute(const Ptr<DiffAttribute>& change) override {
      changes.push_back(change);
    }
  } texts;
  DiffAttributeMgr::Instance()->Register(&texts);
  Receive(ResponseId::UpdatePlayerAttribute, *Long(PlayerAttribute::fighting_capacity, 100));
  Receive(ResponseId::UpdatePlayerAttribute, *Long(PlayerAttribute::fighting_capacity, 120));
  EXPECT_TRUE(texts.changes.empty());
  store->Update(30, Long(PlayerAttribute::fighting_capacity, 150));
  ASSERT_EQ(texts.changes.size(), 1u);
  EXPECT_EQ(texts.changes[0]->attributeId, 54);
  // The difference is taken from the stored value: 150 less the 120 left by the second push.
  EXPECT_EQ(texts.changes[0]->diffVal, 30);
  EXPECT_EQ(texts.changes[0]->parent, DiffAttribute::ParentType::Player);
}

TEST_F(PlayerMgrTest, DungeonProgressQueries) {
  // The keys 2 and 4 mark the multi dungeons; numbers outside the dictionary count as single ones.
  SetI32Dict(PlayerMgr::kMultiDungeons, {{2, 1}, {4, 1}});
  // With no dungeon_id stored there is no current dungeon, which is reported as -1.
  EXPECT_EQ(store->GetCurrentMultiDungeonId(), -1);
  store->Update(Int(PlayerAttribute::dungeon_id, 5));
  struct Row {
    int32_t got, want;
  };
  // With progress at 5, the current multi dungeon is the nearest one not above it, 4. Stepping
  // skips the other kind: the single dungeon before 5 is 3, because 4 is multi. Where none is
  // left, as before 1 or after multi dungeon 4, the result is -1.
  const Row rows[] = {
      {store->GetCurrentMultiDungeonId(), 4}, {store->GetCurrentSingleDungeonId(), 5},
      {store->GetPrevMultiDungeonId(4), 2},   {store->GetPrevSingleDungeonId(5), 3},
      {store->GetPrevSingleDungeonId(4), 3},  {store->GetPrevSingleDungeonId(1), -1},
      {store->GetNextMultiDungeonId(2), 4},   {store->GetNextSingleDungeonId(3), 5},
      {store->GetNextMultiDungeonId(4), -1}};
  for (const Row& row : rows) EXPECT_EQ(row.got, row.want);
}

TEST_F(PlayerMgrTest, RoleTemplateTakesThePlayersImages) {
  data::VTFRoleGenerateTemplete base;
  auto model = [](int32_t pos) {
    auto item = MakePtr<data::VTFModelItem>(5);
    item->SetChildPosId(pos);
    return item;
  };
  // The position decides which image an item receives: the mount image 70 goes to position 1 and
  // the player image 71 to position 2.
  base.SetItems({model(1), model(2), model(3)});
  tables->Put(PlayerMgr::kRoleTemplateTable, base);
  store->Update(Int(PlayerAttribute::player_mounts_image, 70));
  store->Update(Int(PlayerAttribute::player_image, 71));
  store->Update(Int(PlayerAttribute::player_signals, 72));
  auto made = store->GetGenerateData();
  ASSERT_EQ(made->Items().Count(), 3);
  EXPECT_EQ(made->Items()[0]->Id(), 70);
  EXPECT_EQ(made->Items()[1]->Id(), 71);
  EXPECT_EQ(made->Items()[2]->ChildPosId(), 3);
  // The same object is returned on a second call, so callers share one template and a change made
  // by one is seen by the others.
  EXPECT_TRUE(made == store->GetGenerateData());
  // A newly created template does not carry over the 70 placed in the shared one.
  EXPECT_EQ(store->CreateNewGenerateData()->Items()[0]->Id(), 0);
}

}  // namespace
}  // namespace vt::state
