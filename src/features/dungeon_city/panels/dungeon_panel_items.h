#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/dungeon/dungeon_map.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class UILabel;
class UISprite;
class UITable;
class UITexture;
}  // namespace vt::ui

namespace vt::dungeon_city {

class VTQDungeonPanel;

// One map of a dungeon as a line of the dungeon panel: its name in colour once the player's
// progress has reached it, greyed with the level it needs until then. Its parts are set in the
// template.
class DungeonListItem : public engine::Component {
 public:
  static constexpr int kRequiredLevelText = 7012;
  static constexpr glm::vec4 kLockedColor{0.5f, 0.5f, 0.5f, 1};

  Ref<ui::UILabel> NameLabel;
  Ref<ui::UILabel> Level;
  Ref<ui::UILabel> States;
  Ref<ui::UILabel> RequrieLevel;
  Ref<ui::UISprite> CityTex;
  Ref<ui::UISprite> BgSprite;
  glm::vec4 OriginColor{244 / 255.f, 211 / 255.f, 181 / 255.f, 1};

  const Ptr<messages::VTQ_DungeonMapResponse>& Data() const { return _data; }
  void SetData(const Ptr<messages::VTQ_DungeonMapResponse>& data);
  // The line that stands in for the expanded map while it is folded: its name only.
  void SetFakeData(const Ptr<messages::VTQ_DungeonMapResponse>& data);
  // Whether the player's map and dungeon progress have both reached `map`.
  static bool IsReached(const messages::VTQ_DungeonMapResponse& map);
  // The line's button: the panel chooses the map.
  void OnClick();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_DungeonMapResponse> _data;
};

// One dungeon general inside the expanded map: name, portrait, boss or normal frame and the mark
// of a passed general.
class DungeonItem : public engine::Component {
 public:
  static constexpr const char* kBossFrame = "10010100";
  static constexpr const char* kNormalFrame = "10010090";
  static constexpr int kHalfLengthRole = 31;
  static constexpr int32_t kPassed = 2;

  Ref<ui::UISprite> BgSprite;
  Ref<ui::UISprite> AttackedSprite;
  Ref<ui::UILabel> NameLabel;
  Ref<ui::UITexture> TypeTex;

  const Ptr<messages::VTQ_DungeonGeneralResponse>& Data() const { return _data; }
  void SetData(const Ptr<messages::VTQ_DungeonGeneralResponse>& data);
  // Only the passed mark.
  void UpdateData(const Ptr<messages::VTQ_DungeonGeneralResponse>& data);
  void OnClick();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_DungeonGeneralResponse> _data;
};

// The marker of the expanded map's award entry, which the panel's award tap receives.
class DungeonRewardItem : public engine::Component {
 public:
  void OnClick();

  static void Describe(engine::ComponentRegistry& registry);
};

// The expanded map of the dungeon panel: its title over a row of its dungeon generals and, when
// the map has one, its award entry; the background grows with the entries.
class DungeonExtendItem : public engine::Component {
 public:
  static constexpr int kEntryWidth = 98;
  static constexpr int kBorderWidth = 28;

  Ref<ui::UITable> ExtendTable;
  Ref<ui::UILabel> TitleLabel;
  Ref<ui::UISprite> BgSprite;
  Ref<engine::SceneObject> ItemObj;
  Ref<engine::SceneObject> RewardItemObj;
  // Template values the layout does not read.
  int32_t Width = 0;
  int32_t Offset = 0;

  const Ptr<messages::VTQ_DungeonMapResponse>& MapData() const { return mData; }
  void SetData(const Ptr<messages::VTQ_DungeonMapResponse>& data);
  // Every general entry of the last fill that shows `data`'s general is filled with it again.
  void UpdateData(const Ptr<messages::VTQ_DungeonGeneralResponse>& data);
  // Whether an entry of the last fill shows a boss that is passed: only then can the award go.
  bool GetCurrentBossState() const;
  void RemoveAllTmpObjs();
  const std::vector<Ref<engine::SceneObject>>& Entries() const { return tmpObjs; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_DungeonMapResponse> mData;
  std::vector<Ref<engine::SceneObject>> tmpObjs;
};

// A stand-in of the world map inside other screens; it shows nothing of its own.
class VTQWorldMap : public engine::Component {
 public:
  void SetData() {}

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::dungeon_city
