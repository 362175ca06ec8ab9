#include <string>
#include <utility>
#include <vector>

#include "feature_samples.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/package.h"
#include "protocol/item/weapon.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_bag_mgr.h"

// The bag as a player finds it some weeks in, and a package opened on its choices.
namespace vt::screenshot {
namespace {

constexpr int kBag = 60301;
constexpr int kPropSelect = 60302;

struct SampleItem {
  int32_t id;
  const char* name;
  int32_t nums;
  int8_t trait;
  bool usable;
};

Ptr<messages::VTQ_BagResponse> BagItem(int32_t instance, const SampleItem& item) {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(item.id);
  detail->SetGoodsName(item.name);
  detail->SetTrait(item.trait);
  detail->SetIconID(item.id);
  detail->SetDescription("Kept in the bag.");
  detail->SetIsCanUse(item.usable);
  detail->SetIsCanSellNpc(true);
  auto bag = MakePtr<messages::VTQ_BagResponse>();
  bag->SetInstanceID(instance);
  bag->SetItemId(item.id);
  bag->SetNums(item.nums);
  bag->SetIndex(instance);
  bag->SetItemDetail(detail);
  return bag;
}

std::function<void()> Opening(int sceneId) {
  if (sceneId != kBag) return nullptr;
  return [] {
    const std::vector<SampleItem> items = {
        {1001, "Iron Sword", 1, 1, true},     {1002, "Bamboo Scroll", 8, 2, false},
        {1003, "Jade Disc", 15, 3, false},    {1004, "Red Gem", 22, 4, false},
        {1005, "Silk Bolt", 6, 1, false},     {1006, "Supply Chest", 3, 2, true},
        {1007, "Tiger Tally", 2, 4, false},   {1008, "War Drum", 1, 3, false},
        {1009, "Horse Feed", 40, 0, true},    {1010, "Copper Coins", 99, 0, false},
        {1011, "Healing Herb", 12, 1, true},  {1012, "Iron Ore", 30, 1, false},
        {1013, "Oak Bow", 1, 2, false},       {1014, "Seal of Office", 1, 5, false},
        {1015, "Wine Jar", 5, 1, true},       {1016, "Battle Map", 2, 3, false},
        {1017, "Lacquer Box", 4, 2, false},   {1018, "Spear Shaft", 9, 1, false},
        {1019, "General's Chest", 3, 4, true}};
    auto list = List<Ptr<messages::VTQ_BagResponse>>::Make();
    int32_t instance = 500;
    for (const SampleItem& item : items) list.Add(BagItem(instance++, item));
    state::PlayerBagMgr::Instance()->Init(list, true);
    resources::SceneMgr::Instance()->LoadAsync(kBag);
  };
}

Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId != kPropSelect) return nullptr;
  auto answer = MakePtr<messages::VTQ_OpenPackageResponse>();
  answer->SetRespType(0);
  answer->SetOrginItemId(1019);
  auto choices = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  choices.Add(SampleEntry(2001, "Gold Ingots", 500, 0));
  choices.Add(SampleEntry(2002, "War Horse", 1, 0));
  choices.Add(SampleEntry(1002, "Bamboo Scroll", 5, 0));
  choices.Add(SampleEntry(1004, "Red Gem", 2, 0));
  answer->SetAwardResourceList(choices);
  return answer;
}

}  // namespace

FeatureSamples BagSamples() {
  FeatureSamples samples;
  samples.opening = Opening;
  samples.screenRecord = ScreenRecord;
  return samples;
}

}  // namespace vt::screenshot
