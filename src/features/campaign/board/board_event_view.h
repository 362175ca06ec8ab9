#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ref.h"
#include "features/campaign/board/board_records.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::campaign::board {

// The event dialog of a board: a site's event (title, name, picture, points, text and rewards) or
// a buff's detail (its icon in place of the rewards). Its buttons close it and tell the opener.
class BoardEventView : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element {
    TitleLabel = 1,
    NameLabel = 2,
    IconTexture = 3,
    IntegralLabel = 4,
    DescLabel = 5,
    RewardGrid = 6,
    FirstButtons = 7,
    SecondButtons = 8,
    BuffIconTemplate = 20
  };
  enum BuffIconElement { BuffIcon = 2 };
  static constexpr int32_t kIntegralText = 2214;
  // The button codes: the first pair of buttons, or the second.
  static constexpr int32_t kFirstButtonsCode = 2;
  static constexpr int32_t kSecondButtonsCode = 3;

  // Run after a button closed the dialog; the back key closes it without.
  Callback<void()> OnCallback;

  void Init(const BoardEvent& event);
  void FillData(const BoardEvent& event);
  // A dialog filled again adds the new buff's icon beside those it shows.
  void FillBuffData(const BoardBuff& buff);
  void ShowButton(int32_t code);
  void _OnFunction(int keyEvent) override;
};

}  // namespace vt::campaign::board
