#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/config/const_dict.h"
#include "core/components/neighbour_services.h"
#include "core/serialize/thrift_extension.h"
#include "core/services/vt_services.h"
#include "net/net_pool_helper.h"
#include "net/response_case_registry.h"
#include "protocol/config/const_dict.h"
#include "protocol/general/general.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/player_attribute.h"
#include "state/state_install.h"
#include "support/feature_test.h"
#include "support/screen_test.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/vt_scene_viewer_forms.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/controls/ui_table.h"

namespace vt::ui::testing {

using messages::PlayerAttribute;
using messages::ResponseId;
using Resource = messages::VTQ_ResourceResponse;
using Resources = List<Ptr<Resource>>;

using MemoryTables = vt::testing::MemoryTables;
using UnitLoader = vt::testing::UnitLoader;

// Hands the stores' own response cases every message a test or a scenario delivers.
class StoreForwarder final : public Trackable, public core::IResponseParser {
 public:
  void OnParseResponse(const core::ResponseWrapper& resp) override {
    net::ResponseCaseRegistry::Instance()->Run(
        net::NetPoolHelper::CreateResponse(resp.responseType, resp.response));
  }
};

// The screen tests of the shared components: constants from memory, the player stores fed by
// their own response cases, and pooled item cells made in code as their template lays them out.
class ComponentTest : public vt::testing::ScreenTest {
 public:
  ComponentTest();
  ~ComponentTest() override;

  // Constants, as the constant dictionary's table gives them.
  void SetText(int32_t id, std::string text);
  void SetI32(int32_t id, int32_t value);
  void SetI32Dict(int32_t id, const std::map<int32_t, int32_t>& values);
  void SetI32List(int32_t id, const std::vector<int32_t>& values);
  void SetStringDict(int32_t id, const std::map<int32_t, std::string>& values);

  // Pushes of the server, through the stores' cases and then to the screens.
  void PushAttribute(PlayerAttribute attribute, int64_t value);
  void PushBag(int32_t instanceId, int32_t itemId, int32_t count);
  void PushGeneral(const Ptr<messages::VTQ_GeneralResponse>& general);
  void Push(ResponseId id, const Ptr<protocol::TBase>& message);
  // A heartbeat from the server: the scenario answers what was sent since the last one.
  void Heartbeat();
  // Signs the cast's lord in: the scenario's answer to entering the game fills the stores.
  void EnterGameAsTheLord();

  // A cell of the common template, made under `parent`.
  static Ref<engine::SceneObject> MakeItemCell(engine::Scene& scene, engine::Transform* parent);
  // A plain button unit (the extra buttons of cost cells), with a label part 3.
  static Ref<engine::SceneObject> MakeButtonUnit(engine::Scene& scene, engine::Transform* parent);
  static std::string LabelText(core::IVTRefData& table, int id);
  static bool Shown(core::IVTRefData& table, int id);

  Ptr<UnitLoader> loader = MakePtr<UnitLoader>();

 private:
  void PutConstants();
  Ptr<MemoryTables> tables_ = MakePtr<MemoryTables>();
  Ptr<data::ConstStringDict> constants_ = MakePtr<data::ConstStringDict>();
  Ptr<StoreForwarder> forwarder_ = MakePtr<StoreForwarder>();
};

// A screen that holds what a test places: only a root and the parts the test builds.
class HostView : public VTSceneViewerNoneResponse {};
constexpr int kHostScene = 69901;

// Records the tests build.
Ptr<Resource> ItemCost(int32_t itemId, int32_t num, const std::string& name, int8_t goodsType = 0);
Ptr<Resource> Currency(int8_t kind, int32_t num, std::string name, int32_t icon);

}  // namespace vt::ui::testing
