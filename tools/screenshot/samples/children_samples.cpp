#include "feature_samples.h"
#include "features/family/children/child_list_view.h"
#include "protocol/family/family.h"
#include "protocol/general/general.h"
#include "protocol/runtime/record_json.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"

// The child list and the family's bonuses, as a player with three children finds them.
namespace vt::screenshot {
namespace {

using namespace family;

constexpr const char* kChildren[] = {
    R"({"General_id":600001,"Name":"Liu Xin","Level":12,"Icon":190001,"Image":190001,"Category_id":1,"Clan":1,"State":0,"GeneralType":1,"Potential":3,"Trait":3,"Star_lvl":2,"General_fighting_capacity_long":5200})",
    R"({"General_id":600002,"Name":"Liu Mei","Level":10,"Icon":190001,"Image":190001,"Category_id":1,"Clan":1,"State":0,"GeneralType":1,"Potential":3,"Trait":4,"Star_lvl":1,"General_fighting_capacity_long":4800})",
    R"({"General_id":600003,"Name":"Liu An","Level":14,"Icon":190001,"Image":190001,"Category_id":1,"Clan":1,"State":0,"GeneralType":1,"Potential":3,"Trait":2,"Star_lvl":3,"General_fighting_capacity_long":6100})",
};
constexpr const char* kBonuses =
    R"({"RespType":13,"AttrUpdateList":["Concubines: Attack +120, Defence +80","Children: Troops +300, Strategy +45","Family rank 3: every child's Power +5%"]})";

template <class T>
Ptr<T> Read(const char* text) {
  auto record = MakePtr<T>();
  protocol::RecordJson::Read(text, *record);
  return record;
}

std::function<void()> Opening(int sceneId) {
  if (sceneId != ChildListView::kSceneId) return nullptr;
  return [sceneId] {
    for (const char* child : kChildren) {
      state::GeneralMgr::Instance()->Update(Read<messages::VTQ_GeneralResponse>(child));
    }
    resources::SceneMgr::Instance()->LoadAsync(sceneId);
  };
}

Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == ChildrenAttributeView::kSceneId)
    return Read<messages::VTQ_FamilyResponse>(kBonuses);
  return nullptr;
}

}  // namespace

FeatureSamples ChildrenSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.screenRecord = ScreenRecord;
  return samples;
}

}  // namespace vt::screenshot
