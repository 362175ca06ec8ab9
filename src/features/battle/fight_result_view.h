#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::battle {

// The small shared window over the outcome of a fight that was not played back: one of two
// result blocks, the player's name, a result text and the player's generals with their strength
// left, fallen first. Its opener fills it with `Init` once it has loaded.
class FightResultView : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element {
    FirstBlock = 1,
    SecondBlock = 2,
    Banner = 3,
    BannerKey = 300,
    FirstNameTail = 101,
    FirstOtherMark = 102,
    FirstNameHead = 105,
    FirstOwnMark = 106,
    FirstResultText = 107,
    FirstCards = 150,
    SecondNameTail = 201,
    SecondOtherMark = 202,
    SecondNameHead = 205,
    SecondOwnMark = 206,
    SecondResultText = 207,
    SecondCards = 250,
    FirstOpenGroup = 2000,
    SecondOpenGroup = 2001,
  };
  enum Child { CardChild = 50 };
  enum Key { CloseKey = 101 };
  static constexpr int kBannerImages = 10017;
  static constexpr int kResultTexts = 10806;

  std::vector<Ref<core::VTBaseRefBehaviour>> gradingGeneralItems;
  std::function<void()> OnClickButton;

  void Init(int8_t state, int32_t pId, const std::string& pName,
            const List<Ptr<messages::VTQ_GeneralResponse>>& generalList);
  // Fallen generals first in list order, then the others by strength left, largest first;
  // generals without attributes are left out.
  static std::vector<Ptr<messages::VTQ_GeneralResponse>> OrderGenerals(
      const List<Ptr<messages::VTQ_GeneralResponse>>& generals);
  // The parts of a name joined by '#'; a name without '#' is one part. '#' is one byte that no
  // UTF-8 character contains, so no character is cut.
  static std::vector<std::string> SplitName(const std::string& name);
  void OnClose() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnFunction(int keyEvent) override;
};

}  // namespace vt::battle
