/*
 * Sets the ground for the mail tests: a loader whose recipes build the mail components in code,
 * makers of friend messages, and helpers that read requests and work controls by their ids. The
 * constructor registers the loader before a test body runs, so a screen opened afterwards gets its
 * cells, panels and rows from these recipes. A test can still change a recipe until the component
 * is loaded. The destructor undoes what would outlive the test, the registered loader and the
 * static sender filter.
 */
#pragma once

#include <string>
#include <vector>

#include "app/utils/utils.h"
#include "component_fixture.h"
#include "engine/input/collider.h"
#include "features/mail/email_contacts_panel.h"
#include "features/mail/email_view.h"
#include "features/mail/email_write_panel.h"
#include "features/mail/mail_loads.h"
#include "features/support/hub_test.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::mail::testing {

using messages::RequestId;
using messages::ResponseId;
using vt::testing::ScreenBuilder;

// A signed-in player in front of the mail screens, whose loads of components (the attachment
// cells, the taken tag, the write and contacts panels and their rows) are made in code as their
// templates lay them out.
class MailTest : public vt::testing::HubTest {
 protected:
  // Mail answers are pushed under this id, and the mail screen's row is given it too when the
  // screen opens.
  static constexpr auto kMailList = static_cast<ResponseId>(53);
  static constexpr auto kFriends = ResponseId::MyFriends;

