/*
 * Gives screen tests a signed-in player, constants served from memory, screen parts built from
 * recipes and a screen manager that opens the scenes a test allows. The fixture's constructor
 * registers the loaders before it publishes constants and installs the stores and the guide after
 * that; the destructor undoes the stores, the part loader and the static user and path state.
 * Constants travel as serialized bytes, and a pushed message passes its response cases before it
 * reaches the screens.
 */
#include "support/feature_test.h"

// The fixture's bodies live here, once, rather than in each of the features' test sources that
// include it.

namespace vt::testing {

// Keeps the record's bytes and not the record, so a later change to it shows only after another
// `Put`, and each load decodes a separate object.
void MemoryTables::Put(const std::string& versionName, const protocol::TBase& record) {
  files[versionName] = protocol::RecordCodec::Serialize(record);
}

Ptr<protocol::TBase> MemoryTables::OnLoadThrfitData(core::TableRecordFactory make,
                                                    std::string_view versionName) {
  auto found = files.find(std::string(versionName));
  if (found == files.end()) return nullptr;
  Ptr<protocol::TBase> record = make();
  core::ThriftExtension::Decode(found->second, *record);
  return record;
}

void MemoryTables::OnLoadThrfitDataAsync(core::TableRecordFactory, std::string_view,
                                         Callback<void(Ptr<protocol::TBase>)>) {}

TestConstants::TestConstants() {
  constants->SetVersion("1");
}

// Has to follow every change to `constants`, since the loader serves the bytes of the last `Put`.
// The setters below call it themselves.
void TestConstants::PutConstants() {
  tables->Put("ConstStringDict", *constants);
  if (app::ConstDict::HasInstance()) app::ConstDict::Instance()->OnSingletonReset();
}

void TestConstants::SetText(int32_t id, std::string text) {
  auto texts =
      constants->StrDicts() ? constants->StrDicts() : Map<int32_t, protocol::String>::Make();
  texts.Set(id, protocol::String(std::move(text)));
  constants->SetStrDicts(texts);
  PutConstants();
}

void TestConstants::SetI32(int32_t id, int32_t value) {
  auto numbers = constants->I32Dicts() ? constants->I32Dicts() : Map<int32_t, int32_t>::Make();
  numbers.Set(id, value);
  constants->SetI32Dicts(numbers);
  PutConstants();
}

// Replaces the whole inner map of `id` and leaves the other ids as they were.
void TestConstants::SetStringDict(int32_t id, Map<int32_t, protocol::String> dict) {
  auto dicts = constants->StrDDicts() ? constants->StrDDicts()
                                      : Map<int32_t, Map<int32_t, protocol::String>>::Make();
  dicts.Set(id, std::move(dict));
  constants->SetStrDDicts(dicts);
  PutConstants();
}

void TestConstants::SetI32Dict(int32_t id, Map<int32_t, int32_t> dict) {
  auto dicts =
      constants->I32DDicts() ? constants->I32DDicts() : Map<int32_t, Map<int32_t, int32_t>>::Make();
  dicts.Set(id, std::move(dict));
  constants->SetI32DDicts(dicts);
  PutConstants();
}

// Counts before it looks at `hold`, so a held load counts once on arrival and again when `Release`
// sends it back through here: one held request ends with a count of 2.
void UnitLoader::Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) {
  ++loads[request.id];
  if (hold) {
    held.push_back({request, std::move(onLoaded)});
    return;
  }
  core::PoolUnitResult result;
  if (auto recipe = recipes.find(request.id); recipe != recipes.end()) {
    result.object = recipe->second(request.parent.Get());
  } else {
    // Without a recipe the caller still gets its answer, with the error flag set and no object.
    result.error = true;
  }
  if (onLoaded) onLoaded(result);
}

// `hold` is cleared first, or the replayed loads would be held again. The list is moved out before
// the loop because a callback may set `hold` and ask for more, which would grow `held` while it is
// being walked.
void UnitLoader::Release() {
  hold = false;
  auto now = std::move(held);
  held.clear();
  for (auto& [request, onLoaded] : now) Load(request, std::move(onLoaded));
}

void OpenableScreens::Remove(int32_t sceneId, bool force, bool callUpdate) {
  inner_.Remove(sceneId, force, callUpdate);
}

void OpenableScreens::HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                                 Callback<void()> onFinish) {
  inner_.HandleGoto(data, index, std::move(onFinish));
}

void OpenableScreens::Goto(std::string_view text, Callback<void()> onFinish) {
  if (realGotos) {
    resources::SceneMgr::Instance()->Goto(std::string(text), std::move(onFinish));
    return;
  }
  inner_.Goto(text, std::move(onFinish));
}

