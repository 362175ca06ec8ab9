#pragma once

#include "core/services/i_service.h"
#include "features/generals/pages/biography/biography_fight.h"

namespace vt::army {

// Opens the formation editor for a general's biography fight: the biography's kind, its rules as
// the editor's conditions, and its fight sent once the formation is set.
class BiographyFightOpener final : public core::IService, public generals::IBiographyFightOpener {
 public:
  void OpenFight(const generals::BiographyFight& fight) override;

  // Puts the opener into the slot the biography looks in.
  static void Install();
};

}  // namespace vt::army
