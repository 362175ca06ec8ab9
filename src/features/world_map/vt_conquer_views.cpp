/*
 * Fills two world-map dialogs and runs their buttons. The unlock view writes its texts from its
 * tip row on init, while the capture view gets its texts from SetDungeonId, which also keeps the
 * two ids its keys use later. The unlock view's button goes to the target before it closes; the
 * capture view closes before it opens anything.
 */
#include "features/world_map/vt_conquer_views.h"

#include "app/config/const_dict.h"
#include "app/screens/scene_ids.h"
#include "base/format.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::world_map {
namespace {

using ui::VTRefDataExtension;
// This one table names both kinds of dungeon: SetDungeonId looks up the city and its region in it.
constexpr int kCityNames = 20401;
constexpr int kCapturedText = 21501;
constexpr int kSatrapText = 21502;
constexpr int kRegionText = 21503;

}  // namespace

void VTConquerUnlockView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<data::DungeonLevelTipItem>& tip = VTThriftData();
  if (!table || !tip) return;
  VTRefDataExtension::SetText(*table, NameLabel, tip->LevelName().Str());
  VTRefDataExtension::SetSpriteName(*table, TipSprite, tip->LevelImageId());
  VTRefDataExtension::SetText(*table, DescLabel, tip->Description().Str());
}

void VTConquerUnlockView::OnFunction() {
  const Ptr<data::DungeonLevelTipItem>& tip = VTThriftData();
  auto screens = ui::Service<ui::IScreenManager>();
  // A missing row, an empty command or no screen manager skips the jump, and the view still
  // closes.
  if (tip && !tip->GotoCmd().Empty() && screens) screens->Goto(tip->GotoCmd().Str(), nullptr);
  OnBack();
}

void VTConquerUnlockView::_OnFunction(int keyEvent) {
  if (keyEvent == GoKey) return OnFunction();
  if (keyEvent == CloseKey) return OnBack();
}

void VTConquerCapatureView::SetDungeonId(int32_t id) {
  auto constants = app::ConstDict::Instance();
  singleDungeonId = id;
  multiDungeonId = constants->GetI32DictValue(kRegionOfCity, id, 0);
  const std::string name = constants->GetStringDictValue(kCityNames, id).Str();
  Ref<core::IVTRefData> table = RefData();
  // Both ids are already stored, so without a table only the texts are lost and the keys still
  // work.
  if (!table) return;
  VTRefDataExtension::SetText(*table, CapturedLabel, Format(constants->Get(kCapturedText), name));
  VTRefDataExtension::SetText(*table, SatrapLabel, Format(constants->Get(kSatrapText), name));
  VTRefDataExtension::SetText(
      *table, RegionLabel,
      Format(constants->Get(kRegionText),
             constants->GetStringDictValue(kCityNames, multiDungeonId).Str()));
}

// The view closes first; what a key opens comes after it.
void VTConquerCapatureView::OnFunction(int keyCode) {
  OnBack();
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  if (keyCode == RegionKey) {
    VTConquerView::OpenDungeonCity(app::SceneIds::kMultipleCity, multiDungeonId);
  } else if (keyCode == SatrapKey) {
    // Copied out because the load calls back after this view has closed: the callback holds the
    // number, not `this`.
    const int32_t city = singleDungeonId;
    screens->LoadAsync(SatrapNewView::kSceneId,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>([city](Ref<ui::IVTSceneViewer>) {
                         net::RequestFactory::SendVTQ_WorldMapSingleRequest(
                             VTConquerView::SingleCity, city);
                       }));
  }
}

}  // namespace vt::world_map
