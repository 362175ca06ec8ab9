// The equipment tab of the character screen and its operation view, played from the shipped
// templates against the equipment's scenario and a bag of the player's.
#include <gtest/gtest.h>

#include "engine/fonts/font.h"
#include "features/army/character/character_install.h"
#include "features/army/character/character_view.h"
#include "features/gear/equipment/equip_gem_select_view.h"
#include "features/gear/equipment/equip_item.h"
#include "features/gear/equipment/equip_list_view.h"
#include "features/gear/equipment/equip_operation_view.h"
#include "features/gear/equipment/equip_slot_inlay_panel.h"
#include "features/gear/equipment/equip_slot_panels.h"
#include "features/gear/equipment/equipment_install.h"
#include "features/gear/equipment/equipment_tab.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "resources/resources_install.h"
#include "state/equip_bag_manager.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::gear::equipment {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_WuQiAllResponse;
using messages::VTQ_WuQiBagResponse;
using messages::VTQ_WuQiDetailResponse;
using messages::VTQ_WuQiRequest;
using ui::VTRefDataExtension;

Ptr<VTQ_WuQiBagResponse> Entry(int32_t instance, int8_t type, int32_t part, int8_t trait,
                               int32_t level, int32_t num) {
  auto detail = MakePtr<VTQ_WuQiDetailResponse>();
  detail->SetId(instance);
  detail->SetName("Item " + std::to_string(instance));
  detail->SetType(type);
  detail->SetBodyPart(part);
  detail->SetTrait(trait);
  detail->SetLevel(level);
  auto entry = MakePtr<VTQ_WuQiBagResponse>();
  entry->SetInstance_id(instance);
  entry->SetWuqi_id(instance);
  entry->SetNum(num);
  entry->SetDetail(detail);
  return entry;
}

