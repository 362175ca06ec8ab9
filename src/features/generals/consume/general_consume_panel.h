#pragma once

#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine.h"
#include "protocol/general/general.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class SoulFullView;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::generals {

class GeneralSoulMiniItem;

// One text row of the soul consume panel.
class GeneralConsumeDescItem : public core::VTRefBehaviour {
 public:
  enum Element { TextLabel = 3 };

  void Init(const std::string& text);

  static void Describe(engine::ComponentRegistry& registry);
};

// The soul consume panel of the fighting-spirit page (template `general_consume_panel`): what
// feeds a soul, every owned general strongest first with his soul's skills, and the items a soul
// takes. Picking a general closes the panel and has the detail screen show him (event 6000206).
// The fighting-spirit page fills it with `Init` when the server sends the overview.
class GeneralConsumePanel : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 160002020;
  enum Element {
    ClearedLabel = 1,
    TextList = 10,
    TextTemplate = 11,
    GeneralList = 20,
    GeneralTemplate = 21,
    SkillTemplate = 22,
    ItemList = 30,
    ItemTemplate = 31,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
  };
  enum Key { HelpKey = 100, CloseKey = 900 };
  static constexpr int kPickGeneralEvent = 6000206;

  std::vector<Ref<GeneralConsumeDescItem>> items;
  std::vector<Ref<GeneralSoulMiniItem>> miniItems;
  List<Ptr<messages::VTQ_GeneralResponse>> sortList;
  std::vector<Ref<ui::ItemCellView>> costs;
  std::string helpText;

  void Init(const Ptr<messages::SoulFullView>& fullView);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnClose();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnDisable() override;

 private:
  void FillGenerals();
  engine::Routine CreateMiniItems(List<Ptr<messages::VTQ_GeneralResponse>> generals);
  void SetUpMiniItem(GeneralSoulMiniItem& item, const Ptr<messages::VTQ_GeneralResponse>& general);
  void OnPick(Ref<GeneralSoulMiniItem> item);
  void OnClosed();

  engine::RoutineHandle creating_;
  bool closing_ = false;
};

}  // namespace vt::generals
