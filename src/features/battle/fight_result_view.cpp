/*
 * Shows the outcome of a fight in one of two alternative blocks of the same window. Waking hides
 * both blocks and picks the banner; Init then uses the state to choose a block, fills in the name,
 * marks and text, and adds one card per general in the order OrderGenerals gives. Init therefore
 * has to run after waking, or its block would be hidden again. The cards are remembered in a list
 * so that closing can reach them and hide their fallen marks.
 */
#include "features/battle/fight_result_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "base/text.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/transform.h"
#include "features/battle/vtf_fight_result_panel.h"
#include "protocol/general/general_attribute.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::battle {
namespace {

using X = ui::VTRefDataExtension;
using B = core::VTRefDataBaseExtension;
using General = messages::VTQ_GeneralResponse;

constexpr int kStrengthAttribute = 47;

// Reads the first attribute with the strength id, preferring the long value when it is set. A
// general without that attribute yields 0 and so counts as fallen in OrderGenerals.
int64_t Strength(const General& general) {
  for (const auto& attribute : general.AttributeList()) {
    if (!attribute || attribute->Attribute_id() != kStrengthAttribute) continue;
    return attribute->__isset.attribute_value_long ? attribute->Attribute_value_long()
                                                   : attribute->Attribute_value();
  }
  return 0;
}

}  // namespace

void FightResultView::_OnAwake() {
  ui::VTSceneViewerNoneResponse::_OnAwake();
  auto table = RefData();
  if (!table) return;
  B::SetVisible(*table, FirstBlock, false);
  B::SetVisible(*table, SecondBlock, false);
  int key = 0;
  table->VTRefSet<int>(BannerKey, [&](const int& value) { key = value; });
  // A template without a banner key, or a key the dictionary does not name, keeps its plate.
  const int image = app::ConstDict::Instance()->GetI32DictValue(kBannerImages, key, 0);
  if (image > 0)
    X::SetTexture(*table, Banner, image, static_cast<int>(app::VTLResType::TextureUIImage));
}

std::vector<std::string> FightResultView::SplitName(const std::string& name) {
  return SplitAt(name, '#');
}

std::vector<Ptr<General>> FightResultView::OrderGenerals(const List<Ptr<General>>& generals) {
  std::vector<Ptr<General>> fallen, standing;
  for (const auto& general : generals) {
    // Tested first, because Strength walks the attribute list without checking it.
    if (!general || !general->AttributeList()) continue;
    (Strength(*general) <= 0 ? fallen : standing).push_back(general);
  }
  // Larger shares first; equal shares keep their list order.
  std::vector<std::pair<float, std::size_t>> order;
  order.reserve(standing.size());
  for (std::size_t i = 0; i < standing.size(); ++i) {
    // Each share is worked out once and paired with its index, so the sort moves small pairs and
    // does not recompute shares in every comparison.
    order.emplace_back(VTFightResultGeneralItem::StrengthShare(*standing[i]), i);
  }
  // std::sort does not keep equal elements in order, so the index decides ties: shares 0.3, 0.9,
  // 0.3 come out as indexes 1, 0, 2.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  // The fallen list doubles as the result; the sorted generals are appended behind it.
  for (const auto& [share, i] : order) fallen.push_back(standing[i]);
  return fallen;
}

void FightResultView::Init(int8_t state, int32_t pId, const std::string& pName,
                           const List<Ptr<General>>& generalList) {
  auto table = RefData();
  if (!table) return;
  // States 10 to 19 use the first block and 20 to 29 the second. Any other state, such as 5 or 30,
  // hides both, and no cards are added.
  bool first = state >= 10 && state <= 19;
  bool second = state >= 20 && state <= 29;
  B::SetVisible(*table, FirstBlock, first);
  B::SetVisible(*table, SecondBlock, second);
  // The last digit selects the result text. The second block negates it, so state 13 looks up 3
  // and state 23 looks up -3 in the same dictionary.
  int key = state % 10;
  std::vector<std::string> name = SplitName(pName);
  // A name without '#' shows whole in the first part.
  std::string head = name[0];
  // Only the first two parts are shown: "a#b#c" gives head "a" and tail "b".
  std::string tail = name.size() > 1 ? name[1] : std::string();
  bool own = pId == app::VTUserInfo::GameUserId;
  glm::vec4 colour = own ? app::Utils::GetMineNameColor() : app::Utils::GetOtherNameColor();
  int cards = 0;
  // The two blocks have the same parts under different element ids, so one routine fills either
  // from the ids it is given.
  auto fill = [&](int tailId, int headId, int otherId, int ownId, int group, int textId,
                  int textKey) {
    X::SetText(*table, tailId, tail);
    X::SetText(*table, headId, head);
    X::SetGradientColor(*table, tailId, glm::vec4(1), colour);
    X::SetGradientColor(*table, headId, glm::vec4(1), colour);
    // Exactly one of the two marks is visible, depending on whether the name is that of the local
    // player.
    B::SetVisible(*table, otherId, !own);
    B::SetVisible(*table, ownId, own);
    X::StartAnimation(*table, group, true, true);
    X::SetText(*table, textId,
               app::ConstDict::Instance()->GetStringDictValue(kResultTexts, textKey).Str());
  };
  if (first) {
    cards = FirstCards;
    fill(FirstNameTail, FirstNameHead, FirstOtherMark, FirstOwnMark, FirstOpenGroup,
         FirstResultText, key);
  } else if (second) {
    cards = SecondCards;
    fill(SecondNameTail, SecondNameHead, SecondOtherMark, SecondOwnMark, SecondOpenGroup,
         SecondResultText, -key);
  }
  // `cards` is still 0 when neither block was chosen, so there is no container to put cards into.
  if (!generalList || cards == 0) return;
  for (const auto& general : OrderGenerals(generalList)) {
    auto card = B::Instantiate<VTFightResultGeneralItem>(*table, cards, CardChild);
    if (!card) continue;
    card->SetData(general, false);
    // Kept for OnClose, which goes through this list to reset the cards.
    gradingGeneralItems.push_back(Ref<core::VTBaseRefBehaviour>(&*card));
  }
  // Done once, after the loop, so the layout covers all the cards added.
  X::Reposition(*table, cards);
}

void FightResultView::_OnFunction(int keyEvent) {
  if (keyEvent != CloseKey) return;
  // Runs before OnClose, so the opener's callback still finds the cards as Init left them.
  if (OnClickButton) OnClickButton();
  OnClose();
}

void FightResultView::OnClose() {
  for (const auto& card : gradingGeneralItems) {
    // Tolerates both an empty card reference and a card without a table, so one such card does not
    // stop the rest from being reset.
    if (auto table = card ? card->RefData() : nullptr) {
      B::SetVisible(*table, VTFightResultGeneralItem::FallenMark, false);
    }
  }
  ui::VTSceneViewerNoneResponse::OnClose();
}

void FightResultView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FightResultView>(ui::DescribeScreen<FightResultView>);
}

}  // namespace vt::battle
