// What the bag does when the player taps a cell, the popup's buttons or the screen's buttons.

#include <exception>
#include <string>
#include <utility>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "base/log.h"
#include "core/timing/vt_tick_helper.h"
#include "features/bag/player_package_viewer.h"
#include "features/bag/prop_select_view.h"
#include "features/gear/gear.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "startup/sdk/vt_game_sdk_monitor.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/components/items/equipment_dialogs.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::bag {
namespace {

using messages::VTQ_BagResponse;
using messages::VTQ_WuQiBagResponse;

constexpr int32_t kNoGeneral = 0;
constexpr int8_t kNoBodyPart = 0;
constexpr int8_t kIdentifyArtifact = 22;
constexpr int8_t kShowPlan = 3;
constexpr int8_t kLoadShop = 0;
// These two repeat GodheadPlanType and GodheadArtifactType of EquipType in
// player_package_viewer.cpp and have to change together with them. kGodheadDecompose is 101 as
// well, but it goes to SetDecomposeType and is never compared with a record's type.
constexpr int kGodheadPlanType = 100;
constexpr int kGodheadArtifactType = 101;
constexpr int kGodheadDecompose = 101;
constexpr int kHexagramDecompose = 5;
constexpr int kChildDecompose = 6;
constexpr int kNoTip = 0;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// A command of "0" counts as none, just like an empty one, so in OnSelection a stack that carries
// it falls through to the popup.
bool HasGoto(const std::string& command) {
  return !command.empty() && command != "0";
}

}  // namespace

// The answer depends on the category on show as well as on the type: an entry of type 4 passes
// under HexagramCategory, but the same entry tapped under AllCategory fails here and gets the
// ordinary popup. A missing entry or detail gives false.
bool PlayerPackageViewer::IsCharacterBagProp(const Ptr<VTQ_WuQiBagResponse>& entry) const {
  if (!entry || !entry->Detail()) return false;
  const int type = entry->Detail()->Type();
  const bool kind = type == 1 || type == 4 || type == 7;
  const int32_t c = mCurrentPackageType;
  return kind && (c == EquipmentCategory || c == HexagramCategory || c == ChildCategory);
}

bool PlayerPackageViewer::IsCharacterWeapon(const Ptr<VTQ_WuQiBagResponse>& entry) const {
  if (!entry || !entry->Detail()) return false;
  const int type = entry->Detail()->Type();
  return (type == kGodheadPlanType || type == kGodheadArtifactType) &&
         mCurrentPackageType == GodheadCategory;
}

// Tries the special reactions first and returns as soon as one applies; OpenPopup is the fallback
// for whatever is left. A null record is ignored.
void PlayerPackageViewer::OnSelection(const Ptr<protocol::TBase>& record) {
  if (!record) return;
  if (auto bag = PtrCast<VTQ_BagResponse>(record)) {
    auto detail = bag->ItemDetail();
    if (detail && detail->__isset.cmdGoTo && HasGoto(detail->CmdGoTo().Str())) {
      // Packages that let the player choose open on this stack.
      PropSelectView::SetItemInstanceId(bag->InstanceID());
      PropSelectView::SetItemIndex(bag->Index());
      resources::SceneMgr::Instance()->Goto(detail->CmdGoTo().Str());
      return;
    }
    return OpenPopup(record);
  }
  if (auto entry = PtrCast<VTQ_WuQiBagResponse>(record)) {
    if (IsCharacterBagProp(entry)) return ui::ResDetailBagItemHelper::Display(entry);
    if (IsCharacterWeapon(entry)) {
      // An entry of type 101 gets no screen: its request goes out at the tap. Type 100 opens the
      // operation view instead, which sends its request once it is shown. IsCharacterWeapon has
      // already ruled out a null detail.
      if (entry->Detail()->Type() == kGodheadArtifactType) {
        return net::RequestFactory::SendVTQ_ArtifactMakeRequest(
            kIdentifyArtifact, kNoGeneral, entry->Instance_id(), app::VTUserInfo::GameUserId,
            nullptr, kNoBodyPart);
      }
      return OpenGodhead(entry);
    }
  }
  OpenPopup(record);
}