class EquipTabTest : public vt::testing::FeatureTest {
 protected:
  EquipTabTest() {
    resources::InstallComponents(Scene().Registry());
    army::InstallCharacter(Scene().Registry());
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(GemSelectItem::kGradeText, "Grade ");
    SetText(EquipOperationView::kResonateLevelText, "Lv.{0}");
    SetText(EquipOperationView::kRateLineText, "{0} +{1}%");
    SetText(EquipOperationView::kLineText, "{0} +{1}");
    SetStringDict(GearQualityCell::kColourCodes, {{2, "24508f"}, {3, "6b2f8a"}, {4, "7a3e0c"}});
    SetStringDict(ui::AttributeCtrl::kNames,
                  {{4, "Soldiers"}, {9, "Attack"}, {10, "Defence"}, {12, "Critical rate"}});
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(1015310);
    entry->SetType(army::CharacterView::kTabMenuType);
    entry->SetFuncName("Equipment");
    entry->SetCmd(R"({"Items":[{"ExtraId":68023}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{1015310, entry}});
    tables->Put("FunctionItemList", functions);
    // The bag: a helmet and a better and a worse armour, a chip, two rubies of level 3 for the
    // weapon and a jade gem of level 1 for it.
    state::EquipBagManager::Instance()->Start();
    auto bag = MakePtr<VTQ_WuQiAllResponse>();
    bag->SetRespType(7);
    bag->SetBagList(List<Ptr<VTQ_WuQiBagResponse>>{
        Entry(5002, 0, 2, 4, 1, 1), Entry(5006, 0, 3, 3, 1, 1), Entry(5007, 0, 3, 1, 1, 1),
        Entry(5003, 1, 1, 3, 1, 12), Entry(5008, 2, 1, 2, 3, 2), Entry(5004, 2, 1, 2, 1, 1)});
    Push(ResponseId::WuQiAll, bag);
    UseScenario("equip_tab.json");
    OpenTemplate(army::CharacterView::kSceneId,
                 vt::testing::PackedTemplate(army::CharacterView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<army::CharacterView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    tab = page ? page->GetComponent<EquipmentTab>() : nullptr;
    Answered();
  }
  ~EquipTabTest() override { vt::testing::PackedComponents::Uninstall(); }

  void Answered(int frames = 12) {
    for (int k = 0; k < frames; ++k) AnswerSent();
  }
  std::vector<int8_t> Kinds() {
    std::vector<int8_t> kinds;
    for (const auto& r : Requests<VTQ_WuQiRequest>(RequestId::WuQi)) kinds.push_back(r->ReqType());
    return kinds;
  }
  Ptr<VTQ_WuQiRequest> Last() {
    auto all = Requests<VTQ_WuQiRequest>(RequestId::WuQi);
    return all.empty() ? nullptr : all.back();
  }
  static std::string Text(core::VTRefBehaviour& owner, int id) {
    const std::string* text = VTRefDataExtension::GetText(*owner.RefData(), id);
    return text ? *text : std::string();
  }
  static bool Shown(core::VTRefBehaviour& owner, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*owner.RefData(), id, true);
  }
  Ref<EquipOperationView> View() { return tab ? tab->equipOperationView : nullptr; }
  // Chooses a feature of the operation view and waits for its panel.
  void Feature(int key) {
    View()->_OnFunction(key);
    StepFrames(4);
  }

  Ref<EquipmentTab> tab;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(EquipTabTest, TheSlotsLoadAndTheFirstOneIsShownWithItsResonance) {
  ASSERT_TRUE(tab);
  ASSERT_TRUE(View());
  // Load, then the resonance after the load answer.
  auto kinds = Kinds();
  ASSERT_GE(kinds.size(), 2u);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EquipmentTab::LoadSlots), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EquipmentTab::Resonance), 1);
  ASSERT_EQ(tab->indexSlot.Count(), 8);
  // The tab's cell, the operation view's cell and the record are one.
  Ref<EquipItem> weapon = tab->CellOf(1);
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->vTQ_WuQiIndex(), tab->indexSlot[0]);
  EXPECT_EQ(View()->CellOf(1)->wuQiIndexResponse(), tab->indexSlot[0]);
  EXPECT_EQ(Text(*weapon, EquipItem::IntensifyLabel), "+4")
      << "the strengthening, not a bare figure";
  EXPECT_TRUE(Shown(*weapon, EquipItem::WornGroup));
  // The empty helmet slot: the bag holds a helmet, so its mark shows; no better armour than the
  // worn one... the armour slot wears grade 2 and the bag holds grade 3.
  EXPECT_TRUE(Shown(*tab->CellOf(2), EquipItem::CanEquipMark));
  EXPECT_TRUE(Shown(*tab->CellOf(3), EquipItem::BetterMark));
  EXPECT_FALSE(Shown(*tab->CellOf(4), EquipItem::CanEquipMark));
  // The first slot is selected and its piece shows, a negative amount as a percentage (the
  // scenario's maps come in the order of their keys as texts).
  ASSERT_EQ(View()->currentPitchOn, View()->CellOf(1));
  ASSERT_TRUE(View()->esp);
  EXPECT_EQ(Text(*View()->esp, EquipSlotPanel::NameLabel), "[7a3e0c]Dragon Blade");
  EXPECT_EQ(Text(*View()->esp, EquipSlotPanel::PieceAttributes),
            std::string("Critical rate +15%") + EquipSlotPanel::kGap + "Attack +120");
  // The operation view's row shows the worn pieces in the piece feature.
  Ref<EquipSubItem> sub = View()->CellOf(1);
  EXPECT_TRUE(Shown(*sub, EquipSubItem::IconSprite));
  ASSERT_TRUE(VTRefDataExtension::GetSpriteName(*sub->RefData(), EquipSubItem::IconSprite));
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*sub->RefData(), EquipSubItem::IconSprite),
            "68023114");
  EXPECT_FALSE(Shown(*View()->CellOf(2), EquipSubItem::IconSprite));
  // The piece feature shows the rank resonance.
  EXPECT_EQ(Text(*View(), EquipOperationView::ResonateLevelLabel), "Lv.2");
}

