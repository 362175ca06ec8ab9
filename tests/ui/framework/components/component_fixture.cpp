/*
 * Gives component tests their surroundings: constants kept in memory, stores fed by messages, and
 * cells and buttons built in code. The constant setters change one shared record and publish it
 * again through PutConstants. The push helpers turn plain values into response messages and send
 * them through Push, and the forwarder registered in the constructor passes the listed kinds on to
 * the stores. The destructor takes back those registrations before it removes the stores.
 */
#include "component_fixture.h"

#include <utility>

#include "net/request_factory.h"
#include "protocol/framework/bare.h"
#include "resources/guide/guide_install.h"
#include "state/player_bag_mgr.h"
#include "support/log_expectations.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui::testing {

namespace {

// The constructor and the destructor walk this same list, so each registration is taken back. A
// response that a store needs has to be listed here, or the forwarder never sees it.
constexpr ResponseId kStoreCases[] = {ResponseId::UpdatePlayerAttribute,
                                      ResponseId::UpdatePLayerAttributeList,
                                      ResponseId::UpdateGeneralAttribute,
                                      ResponseId::UpdateGeneralAttributeList,
                                      ResponseId::PlayerBag,
                                      ResponseId::PlayerBagItemUpdate,
                                      ResponseId::PlayerBagUpdate,
                                      ResponseId::General,
                                      ResponseId::GeneralList,
                                      ResponseId::NewPlayerEmbattle,
                                      ResponseId::CDTime,
                                      ResponseId::CDTimeList,
                                      ResponseId::Quest,
                                      ResponseId::QuestList,
                                      ResponseId::PlayerWeapon};

}  // namespace

// The table and loader services are registered first, so the constants and the stores installed
// after them can already find both.
ComponentTest::ComponentTest() {
  constants_->SetVersion("1");
  core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables_);
  core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
  PutConstants();
  state::StateInstall::Install();
  resources::GuideInstall::Install();
  auto handlers = core::VTServices::Find<core::IResponseHandlers>();
  // The handler is handed over by reference while the fixture owns it, which is why the destructor
  // has to unregister it.
  for (ResponseId id : kStoreCases) handlers->Register(static_cast<int16_t>(id), *forwarder_);
  // The recipe asks for the scene when a cell is loaded, not here, and it captures the fixture, so
  // it must not run after the fixture is gone.
  loader->recipes[ItemCellView::kCellPrefab] = [this](engine::Transform* parent) {
    return MakeItemCell(Scene(), parent);
  };
  loader->recipes[ItemCellView::kCostCellPrefab] = loader->recipes[ItemCellView::kCellPrefab];
  for (int button : {6804501, 6804502}) {
    loader->recipes[button] = [this](engine::Transform* parent) {
      return MakeButtonUnit(Scene(), parent);
    };
  }
  // Both patterns take two values: 3 and 5 read "3/5". The second pattern wraps only the first
  // value in a red colour tag.
  SetText(8004, "{0}/{1}");
  SetText(8005, "[FF0000]{0}[-]/{1}");
}

// Runs before the members are destroyed, so the forwarder still exists while it is unregistered.
// The stores go last, when the forwarder can bring them no more messages.
ComponentTest::~ComponentTest() {
  auto handlers = core::VTServices::Find<core::IResponseHandlers>();
  for (ResponseId id : kStoreCases) handlers->Unregister(static_cast<int16_t>(id), *forwarder_);
  state::StateInstall::Uninstall();
}

// Puts the record in the table and resets the reader, which could otherwise go on answering from
// what it read before. The check keeps this from creating the reader merely to reset it.
void ComponentTest::PutConstants() {
  tables_->Put("ConstStringDict", *constants_);
  if (app::ConstDict::HasInstance()) app::ConstDict::Instance()->OnSingletonReset();
}

// Adds to the texts set earlier, and a repeated id replaces its text. On the first call the record
// has no map yet, so one is made and handed back through the setter. The other constant setters
// work the same way.
void ComponentTest::SetText(int32_t id, std::string text) {
  auto texts =
      constants_->StrDicts() ? constants_->StrDicts() : Map<int32_t, protocol::String>::Make();
  texts.Set(id, protocol::String(std::move(text)));
  constants_->SetStrDicts(texts);
  PutConstants();
}

