#pragma once

#include <initializer_list>
#include <string>

#include "features/generals/swap/swap_install.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::generals::testing {

// The swap and match screens in front of a player who owns a few generals, with their texts and
// the parts they load (icon cards, the cost list) served from the packed content.
class SwapTest : public vt::testing::FeatureTest {
 protected:
  SwapTest() {
    InstallSwap(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(6174, "This general cannot be chosen.");
    SetText(6197, " ★");
    SetText(6198, "The two generals trade places.");
    SetText(6208, "none");
    SetText(7017, "Lv.{0}");
    SetText(7075, "Give {0} for {1}?");
    SetText(6380, "Choose a general to receive first.");
    SetI32Dict(100046, Stars());
    SetStringDict(100054, Categories());
  }
  ~SwapTest() override { vt::testing::PackedComponents::Uninstall(); }

  static Map<int32_t, int32_t> Stars() {
    auto tiers = Map<int32_t, int32_t>::Make();
    for (int tier = 0; tier <= 5; ++tier) tiers.Set(tier, 9400 + tier);
    return tiers;
  }
  static Map<int32_t, protocol::String> Categories() {
    auto names = Map<int32_t, protocol::String>::Make();
    names.Set(1, protocol::String("Infantry"));
    names.Set(2, protocol::String("Cavalry"));
    return names;
  }

  static Ptr<messages::VTQ_GeneralResponse> General(int32_t id, const std::string& name,
                                                    int32_t stars = 4, int32_t medal = 1) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(id);
    general->SetName(name);
    general->SetIcon(id);
    general->SetLevel(40);
    general->SetTrait(4);
    general->SetStar_lvl(stars);
    general->SetCategory_id(2);
    general->SetCategory_level(3);
    general->SetMedal_level(medal);
    general->SetState(0);
    return general;
  }

  // The player's general records, as the server sends them when the game is entered.
  void Own(std::initializer_list<Ptr<messages::VTQ_GeneralResponse>> generals) {
    auto list = MakePtr<messages::VTQ_GeneralListResponse>();
    list->SetGeneralList(List<Ptr<messages::VTQ_GeneralResponse>>(generals));
    Push(messages::ResponseId::GeneralList, list);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

}  // namespace vt::generals::testing