void PlayerPackageViewer::OpenGodhead(const Ptr<VTQ_WuQiBagResponse>& entry) {
  // The settings are complete before the move at the end and must not be read after it. onShown
  // captures the instance id by value, so it needs neither the entry nor this screen when it runs.
  gear::GodheadOperationSettings settings;
  settings.firstTitle = Text(kGodheadTitle);
  settings.showPlanLabel = true;
  settings.buttons = {{1, false}, {2, false}};
  settings.item = entry;
  // The plan's preview goes out once the view is open, so that its answer finds it.
  settings.onShown = Unbound<void()>([instance = entry->Instance_id()] {
    net::RequestFactory::SendVTQ_ArtifactMakeRequest(
        kShowPlan, kNoGeneral, instance, app::VTUserInfo::GameUserId, nullptr, kNoBodyPart);
  });
  gear::OpenGodheadOperation(std::move(settings));
}

// The popup loads asynchronously, so its buttons and its record are set in the callback. For a
// record that is not a bag stack, bag stays null: the buttons then just close the popup and
// GeneralEquipMaterial is skipped.
void PlayerPackageViewer::OpenPopup(const Ptr<protocol::TBase>& record) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      ui::ItemViewer::kSceneId, Bind(this, [this, record](Ref<ui::IVTSceneViewer> opened) {
        Ref<ui::ItemViewer> popup = RefCast<ui::ItemViewer>(opened);
        if (!popup) return;
        auto bag = PtrCast<VTQ_BagResponse>(record);
        Ref<PlayerPackageViewer> self(this);
        // The button's callback runs at a later tap, so both handles are tested again there. Sell
        // keeps the stack and the count in this screen, which lets the question stay open after
        // OnBack has closed the popup.
        popup->SetLeftButton(Unbound<void(int32_t)>([self, bag, popup](int32_t count) {
                               if (self && bag) self->Sell(bag, count);
                               if (popup) popup->OnBack();
                             }),
                             Text(kSellButtonText), 0, ui::VTUITriggerState::Normal);
        popup->SetRightButton(Unbound<void(int32_t)>([self, bag, popup](int32_t count) {
                                if (self && bag) self->Use(bag, count);
                                if (popup) popup->OnBack();
                              }),
                              Text(kUseButtonText), 0, ui::VTUITriggerState::Normal);
        popup->SetResponse(record);
        if (bag) popup->GeneralEquipMaterial(bag);
      }));
}

// The dialog answers later, so what is to be sold waits in these two members until Onsel reads
// them. There is room for one pending sale.
void PlayerPackageViewer::Sell(const Ptr<VTQ_BagResponse>& bag, int32_t count) {
  cacheresponse = bag;
  cachenum = count;
  AskSell();
}

void PlayerPackageViewer::AskSell() {
  // Nothing is sent while the question is open: yes leads to the request in Onsel, no to
  // OnCantSel.
  resources::DialogMgr::Instance()->OpenDialog(Text(kSellQuestion),
                                               Bind(this,
                                                    [this](bool yes) {
                                                      if (yes) return Onsel();
                                                      OnCantSel();
                                                    }),
                                               false, resources::DialogMgr::kConfirmDialog,
                                               kDialogPriority);
}

void PlayerPackageViewer::Onsel() {
  if (!cacheresponse) return;
  net::RequestFactory::GetPackageOperation(SellOperation, kNoGeneral, cacheresponse->InstanceID(),
                                           cacheresponse->Index(), cachenum);
}