void ComponentTest::SetI32(int32_t id, int32_t value) {
  auto values = constants_->I32Dicts() ? constants_->I32Dicts() : Map<int32_t, int32_t>::Make();
  values.Set(id, value);
  constants_->SetI32Dicts(values);
  PutConstants();
}

// The inner dictionary is built new and replaces the old one of that id as a whole: after {1: 10}
// and then {2: 20}, only key 2 is left. Other ids keep theirs.
void ComponentTest::SetI32Dict(int32_t id, const std::map<int32_t, int32_t>& values) {
  auto dicts = constants_->I32DDicts() ? constants_->I32DDicts()
                                       : Map<int32_t, Map<int32_t, int32_t>>::Make();
  auto dict = Map<int32_t, int32_t>::Make();
  for (auto& [k, v] : values) dict.Set(k, v);
  dicts.Set(id, dict);
  constants_->SetI32DDicts(dicts);
  PutConstants();
}

// Keeps the order of the values. An empty vector stores an empty list under the id, which is not
// the same as having no entry.
void ComponentTest::SetI32List(int32_t id, const std::vector<int32_t>& values) {
  auto lists =
      constants_->I32LDicts() ? constants_->I32LDicts() : Map<int32_t, List<int32_t>>::Make();
  auto list = List<int32_t>::Make();
  for (int32_t v : values) list.Add(v);
  lists.Set(id, list);
  constants_->SetI32LDicts(lists);
  PutConstants();
}

void ComponentTest::SetStringDict(int32_t id, const std::map<int32_t, std::string>& values) {
  auto dicts = constants_->StrDDicts() ? constants_->StrDDicts()
                                       : Map<int32_t, Map<int32_t, protocol::String>>::Make();
  auto dict = Map<int32_t, protocol::String>::Make();
  for (auto& [k, v] : values) dict.Set(k, protocol::String(v));
  dicts.Set(id, dict);
  constants_->SetStrDDicts(dicts);
  PutConstants();
}

// Narrows the id to 16 bits just as the constructor does when it registers the handlers, so the
// two match.
void ComponentTest::Push(ResponseId id, const Ptr<protocol::TBase>& message) {
  Deliver(static_cast<int16_t>(id), message);
}

void ComponentTest::Heartbeat() {
  Deliver(static_cast<int16_t>(ResponseId::HeartBeat),
          MakePtr<messages::bare::HeartBeatResponse>());
}

// The order matters: the scenario has to be chosen before the request goes out, and its answer
// comes only with the heartbeat that follows.
void ComponentTest::EnterGameAsTheLord() {
  UseScenario("cast.json");
  net::RequestFactory::SendEnterGameRequest();
  Heartbeat();
}

void ComponentTest::PushAttribute(PlayerAttribute attribute, int64_t value) {
  auto update = MakePtr<messages::UpdatePlayerAttributeResponse>();
  update->SetAttribute_id(static_cast<int16_t>(attribute));
  // The message has a 32-bit and a 64-bit field, and only one is set. 2147483647 still goes in the
  // short one, 2147483648 in the long one.
  if (value > INT32_MAX || value < INT32_MIN) {
    update->SetAttribute_value_long(value);
  } else {
    update->SetAttribute_value(static_cast<int32_t>(value));
  }
  Push(ResponseId::UpdatePlayerAttribute, update);
}

void ComponentTest::PushBag(int32_t instanceId, int32_t itemId, int32_t count) {
  // An instance the bag already holds gets only its new count, and itemId is ignored: pushing
  // instance 1 again with another item changes the number, not the item. An unknown instance is
  // sent as a full bag entry instead.
  if (state::PlayerBagMgr::Instance()->GetByK1(instanceId)) {
    auto update = MakePtr<messages::VTQ_PlayerBagItemUpdateResponse>();
    update->SetInstance_id(instanceId);
    update->SetNums(count);
    return Push(ResponseId::PlayerBagItemUpdate, update);
  }
  auto item = MakePtr<messages::VTQ_BagResponse>();
  item->SetInstanceID(instanceId);
  item->SetItemId(itemId);
  item->SetNums(count);
  auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
  bag->SetBagResponse(item);
  Push(ResponseId::PlayerBag, bag);
}

