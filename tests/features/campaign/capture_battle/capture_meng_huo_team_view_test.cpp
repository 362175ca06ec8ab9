#include <gtest/gtest.h>

#include <vector>

#include "core/services/vt_services.h"
#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "features/campaign/capture/capture_meng_huo_team_item.h"
#include "features/campaign/capture/capture_meng_huo_team_view.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/general/general.h"
#include "protocol/message_ids.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::campaign {
namespace {

using messages::CaptureMengHuoGeneralInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_CaptureMengHuoRequest;
using messages::VTQ_CaptureMengHuoResponse;
using States = Map<int32_t, Ptr<CaptureMengHuoGeneralInfo>>;

constexpr int8_t kTroopsListed = 5;
constexpr int8_t kSaved = 9;

class EditorMap final : public core::IService, public ICaptureMengHuoParent {
 public:
  States states = States::Make();
  int32_t maxTroops = 2;
  int32_t CurSite() const override { return 1; }
  int32_t CanEditorMaxTroop() const override { return maxTroops; }
  Ptr<CaptureMengHuoGeneralInfo> GetAttributesByGeneralId(int32_t generalId) const override {
    const Ptr<CaptureMengHuoGeneralInfo>* found = states.Find(generalId);
    return found ? *found : nullptr;
  }
  bool CheckCanUseGeneral(int32_t) const override { return true; }
  void UpdateAttributesValue(const States& generalMap) override {
    MergeGeneralStates(states, generalMap);
  }
};

Ptr<messages::VTQ_GeneralResponse> General(int32_t id, int64_t fighting) {
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName("General " + std::to_string(id));
  general->SetGeneral_fighting_capacity_long(fighting);
  return general;
}

class CaptureMengHuoTeamViewTest : public vt::testing::FeatureTest {
 protected:
  CaptureMengHuoTeamViewTest() {
    CaptureMengHuoTeamView::Describe(Scene().Registry());
    CaptureMengHuoTeamItem::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    // Seven living generals and one fallen, strongest first by their ids' order below.
    for (int32_t k = 0; k < 8; ++k) {
      generals.Add(General(501 + k, 9000 - 100 * k));
      auto state = MakePtr<CaptureMengHuoGeneralInfo>();
      state->SetHp(k == 7 ? 0 : 100);
      state->SetMaxHp(100);
      map->states.Set(501 + k, state);
    }
    state::GeneralMgr::Instance()->Init(generals);
    core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent>(map);
  }
  ~CaptureMengHuoTeamViewTest() override {
    core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent, EditorMap>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }
  Ref<CaptureMengHuoTeamView> Open(const TroopList& troops) {
    auto view = RefCast<CaptureMengHuoTeamView>(
        OpenTemplate(CaptureMengHuoTeamView::kSceneId,
                     vt::testing::PackedTemplate(CaptureMengHuoTeamView::kSceneId),
                     Row(CaptureMengHuoTeamView::kSceneId, {ResponseId::CaptureMengHuo})));
    StepFrames(2);
    auto reply = MakePtr<VTQ_CaptureMengHuoResponse>();
    reply->SetReqType(kTroopsListed);
    if (troops) reply->SetBattleList(troops);
    Push(ResponseId::CaptureMengHuo, reply);
    StepFrames(8);
    return view;
  }
  std::vector<Ptr<VTQ_CaptureMengHuoRequest>> Saves() {
    std::vector<Ptr<VTQ_CaptureMengHuoRequest>> saves;
    for (const auto& request : Requests<VTQ_CaptureMengHuoRequest>(RequestId::CaptureMengHuo)) {
      if (request->ReqType() == kSaved) saves.push_back(request);
    }
    return saves;
  }
  static std::vector<std::vector<int32_t>> Lists(const TroopList& troops) {
    std::vector<std::vector<int32_t>> out;
    if (!troops) return out;
    for (const auto& troop : troops) out.emplace_back(troop.begin(), troop.end());
    return out;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<EditorMap> map = MakePtr<EditorMap>();
};

// Fill places the living generals strongest first into troops up to the limit, the fallen one
// never; the request carries lists of its own, which later edits do not change.
TEST_F(CaptureMengHuoTeamViewTest, FillPlacesLivingGeneralsUpToTheLimitAndSendsItsOwnLists) {
  Ref<CaptureMengHuoTeamView> view = Open(nullptr);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->TroopsCount(), 1) << "one empty troop to edit";
  ASSERT_EQ(view->_currentIconItems.size(), 8u);
  view->_OnFunction(CaptureMengHuoTeamView::FillKey);
  ASSERT_EQ(Saves().size(), 1u);
  const TroopList sent = Saves()[0]->BattleList();
  EXPECT_EQ(Lists(sent), (std::vector<std::vector<int32_t>>{{501, 502, 503, 504, 505, 506},
                                                            {507, 0, 0, 0, 0, 0}}));
  // A second press within the lock sends nothing.
  view->_OnFunction(CaptureMengHuoTeamView::SaveKey);
  EXPECT_EQ(Saves().size(), 1u);
  // Disbanding the first troop leaves what was sent as it was.
  view->OnDisband(0);
  EXPECT_EQ(Lists(sent)[0], (std::vector<int32_t>{501, 502, 503, 504, 505, 506}));
  EXPECT_EQ(view->TroopsCount(), 1);
}

// Troops from the server come wiped-out last; Clear sends an empty list once the lock is over.
TEST_F(CaptureMengHuoTeamViewTest, ServerTroopsListTheWipedOutLastAndClearSendsNone) {
  Ref<CaptureMengHuoTeamView> view =
      Open(TroopList{TroopIds{508, 0, 0, 0, 0, 0}, TroopIds{501, 502, 0, 0, 0, 0}});
  ASSERT_TRUE(view);
  EXPECT_EQ(Lists(view->_troops),
            (std::vector<std::vector<int32_t>>{{501, 502, 0, 0, 0, 0}, {508, 0, 0, 0, 0, 0}}));
  ASSERT_TRUE(view->_currentOperationTroop);
  EXPECT_EQ(view->_currentOperationTroop->TeamId(), 1) << "the last troop with room";
  // Its power is its general's (8300) in plain digits.
  StepFrames(2);
  const std::string* power = ui::VTRefDataExtension::GetText(
      *view->_currentOperationTroop->RefData(), CaptureMengHuoTeamItem::PowerLabel);
  ASSERT_TRUE(power);
  EXPECT_EQ(*power, "8300");
  // Both views scrolled away from their start come back to it once the troops are cleared.
  for (int id : {CaptureMengHuoTeamView::GeneralScroll, CaptureMengHuoTeamView::TroopScroll}) {
    auto panel = view->RefData()->GetEngineElement<ui::UIPanel>(id);
    ASSERT_TRUE(panel) << id;
    panel->SetClipOffset({0, -40});
  }
  view->_OnFunction(CaptureMengHuoTeamView::ClearKey);
  ASSERT_EQ(Saves().size(), 1u);
  EXPECT_TRUE(Lists(Saves()[0]->BattleList()).empty());
  EXPECT_EQ(view->TroopsCount(), 0);
  StepFrames(4);
  for (int id : {CaptureMengHuoTeamView::GeneralScroll, CaptureMengHuoTeamView::TroopScroll}) {
    auto panel = view->RefData()->GetEngineElement<ui::UIPanel>(id);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, 0) << id;
  }
}

