/*
 * Follows a general's star weapons through the detail screen: wearing them, raising the star once
 * all are worn, and refilling the slots for the next star. A test fills the bag, opens the hub on
 * one page by its key, acts on the page's slots or buttons and then reads requests, button states
 * and texts. Server answers come from the test itself, as pushed responses, store updates or
 * dispatched events. Stepped frames carry the animations that lie between a tap and its request,
 * or between an answer and its result. Values of General_Frozen gather in `frozen`, and the result
 * view, when it opens, in `result`.
 */
#include <gtest/gtest.h>

#include "actors/actors_install.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "features/generals/combine/general_combine_panel.h"
#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/weapons/general_equip_component.h"
#include "features/generals/weapons/general_equip_item.h"
#include "features/generals/weapons/general_weapon_upgrade_view.h"
#include "features/generals/weapons/vtq_general_equipment_page.h"
#include "features/generals/weapons/vtq_general_inventory_item.h"
#include "features/generals/weapons/weapon_star_watch.h"
#include "protocol/general/star_record.h"
#include "protocol/item/bag.h"
#include "protocol/item/general_weapon.h"
#include "protocol/item/weapon.h"
#include "protocol/message_ids.h"
#include "resources/tips/general_up_star_tip.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::generals {
namespace {

using messages::GeneralStarResponse;
using messages::PlayerWeaponRequest;
using messages::VTQ_GeneralResponse;
using messages::WeaponDetailResponse;
using Ext = ui::VTRefDataExtension;
using T = ui::VTUITriggerState;
using Weapon = Ptr<WeaponDetailResponse>;

constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kGuanYu = 190002;
constexpr int32_t kGem = 1004;
constexpr int32_t kShard = 1008;

// `level` is the level the general needs for the weapon; `item` and `need` are the material and
// its amount. With the general's level and the bag they decide whether a slot can be worn, so
// tests steer a slot through these numbers.
Weapon MakeWeapon(int32_t id, int32_t level, int32_t item, int32_t need, bool worn) {
  auto weapon = MakePtr<WeaponDetailResponse>();
  weapon->SetWeaponId(id);
  weapon->SetName("Weapon " + std::to_string(id));
  weapon->SetStarLvl(1);
  weapon->SetTrait(3);
  weapon->SetType(1);
  weapon->SetIconID(104550);
  weapon->SetIconID2(104550);
  weapon->SetDescription("A weapon of the general's star.");
  weapon->SetRequiredLevel(level);
  weapon->SetItemId(item);
  weapon->SetItemNum(need);
  weapon->SetAttributeMap(Map<int8_t, int32_t>{{9, 100}});
  weapon->SetState(worn ? GeneralEquipItem::kWornState : 0);
  return weapon;
}

// The next attributes lie above the current ones (520 against 400), so the result has a rise to
// show.
Ptr<GeneralStarResponse> Star(int32_t general, int32_t level, std::vector<Weapon> weapons) {
  auto star = MakePtr<GeneralStarResponse>();
  star->SetGeneral_id(general);
  star->SetStarLvl(level);
  star->SetRequiredWeapon(List<Weapon>(std::move(weapons)));
  star->SetAttributeMap(Map<int8_t, int32_t>{{9, 400}});
  star->SetNextAttributeMap(Map<int8_t, int32_t>{{9, 520}});
  return star;
}

Ptr<messages::WeaponBagResponse> Worn(int32_t general, const Weapon& weapon) {
  auto worn = MakePtr<messages::WeaponBagResponse>();
  // Derived from the weapon id: 5104 gives 9000 + 104 = 9104. Two weapon ids a multiple of 1000
  // apart would share an instance id.
  worn->SetInstance_id(9000 + weapon->WeaponId() % 1000);
  worn->SetUser_id(1);
  worn->SetWeapon_id(weapon->WeaponId());
  worn->SetGeneralID(general);
  worn->SetDetail(weapon);
  return worn;
}

// The star record lists all the weapons given, while the body list holds just those in the worn
// state. Both point to the same weapon objects, so a change to one is seen through the other. Any
// id but kZhaoYun gets the name Guan Yu.
Ptr<VTQ_GeneralResponse> General(int32_t id, int16_t level, const std::vector<Weapon>& weapons) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName(id == kZhaoYun ? "Zhao Yun" : "Guan Yu");
  general->SetLevel(level);
  general->SetCategory_id(1);
  general->SetPotential(12);
  general->SetGeneralStarWeapon(Star(id, 1, weapons));
  auto body = List<Ptr<messages::WeaponBagResponse>>::Make();
  for (const Weapon& weapon : weapons) {
    if (weapon->State() != GeneralEquipItem::kWornState) continue;
    body.Add(Worn(id, weapon));
  }
  general->SetWeaponOnBody(body);
  return general;
}

