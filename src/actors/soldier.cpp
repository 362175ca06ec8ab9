#include "actors/soldier.h"

#include "actors/vt_ai_solider.h"

namespace vt::actors {

void Soldier::ChangeHp(int64_t changeVal) {
  if (Ref<VTAISolider> bridge = GetComponent<VTAISolider>()) bridge->OnChangeHp(changeVal);
}

}  // namespace vt::actors
