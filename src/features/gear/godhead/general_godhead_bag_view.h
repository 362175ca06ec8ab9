#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/gear/godhead/general_godhead_show_panel.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::gear {

// What the godhead page hands the general's godhead bag: the general and the part to fill.
struct GeneralGodheadBagSettings {
  int32_t generalId = 0;
  int32_t generalLv = 0;
  int32_t generalSex = 0;
  int32_t generalSoldier = 0;
  GodHeadWeaponPart part = GodHeadWeaponPart::Right;
  // The artifact worn on the part now; null for an empty part.
  Ptr<messages::VTQ_WuQiBagResponse> current;
  // Told when the bag sends an equip, whose answer the page then takes.
  Callback<void()> onEquipSent;
};

// One artifact of the general's godhead bag: its cell, name, level requirement and the first
// restriction the general fails.
class GeneralGodheadBagItem : public core::VTRefBehaviour {
 public:
  enum Element { CellMount = 1, LevelLabel = 2, LimitLabel = 3, NameLabel = 4 };
  static constexpr int kLevelText = 7017;
  static constexpr float kCellScale = 1.3f;

  Ref<ui::ItemCellView> _item;
  Callback<void(Ptr<messages::VTQ_WuQiBagResponse>)> OnClickItem;

  void Init(const Ptr<messages::VTQ_WuQiBagResponse>& resp);
  void LevelColor(const glm::vec4& c);
  void LimitColor(const glm::vec4& c);
  void SetLimit(const std::string& tip);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  const Ptr<messages::VTQ_WuQiBagResponse>& Shown() const { return shown_; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_WuQiBagResponse> shown_;
  bool loading_ = false;
};

// The general's godhead bag (scene 1600021201): every godhead artifact of the bag for one part
// of one general, those he can wear now first, each with its level and first failed
// restriction. Choosing one opens the operation view with its equip button, grey with the
// restriction as its hint when he cannot wear it, beside the artifact worn now.
class GeneralGodheadBagView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 1600021201;
  enum Element { ListParent = 3, RowTemplate = 40, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  enum Request : int8_t { EquipRequest = 14 };
  static constexpr int32_t kGodheadType = 101;
  static constexpr int32_t kEverySoldier = 9999;
  static constexpr int kLevelTip = 50017;
  static constexpr int kLeftPartTip = 6251;
  static constexpr int kRightPartTip = 6252;
  static constexpr int kNeedTip = 6250;
  static constexpr int kGeneralTip = 6253;
  static constexpr int kFemaleText = 6255;
  static constexpr int kMaleText = 6254;
  static constexpr int kSoldierNames = 10404;
  static constexpr int kOperationTitle = 6232;
  static constexpr int kWornTitle = 6249;
  static constexpr const char* kNameSeparator = "、";

  // The restrictions of one artifact; an empty list restricts nothing.
  struct GodheadLimit {
    int32_t InstanceId = 0;
    std::vector<int32_t> NeedGeneralIds;
    std::vector<int32_t> NeedBodyParts;
    std::vector<int32_t> NeedSex;
    std::vector<int32_t> NeedSoldiersId;
  };

  int32_t GeneralId = 0;
  int32_t GeneralLv = 0;
  int32_t GeneralSex = 0;
  int32_t GeneralSoldier = 0;
  GodHeadWeaponPart Part = GodHeadWeaponPart::Right;
  Ptr<messages::VTQ_WuQiBagResponse> Current;
  Callback<void()> OnEquipSent;
  glm::vec4 metColor{0, 1, 0, 1};
  glm::vec4 unmetColor{1, 0, 0, 1};
  std::vector<Ref<GeneralGodheadBagItem>> generalGodheadBagItems;
  List<Ptr<messages::VTQ_WuQiBagResponse>> sortList =
      List<Ptr<messages::VTQ_WuQiBagResponse>>::Make();

  static void Open(GeneralGodheadBagSettings settings);
  void Apply(const GeneralGodheadBagSettings& settings);

  void FillBagItemData(List<Ptr<messages::VTQ_WuQiBagResponse>> itemDatas);
  bool MeetLevel(int32_t instanceId) const;
  bool MeetGeneral(int32_t instanceId) const;
  bool MeetBodyPart(int32_t instanceId) const;
  bool MeetSexs(int32_t instanceId) const;
  bool MeetSoldiers(int32_t instanceId) const;
  bool CanEquip(int32_t instanceId) const;
  std::string GetTip(int32_t instanceId, bool snapping) const;
  void ClickItem(Ptr<messages::VTQ_WuQiBagResponse> data);
  void _OnFunction(int keyEvent) override;

  // The parsed restrictions by instance id. Kept between bag screens, and emptied when another
  // player signs in, whose instance ids mean other artifacts.
  static std::map<int32_t, GodheadLimit>& LimitDict();
  static GodheadLimit ParseLimit(const messages::VTQ_WuQiBagResponse& item);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  const GodheadLimit* LimitOf(int32_t instanceId) const;
  Ptr<messages::VTQ_WuQiBagResponse> Find(int32_t instanceId) const;
  void Equip(Ptr<messages::VTQ_WuQiBagResponse> item);
  bool started_ = false;
};

}  // namespace vt::gear
