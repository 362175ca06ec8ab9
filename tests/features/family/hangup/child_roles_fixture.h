#pragma once

#include "actors/role_records.h"
#include "actors/vt_role_loader.h"
#include "actors/vtf_figure.h"
#include "core/services/vt_services.h"
#include "features/family/hangup/child_hook_fight_simulator.h"

namespace vt::family {

// The role rows the content gives the hang-up's children (a boy and a girl on the general's
// figure), over the built-in figures' table the fixtures have.
struct ChildRoles : actors::IRoleTable {
  Ptr<actors::IRoleTable> figures = actors::VTFFigure::MakeRoleTable();
  Ptr<actors::VTFRole> GetItem(int id) override {
    const bool child =
        id == ChildHookFightSimulator::kBoyModel || id == ChildHookFightSimulator::kGirlModel;
    return figures->GetItem(child ? actors::VTFFigure::kGeneralModel : id);
  }
  static void Install() {
    core::VTServices::Instance()->Register<actors::IRoleTable>(MakePtr<ChildRoles>());
  }
};

}  // namespace vt::family