void ComponentTest::PushGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  Push(ResponseId::General, general);
}

// Builds the parts with their ids but mostly without content, so what a test reads from a cell was
// put there by the view.
Ref<engine::SceneObject> ComponentTest::MakeItemCell(engine::Scene& scene,
                                                     engine::Transform* parent) {
  Ref<engine::SceneObject> root = scene.CreateObject("item cell", parent);
  root->SetLayer(kUILayer);
  vt::testing::ScreenBuilder b(scene, *root, kUILayer);
  b.Label(ItemCellView::NameLabel);
  b.Sprite(ItemCellView::IconSprite);
  b.Sprite(ItemCellView::QualityFrame);
  b.Label(ItemCellView::LevelLabel);
  b.Label(ItemCellView::DescLabel);
  b.Label(ItemCellView::CountLabel);
  b.Label(ItemCellView::RequiredLabel);
  b.Label(ItemCellView::HaveNeedLabel);
  b.Node(ItemCellView::HaveNeedBar)->AddComponent<UIProgressBar>();
  b.Sprite(ItemCellView::TinyIcon);
  b.Sprite(ItemCellView::FootMark);
  b.Label(ItemCellView::TipLabel);
  b.Node(ItemCellView::ScaleRoot);
  b.Button(ItemCellView::ClickArea, ItemCellView::ClickKey, {0, 0}, {96, 96});
  b.Sprite(ItemCellView::CanUseMark);
  b.Label(ItemCellView::ExpandTag);
  b.Label(ItemCellView::UpperRightLabel);
  b.Label(ItemCellView::ValidityLabel);
  // Added last, when all the parts it works with exist.
  root->AddComponent<ItemCellView>();
  return root;
}

Ref<engine::SceneObject> ComponentTest::MakeButtonUnit(engine::Scene& scene,
                                                       engine::Transform* parent) {
  Ref<engine::SceneObject> root = scene.CreateObject("button unit", parent);
  root->SetLayer(kUILayer);
  Ref<UISprite> sprite = root->AddComponent<UISprite>();
  // Size and depth are set before the collider is added, because the collider belongs to this
  // widget and has to cover its 60 by 40.
  sprite->SetDimensions(60, 40);
  sprite->SetDepth(50);
  PralTools::AddWidgetCollider(*root);
  vt::testing::ScreenBuilder b(scene, *root, kUILayer);
  b.Label(3);
  root->AddComponent<VTUIEventTrigger>();
  return root;
}

std::string ComponentTest::LabelText(core::IVTRefData& table, int id) {
  const std::string* text = VTRefDataExtension::GetText(table, id);
  return text ? *text : "<none>";
}

bool ComponentTest::Shown(core::IVTRefData& table, int id) {
  return core::VTRefDataBaseExtension::GetVisible(table, id, true);
}

// One id serves as item id, resource id and icon, and one name as both goods name and resource
// name. A test can therefore recognise the record by whichever of them a cell shows.
Ptr<Resource> ItemCost(int32_t itemId, int32_t num, const std::string& name, int8_t goodsType) {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(itemId);
  detail->SetGoodsName(name);
  detail->SetDescription("");
  detail->SetIconID(itemId);
  detail->SetTrait(2);
  detail->SetSingleGoodsType(goodsType);
  auto record = MakePtr<Resource>();
  record->SetType(0);
  record->SetResource(name);
  record->SetNum(num);
  record->SetIcon(itemId);
  record->SetResource_id(itemId);
  record->SetItemDetail(detail);
  return record;
}

// Unlike ItemCost, this sets neither a resource id nor an item detail; the kind alone says what is
// counted.
Ptr<Resource> Currency(int8_t kind, int32_t num, std::string name, int32_t icon) {
  auto record = MakePtr<Resource>();
  record->SetType(kind);
  record->SetResource(std::move(name));
  record->SetNum(num);
  record->SetIcon(icon);
  return record;
}

}  // namespace vt::ui::testing
