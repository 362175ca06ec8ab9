#pragma once

#include <cstdint>

#include "base/ref.h"
#include "features/army/character/character_tab.h"
#include "protocol/general/dragon_soul.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::army {

class DragonSoulSelectPanel;

// The dragon soul's attribute lines, the same on the tab and wherever else the soul is shown: the
// current level's values under elements 100, 101, … and the next level's under 200, 201, …. A
// soul of level 0 has no current map and shows every next attribute at 0; a soul at the top level
// has no next map and repeats the current lines.
struct DragonSoulAttributes {
  static constexpr int kLineText = 7048;
  static constexpr int32_t kRatio = 10000;
  enum Element { CurrentLines = 100, NextLines = 200 };
  // How many lines a template offers in each column.
  static constexpr int kMostLines = 20;

  static void FillAttributeValue(core::IVTRefData& table, messages::VTQ_LoongSoulResponse& resp);
};

// The dragon-soul tab of the character screen (component 68039): the soul's level, its
// experience towards the next level, and its attributes now and at the next level, all from
// answer 329.
class DragonSoulTabView : public CharacterTab<messages::VTQ_LoongSoulResponse> {
 public:
  static constexpr int kComponentId = 68039;
  static constexpr int16_t kResponseId = 329;
  static constexpr int kLevelText = 6023;
  static constexpr int kExpText = 1005;
  enum Element {
    HiddenOnCreate = 1,
    LevelLabel = 2,
    ExpBar = 3,
    ExpLabel = 4,
    PanelParent = 999,
  };
  enum Key { FeedKey = 100 };
  enum RespType : int8_t { Initial = 0, Fed = 1 };
  enum ReqType : int8_t { LoadRequest = 0, FeedRequest = 1 };

  // The last answer, whatever its kind.
  Ptr<messages::VTQ_LoongSoulResponse> resp;
  // The feeding panel, loaded on the first press.
  Ref<DragonSoulSelectPanel> selectPanel;

  // Opens the feeding panel with the last answer.
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  // The level's text: the prefix of ConstDict 6023 and the level.
  static std::string LevelText(int32_t level);
  // The experience's text: ConstDict 1005 with the experience and what the level needs.
  static std::string ExpText(int32_t exp, int32_t upgrade);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int16_t ResponseId() const override { return kResponseId; }
  void Load() override;
  void _OnStart() override;
  void _OnInit() override;
  void ReleasePanels() override;

 private:
  bool panelLoading_ = false;
};

}  // namespace vt::army
