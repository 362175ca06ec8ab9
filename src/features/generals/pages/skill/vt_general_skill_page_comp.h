#pragma once

#include <cstdint>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/skill.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::generals {

class VTQGeneralSkillItem;

// The skills tab of a general: one cell per skill, each raised by holding its button. It sits in
// the view of a general not yet owned (once with buttons, once read-only) and among the detail
// hub's base pages, and follows the server's skill answers (response 311) while it lives.
class VTGeneralSkillPageComp
    : public core::VTRefThriftBehaviour<messages::VTQ_GeneralSkillAllResponse>,
      public ui::IGeneralPage {
 public:
  static constexpr int16_t kSkillsResponse = 311;
  enum Element { CellList = 1, OpenAnimation = 500 };
  enum Key { RefreshKey = 100 };
  enum Answer : int8_t { ListChanged = 3 };

  std::vector<Ref<VTQGeneralSkillItem>> items;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  const Ptr<messages::VTQ_GeneralResponse>& General() const { return general_; }
  int32_t GeneralId() const { return generalId_; }
  void SetGeneralId(int32_t id);
  void InitList(const List<Ptr<messages::VTQ_GeneralSkillResponse>>& list);
  // Whether the cells show their button and cost; the read-only copy hides them.
  void ShowItemButton(bool isShow) { isShowItemButton = isShow; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void BindCell(VTQGeneralSkillItem& cell, const Ptr<messages::VTQ_GeneralSkillResponse>& skill,
                int index);
  // Whether a skill of an answer belongs to the general shown (an answer names its general).
  bool IsShown(const messages::VTQ_GeneralSkillResponse& skill) const;

  Ptr<messages::VTQ_GeneralResponse> general_;
  int32_t generalId_ = 0;
  bool isShowItemButton = true;
};

}  // namespace vt::generals