class WeaponStarChainTest : public vt::testing::FeatureTest {
 protected:
  WeaponStarChainTest() {
    Install(Scene().Registry());
    // A worn weapon's glow is an interface particle.
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    vt::testing::PackedComponents::Install(packed);
    SetText(GeneralEquipItem::kLevelTooLowText, "Needs level {0}");
    SetText(GeneralEquipItem::kMaterialShortText, "Material short");
    SetText(VTQGeneralEquipmentPage::kWearAllText, "Wear all");
    SetText(VTQGeneralEquipmentPage::kStarLevelUpText, "Raise the weapons' star");
    Openable(GeneralWeaponUpgradeView::kSceneId, [this] {
      result = RefCast<GeneralWeaponUpgradeView>(
          OpenTemplate(GeneralWeaponUpgradeView::kSceneId,
                       vt::testing::PackedTemplate(GeneralWeaponUpgradeView::kSceneId)));
    });
    app::GameEventManager::Instance()->Register(
        app::GameEventConst::General_Frozen,
        Bind(&frozen, [this](const Ptr<app::InputEventParam>& p) {
          frozen.values.push_back(p->GetParam<int>(0));
          return Ptr<app::OutEventParam>();
        }));
  }
  ~WeaponStarChainTest() override {
    // Undoes what the constructor installed, and clears the static kept general, so that nothing
    // reaches the next test.
    vt::testing::PackedComponents::Uninstall();
    UninstallScreenServices();
    GeneralWeaponUpgradeView::OldGeneral = nullptr;
  }