  // Nothing is built here: each recipe runs when its component is loaded and calls Scene() only
  // then.
  MailTest() {
    core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
    loader->recipes[ui::ItemCellView::kCellPrefab] = [this](engine::Transform* parent) {
      return ui::testing::ComponentTest::MakeItemCell(Scene(), parent);
    };
    loader->recipes[ui::ViewUtils::kAwardListTemplate] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> list = Unit("award list", parent);
      ScreenBuilder(Scene(), *list, kUILayer)
          .Node(ui::ResourcePrefabControl::CellTable)
          ->AddComponent<ui::UITable>();
      list->AddComponent<ui::ResourcePrefabControl>();
      return list;
    };
    loader->recipes[EmailView::kTagComponent] = [this](engine::Transform* parent) {
      return Unit("taken tag", parent);
    };
    loader->recipes[EmailWritePanel::kComponentId] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> panel = Unit("write panel", parent);
      ScreenBuilder b(Scene(), *panel, kUILayer);
      // The colliders matter to the tests as well: the lock on a reply's recipient is read from
      // the name input's collider.
      for (int id : {MailDraft::NameInput, MailDraft::SubjectInput, MailDraft::TextInput}) {
        Ref<engine::SceneObject> input = b.Node(id);
        input->AddComponent<ui::UIInput>();
        input->AddComponent<engine::BoxCollider>();
      }
      b.Button(EmailWritePanel::ContactsButton, EmailWritePanel::ContactsKey, {-300, 300});
      b.Button(MailDraft::SendButton, EmailWritePanel::SendKey, {-100, 300});
      b.Node(EmailWritePanel::ContactsMount);
      // Its parts first: the panel hears its inputs when it wakes.
      panel->AddComponent<EmailWritePanel>();
      return panel;
    };
    loader->recipes[EmailContactsPanel::kComponentId] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> panel = Unit("contacts panel", parent);
      ScreenBuilder b(Scene(), *panel, kUILayer);
      b.Button(EmailContactsPanel::FirstTab, EmailContactsPanel::TabBase, {-500, 200});
      b.Node(EmailContactsPanel::RowParent)->AddComponent<ui::UIGrid>();
      b.Button(EmailContactsPanel::RemovalButton, EmailContactsPanel::EnterRemovalKey, {300, 200});
      b.Node(EmailContactsPanel::RemovalControls)->SetActive(false);
      b.Button(EmailContactsPanel::ConfirmRemovalButton, EmailContactsPanel::ConfirmRemovalKey,
               {500, 200});
      b.Button(EmailContactsPanel::ConfirmPickButton, EmailContactsPanel::ConfirmPickKey,
               {500, 100});
      b.Node(EmailContactsPanel::NoFriendHint);
      panel->AddComponent<EmailContactsPanel>();
      return panel;
    };
    loader->recipes[EmailContactsPanel::kRowComponent] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> row = Unit("contact", parent);
      // Each row lies 80 below the one made before it: 0, -80, -160. The count is not reset within
      // a test, so the rows of a second list go on below the first.
      row->GetTransform().SetLocalPosition({0, -80.0 * rowsMade_++, 0});
      BuildContactRow(*row);
      return row;
    };
  }
  ~MailTest() override {
    // The recipes hold a pointer to this fixture, so the services must not keep the loader once
    // the fixture is gone.
    core::VTServices::Instance()->Register<core::IResourceLoader>(nullptr);
    EmailView::UserID.reset();
  }

  // Gives a recipe its root, with the reference table on it before any numbered part is added.
  Ref<engine::SceneObject> Unit(const std::string& name, engine::Transform* parent) {
    Ref<engine::SceneObject> unit = Scene().CreateObject(name, parent);
    unit->SetLayer(kUILayer);
    unit->AddComponent<ui::VTRefData>();
    return unit;
  }
  // A friend's row: a tap on the row itself, the check box and tick, the name, the online text
  // and the remove button.
  void BuildContactRow(engine::SceneObject& row) {
    ScreenBuilder parts(Scene(), row, kUILayer);
    // 99 is the number by which tests tap the row itself, apart from its remove button.
    parts.Button(99, ContactsItem::TapKey, {-150, 0}, {200, 60});
    parts.Node(ContactsItem::CheckBox);
    parts.Node(ContactsItem::Tick);
    parts.Label(ContactsItem::NameLabel);
    parts.Label(ContactsItem::OnlineLabel);
    parts.Button(ContactsItem::RemoveButton, ContactsItem::RemoveKey, {150, 0}, {100, 60});
    row.AddComponent<ContactsItem>();
  }

  // FriendList does not pass its own list value on to its friends, so a friend on a list other
  // than 0 needs that value here too.
  static Ptr<messages::FriendResponse> Friend(int32_t id, std::string name, int8_t list = 0) {
    auto f = MakePtr<messages::FriendResponse>();
    f->SetUser_id(id);
    f->SetUserName(std::move(name));
    f->SetFriendType(list);
    return f;
  }
  // With no friends the answer still carries a list, an empty one.
  static Ptr<messages::MyFriendsResponse> FriendList(
      int8_t list, const std::vector<Ptr<messages::FriendResponse>>& friends) {
    auto answer = MakePtr<messages::MyFriendsResponse>();
    answer->SetRespType(0);
    answer->SetFriendType(list);
    auto all = List<Ptr<messages::FriendResponse>>::Make();
    for (auto& f : friends) all.Add(f);
    answer->SetFriendList(all);
    return answer;
  }

  // Reading empties the queue: requests with other ids are dropped along with it, so a test that
  // cares about two kinds cannot ask for them one after the other. T has to be the message class
  // that belongs to the id.
  template <class T>
  std::vector<Ptr<T>> Requests(RequestId id) {
    std::vector<Ptr<T>> found;
    for (const auto& rw : TakeRequests()) {
      if (rw->requestType == static_cast<int16_t>(id)) found.push_back(PtrCast<T>(rw->request));
    }
    return found;
  }
  // False for an id the table does not know as well as for an object that is hidden, itself or
  // through a parent.
  static bool Shown(core::IVTRefData& table, int id) {
    auto object = table.GetEngineElementSceneObject(id);
    return object && object->ActiveInHierarchy();
  }
  static ui::VTUITriggerState ButtonState(core::IVTRefData& table, int id) {
    return table.GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  }
  // Sets the whole value at once, replacing what was there.
  static void Type(core::IVTRefData& table, int id, const std::string& text) {
    table.GetEngineElement<ui::UIInput>(id)->SetValue(text);
  }
  // For parts that stand in a panel's or row's own table; the frame stepped afterwards lets the
  // tap take effect.
  void TapIn(core::IVTRefData& table, int id) {
    TapObject(*table.GetEngineElementSceneObject(id));
    Step();
  }

  // Declared last but ready in the constructor's body, since member initialisers run before it.
  Ptr<ui::testing::UnitLoader> loader = MakePtr<ui::testing::UnitLoader>();

 private:
  int rowsMade_ = 0;
};

}  // namespace vt::mail::testing
