/*
 * Fills the pieces of a player comparison: buttons for a general, a child or a character, rows
 * that weigh one value of both players, and a panel of detail lines. Button and row store their
 * message first, because a later press is passed to the callback only when there is a message to
 * report. A row also needs details before it reports a press, and FillData turns the same type of
 * message into lines, own and other in turn. Without its table a piece draws nothing.
 */
#include "features/player/compare/player_compare_parts.h"

#include "app/utils/utils.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/player/player_texts.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr float kTurned = 180.0f;

}  // namespace

void PlayerCompareButton::Init(CompareButtonType buttonType,
                               const Ptr<messages::CompareGeneralMsg>& resp, CompareButtonDir dir) {
  // Kept before the table check, so that a press still has its message when the table is missing.
  Response = resp;
  ButtonType = buttonType;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  switch (buttonType) {
    case CompareButtonType::Child:
      ButtonDir(dir);
      // Without a message the names are emptied and the potential counts as 0, which replaces what
      // an earlier Init wrote.
      SetTypedText(*table, NameLabel, resp ? resp->General_name().Str() : "");
      SetTypedText(*table, NameCopyLabel, resp ? resp->General_name().Str() : "");
      // The stars are looked up once and reused. Ids the table lacks are left out, so the list may
      // be shorter than the range.
      if (_list.empty()) {
        for (int id = FirstStar; id <= LastStar; ++id) {
          if (Ref<ui::UISprite> star = table->GetEngineElement<ui::UISprite>(id))
            _list.push_back(star);
        }
      }
      VTRefDataBaseExtension::SetVisible(*table, PotentialLabel, false);
      VTRefDataBaseExtension::SetVisible(*table, ChildStars, true);
      ui::ViewUtils::FillChildStar(resp ? resp->General_potential() : 0, _list);
      return;
    case CompareButtonType::General:
      ButtonDir(dir);
      SetTypedText(*table, NameLabel, resp ? resp->General_name().Str() : "");
      SetTypedText(*table, NameCopyLabel, resp ? resp->General_name().Str() : "");
      VTRefDataExtension::SetText(*table, PotentialLabel,
                                  ui::ViewUtils::GetAttributeName(kPotentialAttribute) + " " +
                                      std::to_string(resp ? resp->General_potential() : 0));
      VTRefDataBaseExtension::SetVisible(*table, PotentialLabel, true);
      VTRefDataBaseExtension::SetVisible(*table, ChildStars, false);
      return;
    case CompareButtonType::Character:
      // Nothing is drawn for a character: Init reports it at once, without a press, so OnCallBack
      // has to be set before Init is called.
      if (OnCallBack && Response) OnCallBack(Ref<PlayerCompareButton>(this));
      return;
  }
}

void PlayerCompareButton::ButtonDir(CompareButtonDir dir) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The other side's 0 is written too, so a button used on the left before turns back.
  const glm::vec3 turn{0, dir == CompareButtonDir::Left ? kTurned : 0.0f, 0};
  // The own side's frames face the middle; the names are not turned, so they still read.
  for (int id : {Back, SelectedFrame}) {
    if (engine::Transform* part = table->GetEngineElementTransform(id)) {
      part->SetLocalEulerAngles(turn);
    }
  }
}

void PlayerCompareButton::ButtonSelect() {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, SelectedFrame, true);
}

void PlayerCompareButton::ButtonUnSelect() {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, SelectedFrame, false);
}

void PlayerCompareButton::OnFunction() {
  if (OnCallBack && Response) OnCallBack(Ref<PlayerCompareButton>(this));
}