// A stack whose details name a FindMap is used by going there; no use request is sent and count
// plays no part. bag must not be null, which the popup's callback checks before it calls.
void PlayerPackageViewer::Use(const Ptr<VTQ_BagResponse>& bag, int32_t count) {
  auto detail = bag->ItemDetail();
  const std::string findMap = detail ? detail->FindMap().Str() : std::string();
  if (!findMap.empty()) return resources::SceneMgr::Instance()->Goto(findMap);
  // An exception caught here still lets the request below go out. A stack without details is
  // reported under an empty name.
  try {
    Ptr<startup::VTGameSdkMonitor> monitor = startup::VTGameSdkMonitor::Instance();
    if (monitor->IsEnable()) monitor->OnUse(detail ? detail->GoodsName().Str() : "", count);
  } catch (const std::exception& error) {
    // The tracker never stands in the way of the item.
    LogWarning("the SDK tracker failed on an item's use: {}", error.what());
  }
  net::RequestFactory::GetPackageOperation(UseOperation, kNoGeneral, bag->InstanceID(),
                                           bag->Index(), count);
}

// Sell-all ---------------------------------------------------------------------------------------

// Stacks without details or whose details allow the merchant, whole, one every half second after
// a first pause. A press while a sale runs starts no second one, which would send the same
// stacks again beside it.
void PlayerPackageViewer::SellAll() {
  if (Selling()) return;
  if (sellRoutine) sellRoutine->Dispose();
  sellQueue.clear();
  // The source is items, by way of GetAllVTQ_BagResponse, so the sale covers the stacks of the
  // category on show and not the whole bag. Id, index and number are copied into the queue, so
  // switching the category during the sale does not change what is sent.
  for (const auto& bag : GetAllVTQ_BagResponse()) {
    if (!bag->ItemDetail() || bag->ItemDetail()->IsCanSellNpc()) {
      sellQueue.push_back({bag->InstanceID(), bag->Index(), bag->Nums()});
    }
  }
  if (sellQueue.empty()) return;
  sellRoutine = core::VTTickHelper::Waitfor(Bind(this, &PlayerPackageViewer::SellNext),
                                            kSellAllFirstWait + kSellAllStep, this);
}

// Sends one stack and then arms the timer for the next, so the requests form a chain and no
// repeating timer has to be stopped. With three stacks it runs three times; the third run finds
// the queue empty after its send and arms nothing.
void PlayerPackageViewer::SellNext() {
  if (sellQueue.empty()) return;
  const Sale sale = sellQueue.front();
  sellQueue.erase(sellQueue.begin());
  net::RequestFactory::GetPackageOperation(SellOperation, kNoGeneral, sale.instanceId, sale.index,
                                           sale.num);
  if (sellQueue.empty()) return;
  sellRoutine =
      core::VTTickHelper::Waitfor(Bind(this, &PlayerPackageViewer::SellNext), kSellAllStep, this);
}

// Buttons ----------------------------------------------------------------------------------------

void PlayerPackageViewer::_OnFunction(int keyEvent) {
  // The category constants serve both as key codes and as package types, which is why the key is
  // passed on unchanged. Codes not handled here go to OnFunction, which ignores those it does not
  // know.
  switch (keyEvent) {
    case AllCategory:
    case WeaponCategory:
    case GoodsCategory:
    case MaterialCategory:
    case EquipmentCategory:
    case GemCategory:
    case TechniqueCategory:
    case HexagramCategory:
    case GodheadCategory:
    case ChildCategory: return SetPackageType(keyEvent);
    case SellAllKey: return SellAll();
    case CloseKey: return OnBack();
    default: return OnFunction(keyEvent);
  }
}

void PlayerPackageViewer::OnFunction(int code) {
  switch (code) {
    case EquipGotoKey: return RunGoto(kEquipmentGoto);
    case EquipBagKey: return OpenEquipBag(0, kNoTip);
    case GemGotoKey: return RunGoto(kGemGoto);
    case GemCombineKey: return OpenGemCombine();
    case TechniqueGotoKey: return RunGoto(kTechniqueGoto);
    case RecycleKey: return OpenRecycle();
    case HexagramGotoKey: return RunGoto(kHexagramGoto);
    case HexagramDecomposeKey: return OpenEquipBag(kHexagramDecompose, kHexagramTip);
    case SmithyKey: return OpenSmithy();
    case GodheadDecomposeKey: return OpenEquipBag(kGodheadDecompose, kNoTip);
    case GodheadGotoKey: return RunGoto(kGodheadGoto);
    case ChildDecomposeKey: return OpenEquipBag(kChildDecompose, kChildTip);
    default: return;
  }
}

