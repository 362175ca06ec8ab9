#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/family/military_flag.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
class VTGeneralChildIconItem;
}  // namespace vt::ui

namespace vt::campaign {

// The boss met on the children's board (scene 69023): its text, its generals and its drops; the
// fight key leads to the children's formation editor, from which the fight is asked for.
class ChildChessGameFightView : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element { TitleLabel = 1, BossLabel = 2, GeneralList = 3, DropList = 4 };
  enum Key { FightKey = 100 };
  static constexpr int32_t kBossText = 7114;
  static constexpr int32_t kChildIcon = 100020001;
  static constexpr int32_t kChessFightKind = 47;
  // The attribute that marks a child who cannot fight while below 1.
  static constexpr int8_t kFightableAttribute = 47;

  void Init(const Ptr<messages::MilitaryFlagEventInfo>& event,
            const Ptr<messages::MilitaryFlagBossInfo>& boss);
  void _OnFunction(int keyEvent) override;

  // Whether the saved formation of the board's fights must be filled again: set when one of
  // its children has the fight attribute below 1, none with no saved formation.
  static std::optional<bool> OnceKeyCheckOf(const messages::MilitaryFlagBossInfo& boss);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::MilitaryFlagBossInfo> _bossInfo;
  std::vector<Ref<ui::ItemCellView>> dropCells;
  std::vector<Ref<ui::VTGeneralChildIconItem>> generalIcons;
};

}  // namespace vt::campaign