  // Replaces the whole bag, so call it before OpenHub; use Gain once a page listens. Entries get
  // instance ids from 800 upwards in the order given, and Gain needs these ids: for {kGem, kShard}
  // the shards are entry 801.
  void Bag(std::initializer_list<std::pair<int32_t, int32_t>> counts) {
    auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
    auto list = List<Ptr<messages::VTQ_BagResponse>>::Make();
    int32_t instance = 800;
    for (auto [item, count] : counts) {
      auto entry = MakePtr<messages::VTQ_BagResponse>();
      entry->SetInstanceID(instance++);
      entry->SetItemId(item);
      entry->SetNums(count);
      list.Add(entry);
    }
    bag->SetPlayerBag(list);
    state::PlayerBagMgr::Instance()->Update(bag);
  }
  // A change of one item's count, as the server pushes it (the whole bag would drop listeners).
  void Gain(int32_t instance, int32_t item, int32_t count) {
    auto update = MakePtr<messages::VTQ_PlayerBagUpdateResponse>();
    auto entry = MakePtr<messages::VTQ_BagResponse>();
    entry->SetInstanceID(instance);
    entry->SetItemId(item);
    entry->SetNums(count);
    update->SetPlayerBag(List<Ptr<messages::VTQ_BagResponse>>{entry});
    state::PlayerBagMgr::Instance()->Update(update);
  }
  // Fills the general store, opens the detail screen and turns to the page that `key` names.
  void OpenHub(std::initializer_list<Ptr<VTQ_GeneralResponse>> generals, int key) {
    state::GeneralMgr::Instance()->Init(List<Ptr<VTQ_GeneralResponse>>(generals));
    hub = RefCast<GeneralInformationView>(
        OpenTemplate(GeneralInformationView::kSceneId,
                     vt::testing::PackedTemplate(GeneralInformationView::kSceneId)));
    ASSERT_TRUE(hub);
    auto owned = state::GeneralMgr::Instance()->GetGenerals();
    // The hub starts on the first general of the store's list, so the store's order decides and
    // not the argument's. The test with two generals therefore asks the page whom it shows.
    hub->Init(owned, owned[0], false);
    hub->OnFunction(key);
    StepFrames(3);
  }
  // Gives an empty Ref when the combined page is not there, which the tests assert before they
  // touch the row.
  Ref<GeneralEquipComponent> Row() {
    Ref<GeneralCombinePanel> page =
        hub->RefData()->GetEngineElement<GeneralCombinePanel>(GeneralInformationView::CombinePage);
    return page ? page->generalEquipComponent : nullptr;
  }
  Ref<VTQGeneralEquipmentPage> EquipmentPage() {
    // The same number serves as the page's element id here and as the key that OpenHub takes to
    // show it.
    return hub->RefData()->GetEngineElement<VTQGeneralEquipmentPage>(113);
  }
  // The id must belong to a trigger in the table: the element is used without a check.
  static T StateOf(core::IVTRefData& table, int id) {
    return table.GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  }
  // A part without a text reads as an empty string.
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = Ext::GetText(table, id);
    return text ? *text : std::string();
  }
  // Reading leaves the requests in place, so a test can look at the same one several times.
  std::vector<Ptr<PlayerWeaponRequest>> Sent() {
    return Requests<PlayerWeaponRequest>(messages::RequestId::PlayerWeapon);
  }
  // The server's star record of the general's next star, as response 245 carries it.
  // The server's star record of the general's next star, as the store and the open detail
  // screen take it from response 245.
  void AnswerStar(int32_t general, std::vector<Weapon> next) {
    // Generals are built with star 1, so 2 is the next. The store takes the record before the hub
    // hears of it, so a page that looks into the store while refilling finds the new star.
    Ptr<GeneralStarResponse> star = Star(general, 2, std::move(next));
    state::GeneralMgr::Instance()->Update(star);
    hub->UpdateGeneralStar(star);
    StepFrames(3);
  }

  // Collects the General_Frozen values in order; being Trackable, it is what the handler is bound
  // to.
  struct Events : Trackable {
    std::vector<int> values;
  } frozen;
  // Made before the constructor body runs, which installs it at once.
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<GeneralInformationView> hub;
  Ref<GeneralWeaponUpgradeView> result;
};

TEST_F(WeaponStarChainTest, EachSlotShowsWhatStandsInItsWayAndTheBagCanClearIt) {
  Bag({{kGem, 3}, {kShard, 4}});
  // The general has level 21 and the bag 3 gems and 4 shards. Weapon 5101 is already worn, 5102
  // needs level 60, 5103 needs 10 shards where 4 are held, and 5104 (level 10, 2 gems) can be
  // worn.
  OpenHub(
      {General(kGuanYu, 21,
               {MakeWeapon(5101, 10, kGem, 2, true), MakeWeapon(5102, 60, kGem, 2, false),
                MakeWeapon(5103, 10, kShard, 10, false), MakeWeapon(5104, 10, kGem, 2, false)})},
      GeneralInformationView::CombineKey);
  Ref<GeneralEquipComponent> row = Row();
  ASSERT_TRUE(row);
  // Checked with ASSERT, since the loop and the taps below index four slots.
  ASSERT_EQ(row->generalEquipItems.size(), 4u);
  struct Case {
    bool canWear;
    const char* status;
  };
  const Case cases[] = {
      {false, ""}, {false, "Needs level 60"}, {false, "Material short"}, {true, ""}};
  for (size_t i = 0; i < 4; ++i) {
    GeneralEquipItem& slot = *row->generalEquipItems[i];
    EXPECT_EQ(slot.CanWearState(), cases[i].canWear) << "slot " << i;
    // An empty status skips the comparison: slots 0 and 3 have no obstacle to name.
    if (*cases[i].status)
      EXPECT_EQ(Text(*slot.RefData(), GeneralEquipItem::StatusText), cases[i].status);
    // A weapon not worn is tinted, where the grey material drew it under its slot's ground.
    if (slot.Response() && slot.Response()->State() != GeneralEquipItem::kWornState) {
      Ref<ui::UISprite> icon =
          slot.RefData()->GetEngineElement<ui::UISprite>(GeneralEquipItem::IconSprite);
      ASSERT_TRUE(icon) << "slot " << i;
      EXPECT_EQ(icon->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)) << "slot " << i;
    }
  }
  core::IVTRefData& table = *row->RefData();
  // One wearable slot, here 5104, is enough to enable the button.
  EXPECT_EQ(StateOf(table, GeneralEquipComponent::WearAllButton), T::Normal);
  // The upgrade is offered once every weapon is worn; three are still missing.
  EXPECT_FALSE(
      core::VTRefDataBaseExtension::GetVisible(table, GeneralEquipComponent::UpgradeButton, true));

  // The material arrives: the short slot can be worn, without any weapon answer.
  Gain(801, kShard, 12);
  EXPECT_TRUE(row->generalEquipItems[2]->CanWearState());

  // A tap on the low-level slot opens the level-up dialog; on a wearable one it asks to wear it.
  row->generalEquipItems[1]->OnFunction(GeneralEquipItem::TapKey);
  StepFrames(2);
  EXPECT_EQ(openableScreens->loads.back(), GeneralInformationView::kUpgradeDialog);
  row->generalEquipItems[3]->OnFunction(GeneralEquipItem::TapKey);
  // The count also proves that the tap on the low-level slot sent nothing.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), GeneralEquipComponent::kWearOne);
  EXPECT_EQ(Sent()[0]->Weapon_id(), 5104);
  EXPECT_EQ(Sent()[0]->General_id(), kGuanYu);
}