TEST_F(EquipTabTest, AnAnswerChangesOnlyThePartItNamesAndNeedsItsField) {
  ASSERT_TRUE(View());
  Feature(EquipOperationView::IntensifyKey);
  ASSERT_TRUE(View()->esip);
  const auto before = Kinds().size();
  // Intensify the weapon: its cells and the shown panel follow; the helmet is untouched.
  View()->esip->OnFunction(EquipSlotIntensifyPanel::IntensifyKey);
  ASSERT_EQ(Last()->ReqType(), EquipmentTab::Intensify);
  EXPECT_EQ(Last()->Id(), 1);
  EXPECT_EQ(Last()->Instance_id(), 0);
  Answered();
  EXPECT_EQ(Text(*tab->CellOf(1), EquipItem::IntensifyLabel), "+5");
  EXPECT_EQ(Text(*View()->CellOf(1), EquipSubItem::IntensifyLabel), "+5");
  EXPECT_EQ(Text(*tab->CellOf(2), EquipItem::IntensifyLabel), "+0");
  EXPECT_EQ(tab->indexSlot[0]->WuqiIntensify()->Level(), 5);
  auto rows = View()->esip->Object().GetComponentsInChildren<ui::AttributeItem>(false);
  ASSERT_EQ(rows.size(), 2u);  // the level and one attribute, never added to the last fill
  // The level row reads the level in plain figures, now and after the next step; at the highest
  // level (no next map) the next column repeats it.
  EXPECT_EQ(Text(*rows[0], 2), "5");
  EXPECT_EQ(Text(*rows[0], 3), "6");
  auto highest = tab->indexSlot[0]->WuqiIntensify();
  highest->SetNextAttributeMap(nullptr);
  highest->__isset.nextAttributeMap = false;
  View()->esip->Init(View()->CellOf(1));
  Step();
  rows = View()->esip->Object().GetComponentsInChildren<ui::AttributeItem>(false);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(Text(*rows[0], 2), "5");
  EXPECT_EQ(Text(*rows[0], 3), "5");
  // A next map shorter than the current one repeats the current line where it has none.
  {
    vt::testing::ExpectLoggedError uneven("Item Count Not Discord");
    const int8_t first = highest->AttributeMap().begin()->first;
    highest->SetAttributeMap(
        Map<int8_t, int32_t>{{first, 100}, {static_cast<int8_t>(first + 1), 50}});
    highest->SetNextAttributeMap(Map<int8_t, int32_t>{{first, 120}});
    View()->esip->Init(View()->CellOf(1));
    Step();
  }
  rows = View()->esip->Object().GetComponentsInChildren<ui::AttributeItem>(false);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(Text(*rows[1], 2), Text(*rows[1], 3));
  EXPECT_EQ(Text(*rows[2], 3), Text(*rows[2], 2));
  // The intensify answer asked for the resonance again.
  auto kinds = Kinds();
  EXPECT_EQ(kinds.back(), EquipmentTab::Resonance);
  // An answer without the field its kind needs changes nothing and asks for nothing.
  const auto count = Kinds().size();
  for (int8_t kind :
       {EquipmentTab::PutOn, EquipmentTab::Intensify, EquipmentTab::Refine, EquipmentTab::Inlay}) {
    auto bare = MakePtr<VTQ_WuQiAllResponse>();
    bare->SetRespType(kind);
    Push(ResponseId::WuQiAll, bare);
  }
  EXPECT_EQ(Kinds().size(), count);
  EXPECT_EQ(tab->indexSlot[0]->WuqiIntensify()->Level(), 5);
  EXPECT_GT(count, before);
}

