/*
 * Lists the blocked players and takes a row away once its unblock is answered. _OnInit builds the
 * rows from the friends answer and hands each one OnUnblock, which sends the request; the
 * single-player answer is then handled by _OnInit2, which hides the matching row. Both share
 * contactList, which ShowEmptyMark reads to decide whether the screen says that nobody is blocked.
 */
#include "features/allies/ally/black_list_view.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/mail/email_contacts_panel.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::allies {
namespace {

using messages::FriendResponse;
using ui::VTRefDataExtension;

constexpr int8_t kListAnswer = 0;

}  // namespace

void BlackListView::_OnAwake() {
  VTSceneViewerDoubleResponse::_OnAwake();
  _OnRegisterResponseHandler(kFriendResponse);
}

void BlackListView::_OnDestroy() {
  _OnUnregisterResponseHandler(kFriendResponse);
  VTSceneViewerDoubleResponse::_OnDestroy();
}

void BlackListView::_OnInit() {
  const Ptr<messages::MyFriendsResponse>& lists = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!lists || !table || lists->RespType() != kListAnswer) return;
  const List<Ptr<FriendResponse>>& blocked = lists->BrackFriendList();
  // The isset flag tells whether the answer carried the list at all; without it no rows are built
  // and the mark is shown directly.
  if (!lists->__isset.brackFriendList || !blocked) {
    core::VTRefDataBaseExtension::SetVisible(*table, EmptyMark, true);
    return;
  }
  VTRefDataExtension::UpdateListRef<mail::ContactsItem, Ptr<FriendResponse>>(
      *this, RowParent, RowTemplate, contactList, blocked,
      [this, table](mail::ContactsItem& row, const Ptr<FriendResponse>& player) {
        row.RemoveClick = Bind(this, &BlackListView::OnUnblock);
        row.Init(player);
        Ref<core::IVTRefData> cells = row.RefData();
        // The words belong to the screen's table, not the row's, so the lambda captures `table`.
        // If either part is missing, the button is left as it is.
        if (cells && cells->Exist(mail::ContactsItem::RemoveButton) && table->Exist(UnblockWords))
          VTRefDataExtension::SetButtonText(*cells, mail::ContactsItem::RemoveButton,
                                            table->GetElement<std::string>(UnblockWords));
      },
      nullptr, nullptr, true);
  // An empty list says so too, not only a missing one.
  ShowEmptyMark();
}

void BlackListView::_OnInit2() {
  const Ptr<FriendResponse>& unblocked = VTThriftData2();
  Ref<core::IVTRefData> table = RefData();
  if (!unblocked || !table) return;
  for (const Ref<mail::ContactsItem>& row : contactList) {
    // The row is hidden but stays in contactList, so later passes over the list must check whether
    // a row is active.
    if (row && row->Response && row->Response->User_id() == unblocked->User_id())
      row->Object().SetActive(false);
  }
  VTRefDataExtension::Reposition(*table, RowParent, true);
  ShowEmptyMark();
}

void BlackListView::ShowEmptyMark() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  bool any = false;
  for (const Ref<mail::ContactsItem>& row : contactList) {
    // Hidden rows don't count: with two entries and one hidden the mark stays off, with both
    // hidden it comes on.
    if (row && row->Object().ActiveSelf()) any = true;
  }
  core::VTRefDataBaseExtension::SetVisible(*table, EmptyMark, !any);
}

void BlackListView::OnUnblock(Ref<mail::ContactsItem> row) {
  if (!row || !row->Response) return;
  // Nothing changes on screen yet; the row goes only when the answer reaches _OnInit2.
  net::RequestFactory::SendFriendsRequest(Unblock, row->Response->User_id(), protocol::String(),
                                          protocol::String(), row->Response->FriendType(), nullptr);
}

void BlackListView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void BlackListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BlackListView>(ui::DescribeScreen<BlackListView>);
}

}  // namespace vt::allies
