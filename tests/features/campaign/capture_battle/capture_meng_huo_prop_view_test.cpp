/*
 * Opens the medicament view from its packed template, feeds it server answers and checks both its
 * lists and the use requests it sends. The fixture registers a map service that holds the
 * generals' health, Open pushes the answer with troops and bag, and Uses reads back what went out.
 * Health has to be registered before the troops arrive, because their order depends on who is
 * still alive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/services/vt_services.h"
#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "features/campaign/capture/capture_meng_huo_prop_view.h"
#include "features/campaign/capture/capture_meng_huo_team_item.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::campaign {
namespace {

using messages::CaptureMengHuoGeneralInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_CaptureMengHuoRequest;
using messages::VTQ_CaptureMengHuoResponse;
using messages::VTQ_ResourceResponse;
using States = Map<int32_t, Ptr<CaptureMengHuoGeneralInfo>>;

constexpr int8_t kBagOpened = 20;
constexpr int8_t kUsed = 21;
constexpr int32_t kSalve = 7001;
constexpr int32_t kBanner = 7002;

class HealthMap final : public core::IService, public ICaptureMengHuoParent {
 public:
  States states = States::Make();
  int32_t CurSite() const override { return 1; }
  int32_t CanEditorMaxTroop() const override { return 3; }
  // An unknown id gives null and adds no entry, so asking about a general leaves the table
  // unchanged.
  Ptr<CaptureMengHuoGeneralInfo> GetAttributesByGeneralId(int32_t generalId) const override {
    const Ptr<CaptureMengHuoGeneralInfo>* found = states.Find(generalId);
    return found ? *found : nullptr;
  }
  bool CheckCanUseGeneral(int32_t) const override { return true; }
  void UpdateAttributesValue(const States& generalMap) override {
    MergeGeneralStates(states, generalMap);
  }
};

// The maximum is fixed at 100, so 0 stands for a fallen general and 80 for a wounded one who still
// lives.
Ptr<CaptureMengHuoGeneralInfo> Hp(int64_t hp) {
  auto state = MakePtr<CaptureMengHuoGeneralInfo>();
  state->SetHp(hp);
  state->SetMaxHp(100);
  return state;
}

Ptr<VTQ_ResourceResponse> Medicament(int32_t id, int32_t num) {
  auto record = MakePtr<VTQ_ResourceResponse>();
  record->SetResource_id(id);
  record->SetType(1);
  record->SetNum(num);
  return record;
}

TroopIds Troop(std::initializer_list<int32_t> ids) {
  auto troop = TroopIds::Make();
  for (int32_t id : ids) troop.Add(id);
  return troop;
}

class CaptureMengHuoPropViewTest : public vt::testing::FeatureTest {
 protected:
  CaptureMengHuoPropViewTest() {
    CaptureMengHuoPropView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    map->states.Set(190001, Hp(0));
    map->states.Set(190002, Hp(80));
    core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent>(map);
  }
  ~CaptureMengHuoPropViewTest() override {
    // The services singleton outlives the test, so the slot is emptied or the next test would find
    // this map. The type is spelled out because nullptr can't supply it.
    core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent, HealthMap>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }
  Ref<CaptureMengHuoPropView> Open(const TroopList& troops,
                                   const List<Ptr<VTQ_ResourceResponse>>& bag) {
    auto view = RefCast<CaptureMengHuoPropView>(
        OpenTemplate(CaptureMengHuoPropView::kSceneId,
                     vt::testing::PackedTemplate(CaptureMengHuoPropView::kSceneId),
                     Row(CaptureMengHuoPropView::kSceneId, {ResponseId::CaptureMengHuo})));
    StepFrames(2);
    auto reply = MakePtr<VTQ_CaptureMengHuoResponse>();
    reply->SetReqType(kBagOpened);
    reply->SetBattleList(troops);
    reply->SetReserveResource(bag);
    // Pushed only after the view has run two frames; the six that follow let it lay out troops and
    // bag before a test looks.
    Push(ResponseId::CaptureMengHuo, reply);
    StepFrames(6);
    return view;
  }
  std::vector<std::pair<int32_t, int32_t>> Uses() {
    std::vector<std::pair<int32_t, int32_t>> uses;
    for (const auto& request : Requests<VTQ_CaptureMengHuoRequest>(RequestId::CaptureMengHuo)) {
      // Other request kinds share this message id and are skipped. Each pair is the target troop
      // first, then the medicament.
      if (request->ReqType() == kUsed) uses.emplace_back(request->Task_id(), request->Goods_id());
    }
    return uses;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<HealthMap> map = MakePtr<HealthMap>();
};

// A wiped-out first troop moves behind the living one, yet each troop keeps its place in the
// server's list, even two troops of the same generals; the living one is chosen first.
TEST_F(CaptureMengHuoPropViewTest, TroopsKeepTheirServerPlaceAfterSorting) {
  TroopIds fallen = Troop({190001, 0, 0, 0, 0, 0});
  // Same generals as the first troop but a separate list, so comparing ids can't tell the two
  // places apart.
  TroopIds twin = Troop({190001, 0, 0, 0, 0, 0});
  TroopIds alive = Troop({190002, 0, 0, 0, 0, 0});
  Ref<CaptureMengHuoPropView> view =
      Open(TroopList{fallen, twin, alive}, List<Ptr<VTQ_ResourceResponse>>{Medicament(kSalve, 2)});
  ASSERT_TRUE(view);
  std::vector<int32_t> ids;
  for (const auto& item : view->_currentTroops) ids.push_back(item->TeamId());
  // Sent as fallen 0, twin 1, alive 2; with the living first and the wiped-out pair in their sent
  // order this reads 2, 0, 1.
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 0, 1}));
  ASSERT_TRUE(view->_currentSelectTroop);
  EXPECT_EQ(view->_currentSelectTroop->TeamId(), 2);
  // The third row shown is server place 1, so the request must carry 1: not the row index 2, nor
  // 0, which a search by general ids would hit first.
  view->OnSelectTeam(view->_currentTroops[2]);
  view->OnUseCallBack(kSalve);
  EXPECT_EQ(Uses(), (std::vector<std::pair<int32_t, int32_t>>{{1, kSalve}}));
}

// The last unit of a medicament frees its cell for the next record; a medicament listed as
// needing no target, or any without troops, goes with target -1.
TEST_F(CaptureMengHuoPropViewTest, ASpentMedicamentFreesItsCellAndUntargetedOnesSendNoTroop) {
  auto lists = Map<int32_t, List<int32_t>>::Make();
  lists.Set(CaptureMengHuoPropView::kUntargetedList, List<int32_t>{kBanner});
  constants->SetI32LDicts(lists);
  PutConstants();
  Ref<CaptureMengHuoPropView> view =
      Open(TroopList{Troop({190002, 0, 0, 0, 0, 0})},
           List<Ptr<VTQ_ResourceResponse>>{Medicament(kSalve, 1), Medicament(kBanner, 3)});
  ASSERT_TRUE(view);
  ASSERT_EQ(view->_currentMedicaments.size(), 2u);
  engine::Transform* firstCell = view->_bagDictionary[0].first.Get();
  // The bag was opened with a living troop, so the missing target comes from the untargeted list
  // and not from a lack of troops.
  view->OnUseCallBack(kBanner);
  auto used = MakePtr<VTQ_CaptureMengHuoResponse>();
  used->SetReqType(kUsed);
  // The answer names only the salve, now at 0; the banner is left out and must keep its cell, so
  // an answer updates the bag instead of replacing it.
  used->SetReserveResource(List<Ptr<VTQ_ResourceResponse>>{Medicament(kSalve, 0)});
  Push(ResponseId::CaptureMengHuo, used);
  StepFrames(2);
  EXPECT_EQ(view->_currentMedicaments.size(), 1u);
  EXPECT_EQ(view->GetEmptyCell(), firstCell);
  EXPECT_FALSE(view->_bagDictionary[0].second);
  EXPECT_TRUE(view->_bagDictionary[1].second);
  EXPECT_EQ(
      Uses(),
      (std::vector<std::pair<int32_t, int32_t>>{{CaptureMengHuoPropView::kNoTarget, kBanner}}));
}

}  // namespace
}  // namespace vt::campaign