TEST_F(EquipTabTest, PuttingOnAndTakingOffFollowTheirPartOnly) {
  ASSERT_TRUE(View());
  // A click on the empty helmet slot, which has a piece waiting, opens the choice of helmets.
  View()->ItemClick(View()->CellOf(2));
  StepFrames(4);
  ASSERT_TRUE(tab->equipListView);
  ASSERT_EQ(tab->equipListView->selectItems.size(), 1u);
  tab->equipListView->ItemButtonClick(tab->equipListView->selectItems[0]);
  EXPECT_EQ(Last()->ReqType(), EquipmentTab::PutOn);
  EXPECT_EQ(Last()->Instance_id(), 5002);
  Answered();
  EXPECT_TRUE(tab->indexSlot[1]->Wuqi());
  EXPECT_TRUE(Shown(*tab->CellOf(2), EquipItem::WornGroup));
  EXPECT_FALSE(Shown(*tab->CellOf(2), EquipItem::EmptyGroup));
  // The armour comes off: its slot shows empty and asks whether a piece could go on.
  View()->PitchOn(tab->indexSlot[2]);
  View()->esp->OnFunction(EquipSlotPanel::TakeOffKey);
  EXPECT_EQ(Last()->ReqType(), EquipmentTab::TakeOff);
  EXPECT_EQ(Last()->Instance_id(), 6003);
  Answered();
  EXPECT_FALSE(tab->indexSlot[2]->Wuqi());
  EXPECT_TRUE(Shown(*tab->CellOf(3), EquipItem::EmptyGroup));
  EXPECT_TRUE(Shown(*tab->CellOf(3), EquipItem::CanEquipMark));
  EXPECT_TRUE(Text(*View()->esp, EquipSlotPanel::NameLabel).empty());
  EXPECT_FALSE(Shown(*View()->esp, EquipSlotPanel::TakeOffButton)) << "nothing worn to take off";
  EXPECT_EQ(Text(*View()->esp, EquipSlotPanel::PieceAttributes), EquipSlotPanel::kNoAttributes)
      << "the row keeps its word in its column";
  EXPECT_TRUE(tab->indexSlot[0]->Wuqi());  // the weapon stays worn
  View()->PitchOn(tab->indexSlot[0]);
  EXPECT_TRUE(Shown(*View()->esp, EquipSlotPanel::TakeOffButton));
}

TEST_F(EquipTabTest, AnEmptyHoleTakesAGemOfItsPart) {
  ASSERT_TRUE(View());
  Feature(EquipOperationView::InlayKey);
  ASSERT_TRUE(View()->inlayPanel);
  auto holes = View()->inlayPanel->Object().GetComponentsInChildren<GemIndexItem>(true);
  ASSERT_EQ(holes.size(), 3u);
  ASSERT_FALSE(holes[1]->HoldsGem());
  EXPECT_TRUE(Shown(*holes[1], GemIndexItem::CanInlayMark));
  EXPECT_FALSE(Shown(*holes[0], GemIndexItem::CanInlayMark));
  holes[1]->OnFunction();
  StepFrames(2);
  auto choice = View()->inlayPanel->Object().GetComponentInChildren<EquipGemSelectView>(false);
  ASSERT_TRUE(choice);
  ASSERT_EQ(choice->gemSelects.size(), 2u);  // the weapon's gems, highest level first
  EXPECT_EQ(choice->gemSelects[0]->Gem()->Instance_id(), 5008);
  EXPECT_FALSE(choice->useItem);
  choice->gemSelects[1]->OnFunction();
  EXPECT_EQ(Last()->ReqType(), EquipSlotInlayPanel::InlayOperation);
  EXPECT_EQ(Last()->Instance_id(), 5004);
  EXPECT_EQ(Last()->Index(), 1);
  Answered();
  ASSERT_TRUE(tab->indexSlot[0]->WuqiGem().Get(1));
  EXPECT_EQ(tab->indexSlot[0]->WuqiGem().Get(1)->Id(), 3301);
  EXPECT_TRUE(holes[1]->HoldsGem());
  EXPECT_TRUE(Shown(*holes[1], GemIndexItem::IconSprite));
}