// The goto command is itself a configured text: textId picks it from the dictionary.
void PlayerPackageViewer::RunGoto(int textId) {
  resources::SceneMgr::Instance()->Goto(Text(textId));
}

// A decomposeType of 0 opens the view and leaves it as it is. A tip is set only together with a
// type: types 5 and 6 come with a text, while 101 comes with kNoTip and keeps the view's own.
void PlayerPackageViewer::OpenEquipBag(int32_t decomposeType, int tipText) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(gear::IEquipBagView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>(
                         [decomposeType, tipText](Ref<ui::IVTSceneViewer> opened) {
                           // The loaded viewer is reached through the IEquipBagView interface; if
                           // it does not implement that, the cast gives null and it is left alone.
                           auto* view = dynamic_cast<gear::IEquipBagView*>(opened.Get());
                           if (view == nullptr || decomposeType == 0) return;
                           view->SetDecomposeType(decomposeType);
                           if (tipText != kNoTip) view->SetTip(Text(tipText));
                         }));
}

// The gems come from the handler of the event: parameter 0 of its answer is the list that the view
// is initialised with. Without an answer no view opens. The list is captured once more because the
// screen finishes loading later.
void PlayerPackageViewer::OpenGemCombine() {
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::OPEN_COMPSE_GEM, nullptr,
      Unbound<void(const Ptr<app::OutEventParam>&)>([](const Ptr<app::OutEventParam>& answer) {
        if (!answer) return;
        auto gems = answer->GetParam<List<Ptr<VTQ_WuQiBagResponse>>>(0);
        Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
        if (!screens) return;
        screens->LoadAsync(
            gear::IEquipGemCombineView::kSceneId,
            Unbound<void(Ref<ui::IVTSceneViewer>)>([gems](Ref<ui::IVTSceneViewer> opened) {
              auto* view = dynamic_cast<gear::IEquipGemCombineView*>(opened.Get());
              if (view != nullptr) view->Init(gems);
            }));
      }));
}

void PlayerPackageViewer::OpenRecycle() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(
      ui::RecycleView::kSceneId, Bind(this, [this](Ref<ui::IVTSceneViewer> opened) {
        Ref<ui::RecycleView> view = RefCast<ui::RecycleView>(opened);
        if (!view) return;
        // Kept so that Gather can reset and refill the view when the technique category is built
        // again, for instance after an equipment entry was added or removed.
        rv = view;
        view->SetTitle(Text(kRecycleTitle) + Text(kRecycleTitleTail));
        view->SetDownTipsAndImage(Text(kRecycleTip),
                                  app::ConstDict::Instance()->GetI32(kRecycleTipImage));
        view->SetButtonText(ui::RecycleView::ButtonDir::Left, Text(kRecycleLeftText));
        view->SetButtonText(ui::RecycleView::ButtonDir::Right, Text(kRecycleRightText));
        // The view takes equipment entries, so bag stacks among the shown records are left out.
        // The rest keep the order of the grid.
        auto entries = List<Ptr<VTQ_WuQiBagResponse>>::Make();
        for (const auto& record : Items()) {
          if (auto entry = PtrCast<VTQ_WuQiBagResponse>(record)) entries.Add(entry);
        }
        view->InitData(entries);
      }));
}

void PlayerPackageViewer::OpenSmithy() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The shop is requested from the load callback, so that the screen is there before the answer
  // comes in.
  screens->LoadAsync(app::SceneIds::kSmithy,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer>) {
                       net::RequestFactory::SendVTQ_ShopRequest(kLoadShop, kSmithyShop, 0, 0);
                     }));
}

}  // namespace vt::bag
