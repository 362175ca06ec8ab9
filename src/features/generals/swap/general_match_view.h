#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/cross_server/ladder.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralIconItem;
class VTGeneralAbstractItem;
}  // namespace vt::ui

namespace vt::generals {

// The match screen (scene 16000216): for one general, the generals that the cross-server ladder
// recommends beside it, in two tabs: those of a named ranking player, and the common picks. Each
// general opens the view of a general, marked when the player does not own it.
class GeneralMatchView : public ui::VTSceneViewer<messages::VTQ_CrossServiceLadderResponse> {
 public:
  static constexpr int kSceneId = 16000216;
  static constexpr int32_t kIconCard = 100020000;
  enum Element {
    PlayerGroup = 100,
    PlayerTable = 101,
    PlayerLine = 102,
    CommonGroup = 200,
    CommonTable = 201,
    CloseButton = 900
  };
  // The first tab (key 2) is the ranking player's.
  enum Key { CommonKey = 1, PlayerKey = 2, PlayerInfoKey = 999, CloseKey = 900 };
  enum Answer : int8_t { PlayerAnswer = 15, CommonAnswer = 16 };
  // On each icon: its full-soul mark, hidden here, and its mark of a general not owned.
  static constexpr int kSoulFullPart = 42;
  static constexpr int kNotOwnedPart = 55;
  static constexpr const char* kLineGap = "    ";
  // As wide as the icon card's name plate: a longer name shrinks to fit.
  static constexpr int kNameWidth = 124;
  // Where the not-owned mark stands over the portrait's centre, and the rim it reads in.
  // Under the card's name strip, from the card's middle.
  static constexpr double kMarkHeight = -78;
  static constexpr glm::vec4 kMarkColour{0.62f, 0.17f, 0.15f, 1.0f};

  // The general the screen is about, set by its opener; the chosen tab asks for its matches.
  int32_t MatchGeneralId() const { return matchGeneralId_; }
  void SetMatchGeneralId(int32_t value);
  int32_t _otherPlayerUserId = 0;
  std::vector<Ref<ui::VTGeneralIconItem>> heroListItems;
  std::vector<Ref<ui::VTGeneralIconItem>> commonHeroItems;

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;

 private:
  void Ask(int8_t reqType);
  void PressChosenTab();
  void BindList(int tableId, std::vector<Ref<ui::VTGeneralIconItem>>& items,
                const List<Ptr<messages::VTQ_GeneralResponse>>& generals);
  void OnIconClick(Ref<ui::VTGeneralAbstractItem> icon);
  static void MarkNotOwned(ui::VTGeneralIconItem& icon);

  int32_t matchGeneralId_ = 0;
  bool started_ = false;
};

}  // namespace vt::generals