TEST_F(EquipTabTest, AFilledHoleOffersItsGemForComposingWhenTheBagHoldsTwoOfItsLevel) {
  ASSERT_TRUE(View());
  Feature(EquipOperationView::InlayKey);
  auto holes = View()->inlayPanel->Object().GetComponentsInChildren<GemIndexItem>(true);
  ASSERT_TRUE(holes[0]->HoldsGem());  // a ruby of level 3; the bag holds two more
  holes[0]->OnFunction();
  StepFrames(2);
  auto choice = View()->inlayPanel->Object().GetComponentInChildren<EquipGemSelectView>(false);
  ASSERT_TRUE(choice);
  ASSERT_TRUE(choice->useItem);
  EXPECT_EQ(choice->useItem->Operation(), GemOperation::Compose);
  EXPECT_EQ(&choice->useItem->Object().GetTransform().Parent()->GetChild(0),
            &choice->useItem->Object().GetTransform());
  // No bag gem is above level 3: none is recommended.
  EXPECT_FALSE(Shown(*choice->gemSelects[0], GemSelectItem::RecommendMark));
  choice->useItem->OnFunction();
  EXPECT_EQ(Last()->ReqType(), EquipSlotInlayPanel::ComposeOperation);
  EXPECT_EQ(Last()->Instance_id(), 1);
  EXPECT_EQ(Last()->Index(), 0);
  StepFrames(30);
  EXPECT_FALSE(choice->useItem);  // gone with the choice
}

// Each feature shows the part's icon beside its name, for a worn weapon and an empty helmet alike.
TEST_F(EquipTabTest, TheFeaturesShowThePartsIcon) {
  ASSERT_TRUE(View());
  constexpr int kPartIcon = 2;
  for (int key : {EquipOperationView::IntensifyKey, EquipOperationView::RefineKey,
                  EquipOperationView::InlayKey}) {
    SCOPED_TRACE(key);
    for (int slot : {0, 1}) {
      View()->PitchOn(tab->indexSlot[slot]);
      if (slot == 0) Feature(key);
      StepFrames(2);
      Ref<EquipFeaturePanel> panel;
      for (const auto& shown : View()->Object().GetComponentsInChildren<EquipFeaturePanel>(false)) {
        if (!dynamic_cast<EquipSlotPanel*>(shown.Get())) panel = shown;
      }
      ASSERT_TRUE(panel);
      EXPECT_TRUE(Shown(*panel, kPartIcon)) << "slot " << slot;
      const std::string* icon = VTRefDataExtension::GetSpriteName(*panel->RefData(), kPartIcon);
      ASSERT_TRUE(icon);
      EXPECT_EQ(*icon, std::to_string(EquipmentRules::PartIcon(tab->indexSlot[slot]->Index())))
          << "slot " << slot;
    }
  }
}

// The shipped bag's jade gem, chosen for the weapon's empty hole, reads in the hole as it read in
// the choice: the bag's answer and the inlay's answer describe one gem alike.
TEST_F(EquipTabTest, AGemReadsInItsHoleAsItReadInTheChoice) {
  ASSERT_TRUE(View());
  SetText(GearQualityCell::kAttributeLineText, "{0} +{1}");
  // The inlay's word is the panel title's ending too; its button reads as a button's word.
  SetText(GemSelectItem::kInlayText, " inlay");
  UseScenario("character.json");
  EquipmentRules::Send(state::EquipBagManager::kLoadBagRequest);
  Answered();
  UseScenario("equip_tab.json");
  Feature(EquipOperationView::InlayKey);
  ASSERT_TRUE(View()->inlayPanel);
  auto holes = View()->inlayPanel->Object().GetComponentsInChildren<GemIndexItem>(true);
  ASSERT_EQ(holes.size(), 3u);
  ASSERT_FALSE(holes[1]->HoldsGem());
  holes[1]->OnFunction();
  StepFrames(2);
  auto choice = View()->inlayPanel->Object().GetComponentInChildren<EquipGemSelectView>(false);
  ASSERT_TRUE(choice);
  Ref<GemSelectItem> jade;
  for (const auto& cell : choice->gemSelects) {
    if (cell && cell->Gem() && cell->Gem()->Instance_id() == 5004) jade = cell;
  }
  ASSERT_TRUE(jade);
  const std::string chosen = Text(*jade, GemSelectItem::FirstLine);
  EXPECT_EQ(chosen, "Attack +20");
  EXPECT_EQ(Text(*jade, GemSelectItem::ButtonLabel), "Inlay");
  jade->OnFunction();
  Answered();
  ASSERT_TRUE(holes[1]->HoldsGem());
  EXPECT_EQ(Text(*holes[1], GemIndexItem::FirstLine), chosen);
  EXPECT_TRUE(Text(*holes[1], GemIndexItem::FirstLine + 1).empty());
}