// A troop is named by the texts the client ships for it: "Empty" and "'s troop", not the clan
// war's and the crusade's words that other ids hold.
TEST_F(CaptureMengHuoTeamViewTest, TroopsAreNamedByTheTextsShippedForThem) {
  const Map<int32_t, protocol::String> shipped = vt::testing::ShippedTexts();
  for (int32_t id : {CaptureMengHuoTeamItem::kTroopText, CaptureMengHuoTeamItem::kTroopSuffixText})
    SetText(id, shipped.Get(id, {}).Str());
  Ref<CaptureMengHuoTeamView> view = Open(TroopList{TroopIds{501, 502, 0, 0, 0, 0}});
  ASSERT_TRUE(view);
  ASSERT_EQ(view->_currentTroops.size(), 1u);
  auto name = [](const Ref<CaptureMengHuoTeamItem>& troop) {
    const std::string* shown =
        ui::VTRefDataExtension::GetText(*troop->RefData(), CaptureMengHuoTeamItem::NameLabel);
    return shown ? *shown : std::string("(none)");
  };
  EXPECT_EQ(name(view->_currentTroops[0]), "General 501's troop");
  view->_currentTroops[0]->ClearSiteToEmpty();
  EXPECT_EQ(name(view->_currentTroops[0]), "Empty's troop");
}

// A saved answer rebuilds the troops in rows already shown: each row holds the icons of its new
// troop only, and a site left empty shows no general of the troop it held before.
TEST_F(CaptureMengHuoTeamViewTest, ASavedAnswerLeavesNoIconOfTheTroopARowHeldBefore) {
  Ref<CaptureMengHuoTeamView> view =
      Open(TroopList{TroopIds{501, 502, 503, 0, 0, 0}, TroopIds{504, 0, 0, 0, 0, 0}});
  ASSERT_TRUE(view);
  ASSERT_EQ(view->_currentTroops.size(), 2u);
  ASSERT_TRUE(view->_currentTroops[0]);
  EXPECT_EQ(view->_currentTroops[0]->_generalTroops.size(), 3u);

  auto saved = MakePtr<VTQ_CaptureMengHuoResponse>();
  saved->SetReqType(kSaved);
  saved->SetBattleList(TroopList{TroopIds{505, 0, 0, 0, 0, 0}, TroopIds{504, 0, 0, 0, 0, 0}});
  Push(ResponseId::CaptureMengHuo, saved);
  StepFrames(8);
  ASSERT_EQ(view->_currentTroops.size(), 2u);
  for (const auto& row : view->_currentTroops) {
    ASSERT_TRUE(row);
    size_t shown = 0;
    for (const auto& icon : row->_generalTroops) {
      if (icon && icon->Object().ActiveInHierarchy()) ++shown;
    }
    EXPECT_EQ(shown, 1u) << "row " << row->TeamId();
    EXPECT_EQ(row->_generalTroops.size(), 1u) << "row " << row->TeamId();
  }
}

}  // namespace
}  // namespace vt::campaign
