/*
 * Opens the screens and dialogs that other code asks for through service interfaces, and hands
 * each its record. InstallScreenServices registers three classes without fields of their own, and
 * UninstallScreenServices overwrites their registrations with null. Where a screen is loaded
 * asynchronously, the records travel inside the callback and reach the view after it has opened. A
 * star result takes another path: it goes to a detail screen that SceneMgr already holds, or else
 * straight to the weapon upgrade view.
 */
#include "features/generals/general_screens.h"

#include <string>

#include "app/screens/scene_ids.h"
#include "core/services/vt_services.h"
#include "features/generals/finder/find_view.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/weapons/general_weapon_upgrade_view.h"
#include "protocol/general/star_record.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "state/state_services.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::generals {
namespace {

using Record = Ptr<messages::VTQ_GeneralResponse>;

// The new-general dialog of a general that waits to be recruited, with its "show" text.
constexpr const char* kRecruitDialogText = "Show";

class GeneralScreens final : public state::IGeneralScreens {
 public:
  void OpenGeneralNotOwn(const Record& general) override {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    if (!screens || !general) return;
    screens->LoadAsync(
        app::SceneIds::kGeneralNotOwned,
        Unbound<void(Ref<ui::IVTSceneViewer>)>([general](Ref<ui::IVTSceneViewer> opened) {
          // The cast asks for the screen core alone, since OfferRecord is called through it. If
          // what opened is null or of another kind, the record is dropped.
          if (auto view = RefCast<ui::VTSceneViewerCore>(opened)) {
            view->OfferRecord(general);
          }
        }));
  }
  void OpenGeneralInformation(const List<Record>& generals, const Record& selected,
                              bool setDefaultPage) override {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    // The selection is required, but an absent list is let through: Init then leaves the hub with
    // an index of -1 and nothing to step through.
    if (!screens || !selected) return;
    screens->LoadAsync(GeneralInformationView::kSceneId,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>(
                           [generals, selected, setDefaultPage](Ref<ui::IVTSceneViewer> opened) {
                             if (auto hub = RefCast<GeneralInformationView>(opened)) {
                               hub->Init(generals, selected, setDefaultPage);
                             }
                           }));
  }
  void QueueNewGeneralDialog(const Record& general) override {
    if (!general) return;
    resources::DialogMgr::Instance()->SetData(
        general, resources::DialogMgr::kNewGeneralDialogAboveTen, kRecruitDialogText, 0);
  }
};

class StarWeaponScreens final : public state::IGearScreens {
 public:
  void OnGeneralStarWeapon(const Ptr<messages::GeneralStarResponse>& star) override {
    if (!star) return;
    Ref<GeneralInformationView> hub = resources::SceneMgr::Instance()->Get<GeneralInformationView>(
        GeneralInformationView::kSceneId);
    // The hub decides for itself when the result opens, because its weapon page may play an
    // animation first; opening the view here as well would show the result twice.
    if (hub) return hub->UpdateGeneralStar(star);
    // Without the detail screen the result tells nobody unless its general is the one kept.
    const Ptr<messages::VTQ_GeneralResponse>& kept = GeneralWeaponUpgradeView::OldGeneral;
    // The flag is true if a general is kept and his id equals the star record's. Kept 12 with a
    // star for 12 gives true; kept 12 with a star for 15, or nobody kept, gives false.
    GeneralWeaponUpgradeView::Open(star, kept && kept->General_id() == star->General_id());
  }
};

class SourceFinder final : public ui::IItemSourceFinder, public state::ICurrencyFinder {
 public:
  void OpenFindView(const Ptr<messages::VTQ_ResourceResponse>& record, int32_t required) override {
    FindView::OpenFindView(record, required);
  }
  void OpenFindGeneral(int32_t generalId) override { FindView::OpenFindGeneral(generalId); }
  void OpenFindVirtualMoney(int32_t resourceType) override {
    // The interface passes 32 bits and FindView takes 8, so values must lie between -128 and 127
    // to arrive unchanged: 8 stays 8, whereas 300 would arrive as 44.
    FindView::OpenFindVirtualMoney(static_cast<int8_t>(resourceType));
  }
};

}  // namespace

void InstallScreenServices() {
  auto services = core::VTServices::Instance();
  services->Register<state::IGeneralScreens>(MakePtr<GeneralScreens>());
  services->Register<state::IGearScreens>(MakePtr<StarWeaponScreens>());
  // One instance stands behind both finder interfaces, which is why uninstalling has to clear two
  // entries for it.
  auto finder = MakePtr<SourceFinder>();
  services->Register<ui::IItemSourceFinder>(finder);
  services->Register<state::ICurrencyFinder>(finder);
}

void UninstallScreenServices() {
  // Checked first so that a teardown running after the service table is gone does not ask for it
  // again.
  if (!core::VTServices::HasInstance()) return;
  auto services = core::VTServices::Instance();
  services->Register<state::IGeneralScreens>(nullptr);
  services->Register<state::IGearScreens>(nullptr);
  services->Register<ui::IItemSourceFinder>(nullptr);
  services->Register<state::ICurrencyFinder>(nullptr);
}

}  // namespace vt::generals