TEST_F(EquipTabTest, TheRefineRowsAlternateAndTheStarsFollowTheTiers) {
  SetI32Dict(EquipmentRules::kStarSprites, {{0, 900}, {1, 901}, {2, 902}, {3, 903}});
  ASSERT_TRUE(View());
  Feature(EquipOperationView::RefineKey);
  ASSERT_TRUE(View()->esrp);
  auto rows = View()->esrp->Object().GetComponentsInChildren<ui::AttributeItem>(false);
  // Two piece attributes and one of the refine's: piece, refine, piece.
  ASSERT_EQ(rows.size(), 3u);
  // A rate (critical, -1500 for 15%) is raised as a rate.
  EXPECT_EQ(Text(*rows[0], 2), "10%(16.5%)");
  EXPECT_EQ(Text(*rows[1], 2), "12");
  EXPECT_EQ(Text(*rows[1], 3), "15");
  EXPECT_EQ(Text(*rows[2], 2), "10%(132)");
  EXPECT_EQ(Text(*rows[2], 3), "12%(134.4)");
  // A refine attribute that is a rate reads as one, as the piece rows do.
  auto refine = View()->esrp->currentPitchOn->wuQiIndexResponse()->WuqiRefine();
  ASSERT_TRUE(refine && refine->AttributeMap() && refine->NextAttributeMap());
  const int8_t attribute = refine->AttributeMap().begin()->first;
  refine->SetAttributeMap(Map<int8_t, int32_t>{{attribute, -1500}});
  refine->SetNextAttributeMap(Map<int8_t, int32_t>{{attribute, -2000}});
  View()->esrp->Init(View()->esrp->currentPitchOn);
  rows = View()->esrp->Object().GetComponentsInChildren<ui::AttributeItem>(false);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Text(*rows[1], 2), "15%");
  EXPECT_EQ(Text(*rows[1], 3), "20%");

  struct Case {
    int32_t level;
    std::vector<std::string> stars;
  };
  auto table = View()->esrp->RefData();
  for (const Case& c :
       {Case{0, {"900", "900", "900", "900", "900"}}, Case{7, {"902", "902", "901", "901", "901"}},
        Case{10, {"902", "902", "902", "902", "902"}},
        Case{12, {"903", "903", "902", "902", "902"}}}) {
    EquipmentRules::DrawStars(*table, EquipSlotRefinePanel::FirstStar, c.level);
    for (int i = 0; i < 5; ++i) {
      const std::string* name =
          VTRefDataExtension::GetSpriteName(*table, EquipSlotRefinePanel::FirstStar + i);
      ASSERT_TRUE(name);
      EXPECT_EQ(*name, c.stars[static_cast<size_t>(i)]) << "level " << c.level << " star " << i;
    }
  }
}

