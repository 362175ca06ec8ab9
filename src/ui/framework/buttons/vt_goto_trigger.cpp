/*
 * Holds components that buttons and data bindings drive: two send the player to a screen, by a
 * fixed command or by a configured text, one shows a single object out of a list, and one shows
 * itself while a player attribute has text. The last function registers them with their field and
 * method names, by which they can be set and called from outside the code.
 */
#include "ui/framework/buttons/vt_goto_trigger.h"

#include "app/config/const_dict.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::ui {

void VTGotoTrigger::OnFunction() {
  if (cmdText.empty()) return;
  if (Ptr<IScreenManager> screens = Service<IScreenManager>()) screens->Goto(cmdText, nullptr);
}

std::string VTConstDictGotoTrigger::TextFor(int constId, int publisherId) {
  Ptr<app::ConstDict> dict = app::ConstDict::Instance();
  Map<int32_t, protocol::String> texts = dict->GetStringDict(constId);
  // A constant without a table of texts falls back to its plain value.
  if (!texts) return dict->Get(constId);
  // The most specific key comes first: the publisher, then its family, then 0 for everyone.
  // Integer division drops the remainder, so if a family spanned 100, publisher 1234 would try
  // 1234, 1200 and 0.
  for (int key : {publisherId, publisherId / kPublisherFamily * kPublisherFamily, 0}) {
    const protocol::String* text = texts.Find(key);
    // An empty text counts as missing, so the search goes on to the wider key.
    if (text != nullptr && !text->Empty()) return text->Str();
  }
  return {};
}

void VTConstDictGotoTrigger::OnFunction() {
  if (id == 0) return;
  Ptr<IPublisherInfo> publisher = Service<IPublisherInfo>();
  // Without a publisher service the id is 0, and all three lookups use the common entry.
  std::string text = TextFor(id, publisher ? publisher->PublisherId() : 0);
  if (Ptr<IScreenManager> screens = Service<IScreenManager>()) screens->Goto(text, nullptr);
}

// An index that matches no entry, such as -1, hides every object in the list.
void ButtonControl::OnClickProcess(int idx) {
  for (size_t i = 0; i < gos.size(); ++i) {
    if (!gos[i]) continue;
    bool shown = static_cast<int>(i) == idx;
    // SetActive is called only on a change, so objects already in the right state are left alone.
    if (gos[i]->ActiveSelf() != shown) gos[i]->SetActive(shown);
  }
}

void ButtonControl::OnClickProcessValue(const engine::Value& idx) {
  OnClickProcess(static_cast<int>(idx.AsInt()));
}

void ButtonStateVisible::_OnAwake() {
  core::VTRefBehaviour::_OnAwake();
  state::PlayerMgr::Instance()->Register(
      this, static_cast<messages::PlayerAttribute>(playerAttribute), true);
}

void ButtonStateVisible::_OnDestroy() {
  // The store may be gone first at shutdown. While it lives, the registration made with `this` has
  // to be withdrawn before the component goes.
  if (state::PlayerMgr::HasInstance()) {
    state::PlayerMgr::Instance()->Unregister(
        this, static_cast<messages::PlayerAttribute>(playerAttribute));
  }
  core::VTRefBehaviour::_OnDestroy();
}

void ButtonStateVisible::UpdatePlayerAttribute(const std::any& val,
                                               messages::PlayerAttribute attributeType,
                                               state::AttributeValueType attributeValueType) {
  (void)attributeValueType;
  if (static_cast<int>(attributeType) != playerAttribute) return;
  // The player store hands text attributes over as protocol texts.
  bool shown = false;
  // The pointer form of any_cast gives null for another type instead of throwing, so a value that
  // is neither kind of text hides the object.
  if (const auto* text = std::any_cast<protocol::String>(&val)) shown = !text->Empty();
  if (const auto* text = std::any_cast<std::string>(&val)) shown = !text->empty();
  if (shown) {
    core::SceneObjectExtension::Show(Object());
  } else {
    core::SceneObjectExtension::Hide(Object());
  }
}

void DescribeGotoTriggers(engine::ComponentRegistry& registry) {
  registry.Register<VTGotoTrigger>([](engine::ComponentDescriber<VTGotoTrigger>& d) {
    d.Field("cmdText", &VTGotoTrigger::cmdText).Method("OnFunction", &VTGotoTrigger::OnFunction);
  });
  registry.Register<VTConstDictGotoTrigger>(
      [](engine::ComponentDescriber<VTConstDictGotoTrigger>& d) {
        d.Field("id", &VTConstDictGotoTrigger::id)
            .Method("OnFunction", &VTConstDictGotoTrigger::OnFunction);
      });
  registry.Register<ButtonStateVisible>([](engine::ComponentDescriber<ButtonStateVisible>& d) {
    d.Field("playerAttribute", &ButtonStateVisible::playerAttribute);
  });
  registry.Register<ButtonControl>([](engine::ComponentDescriber<ButtonControl>& d) {
    // The registered name OnClickProcess leads to the overload that takes an engine value and
    // converts it to the index.
    d.Field("gos", &ButtonControl::gos)
        .Method("OnClickProcess", &ButtonControl::OnClickProcessValue);
  });
}

}  // namespace vt::ui