TEST_F(WeaponStarChainTest, NoWearableSlotGreysWearAllAndAllWornOffersTheUpgrade) {
  // With no gems weapon 5002 cannot be worn, though the general's level 20 is enough for its 10.
  // Weapon 5001 is worn already and needs nothing more.
  Bag({{kGem, 0}});
  OpenHub({General(kZhaoYun, 20,
                   {MakeWeapon(5001, 10, kGem, 2, true), MakeWeapon(5002, 10, kGem, 2, false)})},
          GeneralInformationView::CombineKey);
  Ref<GeneralEquipComponent> row = Row();
  ASSERT_TRUE(row);
  core::IVTRefData& table = *row->RefData();
  using BaseExt = core::VTRefDataBaseExtension;
  EXPECT_EQ(StateOf(table, GeneralEquipComponent::WearAllButton), T::ShowButDisable);
  // A record with nothing but the weapon id is enough: the row finds the slot by it. As 5001 is
  // worn already, this completes the star.
  auto worn = MakePtr<WeaponDetailResponse>();
  worn->SetWeaponId(5002);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::UPDATE_GENERAL_EQUIP_DATA,
                                              app::MakeInput(worn));
  // No frame is stepped in between, so the row has to exchange its buttons within the dispatch
  // itself.
  EXPECT_FALSE(BaseExt::GetVisible(table, GeneralEquipComponent::WearAllButton, true));
  EXPECT_TRUE(BaseExt::GetVisible(table, GeneralEquipComponent::UpgradeButton, true));
}