// Every row of the refine reads at one size: the longest name ("Piece Critical rate") and the
// longest values ("12%(134.4)") keep to their places without shrinking.
TEST_F(EquipTabTest, TheRefineRowsKeepTheirSizeForTheLongestNameAndValues) {
  SetText(EquipSlotRefinePanel::kPieceRowText, "Piece ");
  SetText(EquipSlotRefinePanel::kRefineRowText, "Refine ");
  ASSERT_TRUE(View());
  Feature(EquipOperationView::RefineKey);
  ASSERT_TRUE(View()->esrp);
  auto fonts = engine::FontLibrary::Create(nullptr);
  ASSERT_TRUE(fonts);
  auto rows = View()->esrp->Object().GetComponentsInChildren<ui::AttributeItem>(false);
  ASSERT_EQ(rows.size(), 3u);
  bool longest = false;
  for (const Ref<ui::AttributeItem>& row : rows) {
    for (int id : {1, 2, 3}) {
      Ref<ui::UILabel> label = row->RefData()->GetEngineElement<ui::UILabel>(id);
      ASSERT_TRUE(label);
      SCOPED_TRACE(label->text());
      longest = longest || label->text() == "Piece Critical rate";
      label->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
      label->printedText();
      EXPECT_EQ(label->finalFontSize(), label->fontSize());
    }
  }
  EXPECT_TRUE(longest);
}

TEST_F(EquipTabTest, AResonanceLinePerFeatureAndItsPopup) {
  ASSERT_TRUE(View());
  Feature(EquipOperationView::RefineKey);
  EXPECT_EQ(Text(*View(), EquipOperationView::ResonateLevelLabel), "Lv.0");
  Feature(EquipOperationView::InlayKey);
  EXPECT_EQ(Text(*View(), EquipOperationView::ResonateLevelLabel), "Lv.1");
  tab->OnFunction(EquipmentTab::ResonateKey);
  EXPECT_TRUE(Shown(*View(), EquipOperationView::ResonatePopup));
  ASSERT_EQ(View()->currentLabelItems.size(), 1u);
  EXPECT_EQ(Text(*View()->currentLabelItems[0], 1), "Attack +20");
  // The popup stands over the whole character screen, out of the page that clips the tab, and
  // still closes by its key and leaves with the tab.
  Ref<engine::SceneObject> popup =
      View()->RefData()->GetEngineElementSceneObject(EquipOperationView::ResonatePopup);
  auto screen = RefCast<army::CharacterView>(TopScreen());
  ASSERT_TRUE(popup && screen);
  EXPECT_EQ(popup->GetTransform().Parent(), &screen->Object().GetTransform());
  popup->GetComponent<KeyRelay>()->_OnFunction(EquipOperationView::ClosePopupKey);
  EXPECT_FALSE(Shown(*View(), EquipOperationView::ResonatePopup));
  tab->OnFunction(EquipmentTab::ResonateKey);
  EXPECT_TRUE(Shown(*View(), EquipOperationView::ResonatePopup));
  tab->Object().SetActive(false);
  EXPECT_FALSE(Shown(*View(), EquipOperationView::ResonatePopup));
  // Attributes 26 and 27 are rates: 150 reads 1.5 in the rate's own line.
  EXPECT_EQ(EquipOperationView::ResonateLine(26, 150), " +1.5%");
  EXPECT_EQ(EquipOperationView::ResonateLine(9, 250), "Attack +250");
}