// Notes the id, runs the test's opener unless that scene is already on top, then lets the inner
// manager answer. Skipping the opener for the top scene keeps it from being opened a second time.
void OpenableScreens::LoadAsync(int32_t sceneId, Callback<void(Ref<ui::IVTSceneViewer>)> onLoaded) {
  loads.push_back(sceneId);
  Ref<ui::IVTSceneViewer> top = inner_.TopScene();
  if (!top || top->SceneId() != sceneId) {
    if (auto opener = openers.find(sceneId); opener != openers.end()) opener->second();
  }
  inner_.LoadAsync(sceneId, std::move(onLoaded));
}

Ref<ui::IVTSceneViewer> OpenableScreens::TopScene() {
  return inner_.TopScene();
}

FeatureTest::FeatureTest() {
  app::VTUserInfo::ResetForTests();
  app::VTLConst::ResetForTests();
  core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
  core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
  // Follows the registration of `tables`, so a constant looked up from here on is read from this
  // test's table.
  PutConstants();
  app::VTLConst::SetDownloadRootPath((DataFolder() / "download").string());
  app::VTUserInfo::GameUserId = kPlayer;
  core::VTServices::Instance()->Register<ui::IScreenManager>(openableScreens);
  app::GameEventManager::Instance()->Register(
      kHintEvent, Bind(&hintLog, [this](const Ptr<app::InputEventParam>& p) {
        // An event without a parameter object adds no hint.
        if (auto hint = p ? p->GetParam<Ptr<data::UIHintItem>>(0) : nullptr) {
          hints.push_back(hint->Message().Str());
        }
        return Ptr<app::OutEventParam>();
      }));
  state::StateInstall::Install();
  resources::GuideInstall::Install();
  runResponseCases = true;
}

FeatureTest::~FeatureTest() {
  state::StateInstall::Uninstall();
  // Takes this test's loader out of the shared services, which outlive the fixture.
  core::VTServices::Instance()->Register<core::IResourceLoader>(nullptr);
  app::VTUserInfo::ResetForTests();
  app::VTLConst::ResetForTests();
}

void FeatureTest::Push(messages::ResponseId id, const Ptr<protocol::TBase>& message) {
  const auto responseId = static_cast<int16_t>(id);
  // When the flag is on, as the constructor leaves it, the cases are left to `Deliver`; running
  // them here as well would apply the message twice.
  if (!runResponseCases) {
    net::ResponseCaseRegistry::Instance()->Run(
        net::NetPoolHelper::CreateResponse(responseId, message));
  }
  Deliver(responseId, message);
}

// Goes straight to the player store: no response case, no screen delivery and no frame run here.
void FeatureTest::SetAttribute(messages::PlayerAttribute attribute, int32_t value) {
  auto push = MakePtr<messages::UpdatePlayerAttributeResponse>();
  push->SetAttribute_id(static_cast<int16_t>(attribute));
  push->SetAttribute_value(value);
  state::PlayerMgr::Instance()->Update(static_cast<int32_t>(attribute), push);
}

// Looks the element up itself so that `TapObject` can wait out its lock. A missing screen, table
// or element falls through to the base tap.
void FeatureTest::Tap(int id) {
  Ref<ui::VTSceneViewerCore> top = TopScreen();
  Ref<core::IVTRefData> table = top ? top->RefData() : nullptr;
  Ref<engine::SceneObject> object =
      table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
  if (!object) return ScreenTest::Tap(id);  // which says what is missing
  TapObject(*object);
}

void FeatureTest::TapObject(engine::SceneObject& object) {
  Ref<ui::VTUIEventTrigger> button = object.GetComponent<ui::VTUIEventTrigger>();
  // Steps frames while the button is locked. One shown as disabled is not waited for. The bound
  // allows kLockFrames + 1 steps, so a button that stays off ends the wait and is tapped anyway.
  for (int frame = 0; waitOutButtonLock && button && !button->mEnable &&
                      button->State() != ui::VTUITriggerState::ShowButDisable &&
                      frame <= ui::VTUIEventTrigger::kLockFrames;
       ++frame) {
    Step();
  }
  ScreenTest::TapObject(object);
}

// Without responses the row carries an empty list, not a null one.
Ptr<data::ScenePrefabItem> FeatureTest::Row(int id,
                                            std::initializer_list<messages::ResponseId> responses) {
  auto row = MakePtr<data::ScenePrefabItem>();
  row->SetId(id);
  auto ids = List<int16_t>::Make();
  for (messages::ResponseId r : responses) ids.Add(static_cast<int16_t>(r));
  row->SetResponseTypes(ids);
  return row;
}

// A second call for the same scene replaces its opener.
void FeatureTest::Openable(int sceneId, std::function<void()> open) {
  openableScreens->openers[sceneId] = std::move(open);
}

}  // namespace vt::testing