// The whole road of a star-up from the combined page: the card freezes, the icons fly, one
// request goes with the general kept as he was, the answer opens the result view that tells the
// hub when it closes, and the slots grow back with the next star's weapons.
TEST_F(WeaponStarChainTest, TheCombinedPageRaisesTheStarAndRefillsWithTheNextStar) {
  Bag({{kGem, 9}});
  OpenHub({General(kZhaoYun, 20,
                   {MakeWeapon(5001, 10, kGem, 2, true), MakeWeapon(5002, 10, kGem, 2, true)})},
          GeneralInformationView::CombineKey);
  Ref<GeneralEquipComponent> row = Row();
  ASSERT_TRUE(row);
  row->OnFunction(GeneralEquipComponent::UpgradeKey);
  EXPECT_EQ(frozen.values, std::vector<int>{GeneralInformationView::kFreeze});
  // One flying icon for each of the two worn weapons.
  EXPECT_EQ(row->animationIcons.size(), 2u);
  EXPECT_TRUE(Sent().empty()) << "the request waits for the icons";
  // Long enough for the icons to land, which is what releases the request.
  StepFrames(60);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), GeneralEquipComponent::kStarLevelUp);
  EXPECT_TRUE(row->animationIcons.empty());
  // The general is kept before the answer changes him, so that the result view can set his old
  // state against the new one.
  ASSERT_TRUE(GeneralWeaponUpgradeView::OldGeneral);
  EXPECT_EQ(GeneralWeaponUpgradeView::OldGeneral->General_id(), kZhaoYun);

  // Against the general's level 20, weapon 5011 (level 10) can be worn with the gems in the bag,
  // while 5012 (level 30) cannot.
  AnswerStar(kZhaoYun,
             {MakeWeapon(5011, 10, kGem, 2, false), MakeWeapon(5012, 30, kGem, 2, false)});
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->dispatch);
  // Forgets the freeze from the start, so that the next comparison sees just what closing the
  // result sends.
  frozen.values.clear();
  result->OnBack();
  // The slots are refilled over several frames after the result closes, so the row is read after a
  // full second's worth of them.
  StepFrames(60);
  EXPECT_EQ(frozen.values, std::vector<int>{GeneralInformationView::kResultClosed});
  ASSERT_EQ(row->generalEquipItems.size(), 2u);
  EXPECT_EQ(row->generalEquipItems[0]->Response()->WeaponId(), 5011);
  EXPECT_TRUE(row->generalEquipItems[0]->CanWearState());
  EXPECT_EQ(Text(*row->generalEquipItems[1]->RefData(), GeneralEquipItem::StatusText),
            "Needs level 30");
}

// The combined page shares its three events with the star-up page and the tip: going, it takes
// its own handlers away only.
TEST_F(WeaponStarChainTest, TheCombinedPageGoingLeavesOtherHandlersOfItsEvents) {
  struct Listener : Trackable {};
  Listener listener;
  const int shared[] = {app::GameEventConst::UPDATE_GENERAL_SKILL_DATA,
                        app::GameEventConst::UPDATE_GENERAL_EQUIP_DATA,
                        resources::GeneralUpStarTip::kClosedEvent};
  // Counts the calls per event. The handlers hold this map by reference, so they must be gone
  // before the test returns.
  std::map<int, int> heard;
  auto events = app::GameEventManager::Instance();
  for (int event : shared) {
    events->Register(event, Bind(&listener, [&heard, event](const Ptr<app::InputEventParam>&) {
                       ++heard[event];
                       return Ptr<app::OutEventParam>();
                     }));
  }
  OpenHub({General(kZhaoYun, 20, {MakeWeapon(5001, 10, kGem, 2, true)})},
          GeneralInformationView::CombineKey);
  Ref<GeneralCombinePanel> page =
      hub->RefData()->GetEngineElement<GeneralCombinePanel>(GeneralInformationView::CombinePage);
  ASSERT_TRUE(page);
  // Destroys the page's own object while the hub stays open, so the page's clean-up is seen apart
  // from that of the whole screen.
  page->Object().Scene().Destroy(Ref<engine::SceneObject>(&page->Object()));
  StepFrames(2);
  ASSERT_FALSE(page);
  for (int event : shared) {
    events->Dispatch(event);
    // A 0 here would mean that the departing page removed the listener's handler along with its
    // own.
    EXPECT_EQ(heard[event], 1) << event;
    // Takes the handler away while `heard` and `listener`, both locals, still exist.
    events->UnAllRegister(event);
  }
}

TEST_F(WeaponStarChainTest, AOneSlotRowRefillsAfterTheResult) {
  Bag({{kGem, 9}});
  OpenHub({General(kZhaoYun, 20, {MakeWeapon(5001, 10, kGem, 2, true)})},
          GeneralInformationView::CombineKey);
  Ref<GeneralEquipComponent> row = Row();
  ASSERT_TRUE(row);
  int refills = 0;
  // The assignment puts a counter in the place of the row's refresh handler, so refills are
  // counted and not carried out.
  row->OnRefreshData = Bind(&*row, [&refills] { ++refills; });
  // Dispatched directly, without a star-up or a result view, to see the refill by itself.
  app::GameEventManager::Instance()->Dispatch(GeneralInformationView::kStarResultDoneEvent);
  StepFrames(40);
  // With a single slot, the first to finish is also the last: the row must ask for new data once,
  // neither skipping it nor repeating it.
  EXPECT_EQ(refills, 1);
}