TEST_F(EquipTabTest, EverySlotAnswerAsksForTheResonanceAgainAndNoOtherDoes) {
  ASSERT_TRUE(tab);
  auto gemOf = [](int32_t part) {
    auto gem = MakePtr<VTQ_WuQiDetailResponse>();
    gem->SetId(3301);
    gem->SetBodyPart(part);
    return Map<int32_t, Ptr<VTQ_WuQiDetailResponse>>{{1, gem}};
  };
  auto answerOf = [&](int8_t kind) {
    auto answer = MakePtr<VTQ_WuQiAllResponse>();
    answer->SetRespType(kind);
    switch (kind) {
      case EquipmentTab::PutOn:
      case EquipmentTab::TakeOff: answer->SetBagResponse(Entry(5002, 0, 2, 4, 1, 1)); break;
      case EquipmentTab::Intensify: {
        auto record = MakePtr<messages::VTQ_WuQiIntensifyResponse>();
        record->SetBodyPartId(2);
        answer->SetIntensifyResponse(record);
        break;
      }
      case EquipmentTab::Refine: {
        auto record = MakePtr<messages::VTQ_WuQiRefineResponse>();
        record->SetBodyPartId(2);
        answer->SetRefineResponse(record);
        break;
      }
      case EquipmentTab::Inlay:
      case EquipmentTab::TakeOut:
      case EquipmentTab::Compose: answer->SetWuqiGem(gemOf(2)); break;
      case EquipmentTab::Totals: answer->SetTotalAttributeMap(Map<int8_t, int32_t>{{9, 1}}); break;
      case EquipmentTab::ResonanceRaised:
      case EquipmentTab::Resonance:
        answer->SetResonateList(List<Ptr<messages::VTQ_WuQiResonateResponse>>::Make());
        break;
      default: break;
    }
    return answer;
  };
  struct Case {
    int8_t kind;
    bool asks;
  };
  for (const Case& c :
       {Case{EquipmentTab::PutOn, true}, Case{EquipmentTab::TakeOff, true},
        Case{EquipmentTab::Intensify, true}, Case{EquipmentTab::Refine, true},
        Case{EquipmentTab::Inlay, true}, Case{EquipmentTab::TakeOut, true},
        Case{EquipmentTab::Compose, true}, Case{EquipmentTab::ResonanceRaised, true},
        Case{EquipmentTab::Totals, false}, Case{EquipmentTab::Resonance, false}, Case{4, false}}) {
    const auto before = Kinds();
    Push(ResponseId::WuQiAll, answerOf(c.kind));
    const auto after = Kinds();
    const bool asked = after.size() == before.size() + 1 && after.back() == EquipmentTab::Resonance;
    EXPECT_EQ(asked, c.asks) << "answer " << int(c.kind);
    // Each names the helmet slot only; the weapon keeps its records.
    EXPECT_EQ(tab->indexSlot[0]->WuqiIntensify()->Level(), 4) << "answer " << int(c.kind);
  }
}

TEST_F(EquipTabTest, ACellThatGoesTakesOnlyItsOwnHandlerWithIt) {
  ASSERT_TRUE(View());
  Ref<EquipSubItem> gone = View()->CellOf(8);
  Ref<EquipSubItem> kept = View()->CellOf(2);
  ASSERT_TRUE(gone && kept);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&gone->Object()));
  // A helmet enters the bag: the helmet slots of the tab and of the view still check their mark.
  core::VTRefDataBaseExtension::SetVisible(*tab->CellOf(2)->RefData(), EquipItem::CanEquipMark,
                                           false);
  core::VTRefDataBaseExtension::SetVisible(*kept->RefData(), EquipSubItem::CanEquipMark, false);
  state::EquipBagManager::Instance()->UnsnatchEquip(Entry(5009, 0, 2, 1, 1, 1));
  EXPECT_TRUE(Shown(*tab->CellOf(2), EquipItem::CanEquipMark));
  EXPECT_TRUE(Shown(*kept, EquipSubItem::CanEquipMark));
}

TEST(EquipmentRulesTest, AmountsReadAsPlayersReadThem) {
  struct Case {
    int32_t amount;
    const char* text;
  };
  for (const Case& c : {Case{120, "120"}, Case{0, "0"}, Case{-1500, "15%"}, Case{-125, "1.25%"},
                        Case{-50, "0.5%"}, Case{-5, "0.05%"}}) {
    EXPECT_EQ(EquipmentRules::AmountText(c.amount), c.text) << c.amount;
  }
}

}  // namespace
}  // namespace vt::gear::equipment