// Gives the own share of the sum, held between 0 and 1: 300 against 100 gives 0.75. Equal values
// and a sum of zero or less give 0.5, which also avoids a division by zero. A negative value can
// push the share out of range: -10 against 30 is -0.5 and becomes 0, 30 against -10 is 1.5 and
// becomes 1.
float PlayerCompareDetailItem::Balance(int64_t selfValue, int64_t targetValue) {
  if (selfValue == targetValue) return 0.5f;
  // Both values become double before they are added, so that two large ones cannot overflow
  // int64_t.
  const double sum = static_cast<double>(selfValue) + static_cast<double>(targetValue);
  if (sum <= 0) return 0.5f;
  const double share = static_cast<double>(selfValue) / sum;
  return static_cast<float>(share < 0 ? 0.0 : share > 1 ? 1.0 : share);
}

void PlayerCompareDetailItem::Init(const Ptr<messages::CompareMsg>& resp) {
  Response = resp;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return;
  VTRefDataExtension::SetText(*table, NameLabel, resp->CompareTapName().Str());
  const int64_t self = resp->SelfValue();
  const int64_t target = resp->TargetValue();
  // White leaves the colour to the code put before the text.
  VTRefDataExtension::SetColor(*table, SelfLabel, kWhite);
  VTRefDataExtension::SetText(
      *table, SelfLabel, (self > target ? kBetterColour : kWorseColour) + resp->SelfDesc().Str());
  VTRefDataExtension::SetColor(*table, TargetLabel, kWhite);
  VTRefDataExtension::SetText(
      *table, TargetLabel,
      (target > self ? kBetterColour : kWorseColour) + resp->TargetDesc().Str());
  if (self == target) {
    VTRefDataExtension::SetSliderValue(*table, SliderBar, 0.5f);
  } else {
    // An uneven result moves the bar over kSliderSeconds, while an even one is set at once above.
    VTRefDataExtension::SetSliderValue(*table, SliderBar, Balance(self, target), true,
                                       kSliderSeconds);
  }
  VTRefDataBaseExtension::SetVisible(*table, Arrow, resp->HasDetailsInfo());
  // A row filled anew starts with its arrow closed, whatever it showed before.
  ButtonAnimation(false);
}

void PlayerCompareDetailItem::ButtonAnimation(bool open) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* arrow = table ? table->GetEngineElementTransform(Arrow) : nullptr;
  if (arrow) arrow->SetLocalEulerAngles({0, 0, open ? kTurned : 0.0f});
}

void PlayerCompareDetailItem::OnFunction() {
  if (onCallBack && Response && Response->HasDetailsInfo())
    onCallBack(Ref<PlayerCompareDetailItem>(this));
}

// Odd steps take the next own line and even steps the next of the other player: own lines a, b and
// other lines x, y give a, x, b, y. If either list is null the result is empty.
std::vector<std::string> PlayerCompareDetailDataPanel::Lines(const messages::CompareMsg& resp) {
  std::vector<std::string> lines;
  const List<protocol::String>& own = resp.SelfDetailsInfo();
  const List<protocol::String>& other = resp.TargetDetailsInfo();
  if (!own || !other) return lines;
  const int steps = own.Count() + other.Count();
  int nextOwn = 0;
  int nextOther = 0;
  for (int step = 1; step <= steps; ++step) {
    if (step % 2 == 1) {
      if (nextOwn < own.Count()) lines.push_back(own[nextOwn++].Str());
    } else if (nextOther < other.Count()) {
      lines.push_back(other[nextOther++].Str());
    }
  }
  return lines;
}

void PlayerCompareDetailDataPanel::FillData(const Ptr<messages::CompareMsg>& resp) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return;
  const std::vector<std::string> lines = Lines(*resp);
  auto texts = List<std::string>::Make();
  for (const std::string& line : lines) texts.Add(line);
  VTRefDataExtension::UpdateListRef<ui::UILabel, std::string>(
      *table, LineGrid, LineTemplate, labels, texts,
      [](ui::UILabel& label, const std::string& text) { label.SetText(text); });
  // Laid out after the labels are updated, since their number may have changed.
  VTRefDataExtension::Reposition(*table, LineGrid);
}

}  // namespace vt::player