TEST_F(WeaponStarChainTest, AStarLevelUpTheServerNeverAnswersReleasesTheCardAndShowsTheSlots) {
  Bag({{kGem, 9}});
  OpenHub({General(kZhaoYun, 20, {MakeWeapon(5001, 10, kGem, 2, true)})},
          GeneralInformationView::CombineKey);
  Ref<GeneralEquipComponent> row = Row();
  ASSERT_TRUE(row);
  row->OnFunction(GeneralEquipComponent::UpgradeKey);
  StepFrames(60);
  ASSERT_EQ(Sent().size(), 1u);
  // The freeze has been recorded by now; clearing leaves the release as the one value to find.
  frozen.values.clear();
  // Turns the watch's seconds into frames at 60 a second, with 10 more to be past the limit.
  StepFrames(static_cast<int>(WeaponStarWatch::kAnswerSeconds * 60) + 10);
  EXPECT_EQ(frozen.values, std::vector<int>{WeaponStarWatch::kRelease});
  // No next star came to refill the slot, so its own icon has to stand at full alpha again.
  EXPECT_EQ(Ext::GetAlpha(*row->generalEquipItems[0]->RefData(), GeneralEquipItem::IconSprite), 1);
}

TEST_F(WeaponStarChainTest, TheEquipmentPageButtonFollowsItsCells) {
  // One gem against the 2 that weapon 5002 needs: the one cell still open cannot be worn, so the
  // button is greyed.
  Bag({{kGem, 1}});
  OpenHub({General(kZhaoYun, 20,
                   {MakeWeapon(5001, 10, kGem, 2, true), MakeWeapon(5002, 10, kGem, 2, false),
                    MakeWeapon(5003, 10, kGem, 2, true), MakeWeapon(5004, 10, kGem, 2, true)})},
          113);
  Ref<VTQGeneralEquipmentPage> page = EquipmentPage();
  ASSERT_TRUE(page);
  core::IVTRefData& table = *page->RefData();
  EXPECT_EQ(StateOf(table, VTQGeneralEquipmentPage::ActionButton), T::ShowButDisable);
  // The material arrives: the slot can be worn and the button wears all.
  Gain(800, kGem, 5);
  StepFrames(2);
  EXPECT_EQ(StateOf(table, VTQGeneralEquipmentPage::ActionButton), T::Normal);
  page->OnFunction();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), VTQGeneralEquipmentPage::kWearAll);

  // The answer wears it: the cell plays its wear and the page then offers the star-up.
  auto answer = MakePtr<messages::PlayerWeaponResponse>();
  answer->SetRespType(VTQGeneralEquipmentPage::kWearAll);
  // Weapon 5002 comes back as worn, which makes all four worn.
  answer->SetWeapon(Worn(kZhaoYun, MakeWeapon(5002, 10, kGem, 2, true)));
  Push(messages::ResponseId::PlayerWeapon, answer);
  // The button changes after the cell's wear animation, hence the many frames before the checks.
  StepFrames(60);
  EXPECT_TRUE(page->allWear);
  // The same button serves both steps, and its state tells them apart: Normal when it wears all,
  // this one when it raises the star.
  EXPECT_EQ(StateOf(table, VTQGeneralEquipmentPage::ActionButton), T::EnableAndHightLight);
}

