#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/list.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/config/conditions.h"
#include "state/embattle_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class VTGeneralIconItem;

// The generals of one of the player's formations as icon cards, redrawn on every change of that
// formation; a tap opens the formation editor.
class EmbattleSimpleView : public core::VTRefBehaviour, public state::IEmbattleUpdateListener {
 public:
  enum Element { CardGrid = 1, CardTemplate = 2, PositionParentBase = 10 };
  enum Key { EditKey = 1 };

  int32_t embattleType = 0;
  const std::vector<Ref<VTGeneralIconItem>>& Items() const { return items; }

  void UpdateEmbattle(const Ptr<messages::NewPlayerEmbattleSequenceResponse>& val,
                      messages::EmbattleType type) override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  std::vector<Ref<VTGeneralIconItem>> items;
};

// A row of the condition list: the condition's text and a shortcut to where it can be met.
class EmbattleConditionItemView : public core::VTRefThriftBehaviour<data::EmbattleConditionItem> {
 public:
  enum Element { TextLabel = 1, ShortcutButton = 2 };
  int32_t GeneralId = 0;
  std::string GetLimitText() const;
  std::string GetGotoCmd() const;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// The screen that lists the formation conditions a chosen general does not meet.
class EmbattleConditionView : public VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 69095;
  enum Element { RowList = 1, RowTemplate = 100 };

  void Init(int32_t generalId, const List<Ptr<data::EmbattleConditionItem>>& conditions);
  const std::vector<Ref<EmbattleConditionItemView>>& Items() const { return items; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::vector<Ref<EmbattleConditionItemView>> items;
};

// The formation editor, as the summary opens it: it is told which formation to edit.
class IFormationEditor {
 public:
  virtual ~IFormationEditor() = default;
  virtual void SetEmbattleType(int32_t embattleType) = 0;
};

}  // namespace vt::ui