// A star of two weapons fills two of the page's four cells; the others stand empty rather than
// showing the template's sample weapon and its "needs level" text.
TEST_F(WeaponStarChainTest, TheEquipmentPageLeavesCellsBeyondTheStarsWeaponsEmpty) {
  Bag({{kGem, 0}});
  // Both weapons lack gems. Level 31 passes the 30 of weapon 5001, so its cell names the material;
  // weapon 5002 needs 40, and its cell names the level, which comes before the material.
  OpenHub({General(kZhaoYun, 31,
                   {MakeWeapon(5001, 30, kGem, 2, false), MakeWeapon(5002, 40, kGem, 2, false)})},
          113);
  Ref<VTQGeneralEquipmentPage> page = EquipmentPage();
  ASSERT_TRUE(page);
  struct Case {
    int cell;
    bool shown;
    const char* status;
  };
  const Case cases[] = {
      {10, true, "Material short"}, {11, true, "Needs level 40"}, {12, false, ""}, {13, false, ""}};
  for (const Case& c : cases) {
    Ref<VTQGeneralInventoryItem> cell =
        page->RefData()->GetEngineElement<VTQGeneralInventoryItem>(c.cell);
    ASSERT_TRUE(cell) << c.cell;
    core::IVTRefData& table = *cell->RefData();
    ASSERT_TRUE(cell->itemCell) << c.cell;
    EXPECT_EQ(cell->itemCell->Object().ActiveInHierarchy(), c.shown) << c.cell;
    EXPECT_EQ(Ext::GetAlpha(table, VTQGeneralInventoryItem::StatusText), c.shown ? 1 : 0) << c.cell;
    // The text of an empty cell is not compared: it is hidden by its alpha, whatever it holds.
    if (c.shown) EXPECT_EQ(Text(table, VTQGeneralInventoryItem::StatusText), c.status);
    // Neither weapon can be worn and two cells are empty, so no cell may carry the mark.
    EXPECT_EQ(Ext::GetAlpha(table, VTQGeneralInventoryItem::CanWearMark), 0) << c.cell;
  }
}

// What the detail screen asked of the result view, in order: the general and the dispatch flag.
std::vector<std::pair<int32_t, bool>> resultsOpened;
// Stands in for opening the result view. It is given as a plain function address and can capture
// nothing, so it writes to the list above.
void RecordResult(const Ptr<GeneralStarResponse>& star, bool dispatch) {
  resultsOpened.emplace_back(star->General_id(), dispatch);
}

TEST_F(WeaponStarChainTest, AStarLevelUpOfAnotherGeneralThanThePagesOpensTheResultAtOnce) {
  Bag({{kGem, 9}});
  OpenHub({General(kZhaoYun, 20, {MakeWeapon(5001, 10, kGem, 2, true)}),
           General(kGuanYu, 21, {MakeWeapon(5101, 10, kGem, 2, true)})},
          113);
  Ref<VTQGeneralEquipmentPage> page = EquipmentPage();
  ASSERT_TRUE(page);
  // The list lives outside the test and could hold entries from an earlier run.
  resultsOpened.clear();
  // The opener is static and is put back after the loop. Use no ASSERT until then: its early
  // return would leave the recorder in place for later tests.
  WeaponResultOpener kept = std::exchange(GeneralInformationView::openWeaponResult, &RecordResult);
  const int32_t shown = page->GeneralId();
  const int32_t other = shown == kZhaoYun ? kGuanYu : kZhaoYun;
  // The detail screen hears the star records while it is open.
  for (int32_t general : {other, shown}) {
    Ptr<GeneralStarResponse> record = Star(general, 2, {MakeWeapon(5201, 10, kGem, 2, false)});
    state::GeneralMgr::Instance()->Update(record);
    hub->UpdateGeneralStar(record);
    if (general == other) {
      // At once, without the cells' animation, and telling nobody when it closes.
      EXPECT_EQ(resultsOpened, (std::vector<std::pair<int32_t, bool>>{{other, false}}));
      // The other general's star-up leaves no id behind in the hub, so nothing of it waits for the
      // page's cells.
      EXPECT_EQ(hub->upgradeGeneralId, 0);
    }
    // Gives the cells of the general shown time to play before his result is expected in the list.
    StepFrames(60);
  }
  GeneralInformationView::openWeaponResult = kept;
  // The page's own general plays the cells first; its result tells the hub.
  EXPECT_EQ(resultsOpened, (std::vector<std::pair<int32_t, bool>>{{other, false}, {shown, true}}));
}

}  // namespace
}  // namespace vt::generals
