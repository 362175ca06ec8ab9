/*
 * Fills another player's detail screen from one answer, although its three parts load
 * asynchronously and in no fixed order. Each part's arrival handler and _OnInit both check for the
 * record and the part, so whichever comes second does the filling. The information block writes
 * labels and may load an extra figure. The carousel first loads a power text, then hands it to its
 * page rows, and each row reports back through OnReady to receive its records. The model is built
 * by a modelling item that Update renders once its role exists.
 */
#include "features/player/card/other_player_detail_info_view.h"

#include <algorithm>
#include <string>

#include "app/data/player_data.h"
#include "app/loader/load_under.h"
#include "app/paths/vt_l_const.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/player/player_texts.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/loop_general_item.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::player {
namespace {

using app::PlayerData;
using app::VTLResType;
using core::VTRefDataBaseExtension;
using ui::LoopGeneralItem;
using ui::VTRefDataExtension;
using General = messages::VTQ_GeneralResponse;
constexpr int kPriority = OtherPlayerDetailInfoView::kLoadPriority;

// The records of one carousel page: from 3 * page, at most three.
List<Ptr<General>> PageOf(const List<Ptr<General>>& all, int page) {
  // Seven records at three a page put records 0 to 2 on page 0 and record 6 alone on page 2, where
  // the end is min(7, 9). A page past the end gives an empty list because the loop never runs.
  List<Ptr<General>> shown = List<Ptr<General>>::Make();
  if (!all) return shown;
  const int from = page * LoopGeneralItem::kCardsPerRow;
  const int to = std::min(all.Count(), from + LoopGeneralItem::kCardsPerRow);
  for (int k = from; k < to; ++k) shown.Add(all[k]);
  return shown;
}

}  // namespace

// Information block. ------------------------------------------------------------------------

void OtherPlayerCharacterInfo::Init(const Ptr<messages::QueryPlayerDetailResponse>& detail) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !detail) return;
  SetTypedText(*table, NameLabel, detail->UserName().Str());
  VTRefDataExtension::SetText(*table, PowerLabel, std::to_string(detail->Fighting_long()));
  VTRefDataExtension::SetSpriteName(*table, OfficialBadge, detail->Official_icon());
  VTRefDataExtension::SetText(*table, NobilityLabel, detail->NobilityName().Str());
  if (const auto& lines = detail->Desc_list()) {
    for (int i = 0; i < lines.Count(); ++i) {
      // Line i goes to element FirstLine + i, so the first is element 6 and the third element 8.
      // Ids from 6 upwards must therefore stay free for these lines in the table.
      VTRefDataExtension::SetText(*table, FirstLine + i, lines[i].Str());
    }
  }
  const auto& attributes = detail->AttributeList();
  // Without an attribute list the value counts as 0, which loads no figure.
  const int32_t extra =
      attributes ? PlayerData::GetAttributeValue<int32_t>(attributes, ExtraRole) : 0;
  Ref<engine::SceneObject> mount =
      table->Exist(ExtraRoleMount) ? table->GetEngineElementSceneObject(ExtraRoleMount) : nullptr;
  if (extra <= 0 || !mount) return;
  // A second answer replaces the figure of the first.
  if (extraRole_) Scene().Destroy(extraRole_);
  // An attribute value of 5 loads role resource 105. The handler keeps the loaded object so that a
  // later Init can destroy it before loading another.
  app::LoadUnder<engine::SceneObject>(extra + kExtraRoleBase, mount->GetTransform(),
                                      Bind(this, &OtherPlayerCharacterInfo::OnExtraRoleLoaded),
                                      VTLResType::PrefabRole, kPriority);
}

void OtherPlayerCharacterInfo::OnExtraRoleLoaded(Ref<engine::SceneObject> role) {
  extraRole_ = role;
}

// Carousel. ---------------------------------------------------------------------------------

void OtherPlayerGeneralInfo::Init(const List<Ptr<General>>& generals) {
  Ref<core::IVTRefData> table = RefData();
  wrapRankList = table && table->Exist(WrapList)
                     ? table->GetEngineElement<ui::UIWrapContent>(WrapList)
                     : nullptr;
  if (!wrapRankList) return;
  wrapRankList->hideInactive = true;
  // Stored before any loading starts, because BuildPages and OnReady read this member when they
  // run and so work from the newest list.
  generalList = generals;
  // The power text is loaded once; a later list builds on the one kept.
  if (_fightTxt) return BuildPages();
  // A second Init during the load only replaces generalList; the pending arrival then builds the
  // pages from it.
  if (powerTextLoading_) return;
  powerTextLoading_ = true;
  app::LoadUnder<engine::SceneObject>(kPowerTextComponent, Object().GetTransform(),
                                      Bind(this, &OtherPlayerGeneralInfo::OnPowerTextLoaded),
                                      VTLResType::PrefabUIComponent, kPriority);
}

void OtherPlayerGeneralInfo::OnPowerTextLoaded(Ref<engine::SceneObject> text) {
  // Cleared before the null check, so after a failed load a later Init can ask for the text again.
  powerTextLoading_ = false;
  if (!text) return;
  _fightTxt = text;
  // Kept inactive because it serves as the source given to each row's SetRefData, not as text of
  // its own.
  text->SetActive(false);
  BuildPages();
}

void OtherPlayerGeneralInfo::BuildPages() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !wrapRankList) return;
  const int pages = Pages();
  // Row indices run from 0 downwards, which is why the maximum is 0 and the callback in OnReady
  // turns a negative index into a page.
  wrapRankList->minIndex = ui::RankingRules::WrapMinIndex(pages);
  wrapRankList->maxIndex = 0;
  VTRefDataBaseExtension::SetVisible(*table, EmptyText, pages == 0);
  // Seven records make three pages, so rows 100 to 102 show and 103 and 104 are hidden. Pages
  // beyond the fifth have no row of their own and appear when the wrap content reuses one.
  for (int i = 0; FirstPage + i <= LastPage; ++i) {
    VTRefDataBaseExtension::SetVisible(*table, FirstPage + i, i < pages);
    Ref<LoopGeneralItem> item = table->Exist(FirstPage + i)
                                    ? table->GetEngineElement<LoopGeneralItem>(FirstPage + i)
                                    : nullptr;
    // A page row loads its cards once; a later list only shows other records on them.
    if (!item) continue;
    // A complete row takes its records at once, and an empty one loads its cards first and comes
    // to OnReady afterwards. A row with only some cards placed is left alone, so that its cards
    // are not requested twice.
    if (item->PlacedCards() == LoopGeneralItem::kCardsPerRow) {
      OnReady(item, i);
    } else if (item->PlacedCards() == 0) {
      item->SetRefData(_fightTxt, Bind(this, &OtherPlayerGeneralInfo::OnReady), i);
    }
  }
}

void OtherPlayerGeneralInfo::ShowPage(LoopGeneralItem& item, int page) const {
  item.Init(PageOf(generalList, page));
}

void OtherPlayerGeneralInfo::OnReady(Ref<LoopGeneralItem> item, int index) {
  if (!item || !wrapRankList) return;
  const int count = generalList ? generalList.Count() : 0;
  // With fewer than three records a row gets the whole list. Otherwise it gets its own page if
  // that page exists: of four records, index 1 starts at 3 and is filled, while index 2 would
  // start at 6 and is skipped.
  if (count < LoopGeneralItem::kCardsPerRow) {
    item->Init(generalList);
  } else if (index * LoopGeneralItem::kCardsPerRow < count) {
    ShowPage(*item, index);
  }
  // Each row that becomes ready assigns this again. The callback captures only the carousel and
  // reads the list when called, so it makes no difference which row assigned it last.
  wrapRankList->onInitializeItem =
      Bind(this, [this](const Ref<engine::SceneObject>& go, int, int real) {
        // The wrap content's index -2 means page 2. The page is checked against Pages() at call
        // time, since the list may have changed since the callback was set.
        const int page = real < 0 ? -real : real;
        Ref<LoopGeneralItem> row = go ? go->GetComponent<LoopGeneralItem>() : nullptr;
        if (row && page < Pages()) ShowPage(*row, page);
      });
  // Each ready row starts its own wait, so Settle can run several times and has to stay
  // repeatable. The reference is tested because the carousel may be gone when the wait ends.
  StartCoroutineWaitForSeconds(kSettleSeconds, [owner = Ref<OtherPlayerGeneralInfo>(this)] {
    if (owner) owner->Settle();
  });
}

void OtherPlayerGeneralInfo::Settle() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIScrollView> scroll = table && table->Exist(ScrollView)
                                     ? table->GetEngineElement<ui::UIScrollView>(ScrollView)
                                     : nullptr;
  if (!scroll || !wrapRankList) return;
  // The rows are put in order first, then the view is moved back to the start of that order.
  wrapRankList->SortAlphabetically();
  scroll->SetDragAmount(0, 0, false);
}

// Screen. -----------------------------------------------------------------------------------

OtherPlayerDetailInfoView::OtherPlayerDetailInfoView() = default;
// Defined here, where PlayerModellingItem has to be a complete type: the header only declares it,
// and the unique_ptr member needs the full type to delete it.
OtherPlayerDetailInfoView::~OtherPlayerDetailInfoView() = default;

void OtherPlayerDetailInfoView::PlayAnimOn(Callback<void()> callback) {
  LoadReadyComponent();
  // Runs at once, without waiting for the parts requested above.
  if (callback) callback();
}

void OtherPlayerDetailInfoView::LoadReadyComponent() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The parts stay with the screen while it is cached; only a part still missing is asked for.
  auto load = [&](int id, Element mount, bool& loading, const Ref<engine::SceneObject>& kept,
                  void (OtherPlayerDetailInfoView::*arrived)(Ref<engine::SceneObject>)) {
    Ref<engine::SceneObject> under = table->GetEngineElementSceneObject(mount);
    // Skips a part that is already kept, already on its way, or has no mount to go under.
    if (kept || loading || !under) return;
    // Set before the request, so that an arrival within the call itself could still clear it; set
    // afterwards, it would stay true and block any later load.
    loading = true;
    app::LoadUnder<engine::SceneObject>(id, under->GetTransform(), Bind(this, arrived),
                                        VTLResType::PrefabUIComponent, kPriority);
  };
  load(kModelComponent, ModelMount, modelLoading_, modelComponent,
       &OtherPlayerDetailInfoView::OnModelLoaded);
  load(OtherPlayerCharacterInfo::kComponentId, InfoMount, infoLoading_, playerInfoComponent,
       &OtherPlayerDetailInfoView::OnInfoLoaded);
  load(OtherPlayerGeneralInfo::kComponentId, CarouselMount, carouselLoading_, generalComponent,
       &OtherPlayerDetailInfoView::OnCarouselLoaded);
}

const messages::QueryPlayerDetailResponse* OtherPlayerDetailInfoView::Detail() const {
  const Ptr<messages::QueryPlayerDetailResponse>& detail = VTThriftData();
  // Gives null both for no record and for a record of another answer kind, so callers need only
  // this one test before filling.
  return detail && detail->RespType() == DetailAnswer ? detail.Get() : nullptr;
}

void OtherPlayerDetailInfoView::OnModelLoaded(Ref<engine::SceneObject> part) {
  // Cleared even when the part came back null, which lets the next LoadReadyComponent ask for it
  // again. The other two arrival handlers do the same.
  modelLoading_ = false;
  modelComponent = part;
  if (part && Detail()) LoadModel();
}

void OtherPlayerDetailInfoView::OnInfoLoaded(Ref<engine::SceneObject> part) {
  infoLoading_ = false;
  playerInfoComponent = part;
  if (part && Detail()) FillInfo();
}

void OtherPlayerDetailInfoView::OnCarouselLoaded(Ref<engine::SceneObject> part) {
  carouselLoading_ = false;
  generalComponent = part;
  if (part && Detail()) FillCarousel();
}

bool OtherPlayerDetailInfoView::_OnProcessTBase(const Ptr<protocol::TBase>& data) {
  const Ptr<messages::QueryPlayerDetailResponse> answer =
      PtrCast<messages::QueryPlayerDetailResponse>(data);
  // Another kind of answer is reported as true without reaching the base class, so it does not
  // replace the record bound here.
  if (answer && answer->RespType() != DetailAnswer) return true;
  return VTSceneViewer::_OnProcessTBase(data);
}

void OtherPlayerDetailInfoView::_OnInit() {
  // Parts not loaded yet are passed over here; their arrival handlers fill them from the record
  // that is now bound.
  if (!Detail()) return;
  if (generalComponent) FillCarousel();
  if (modelComponent) LoadModel();
  if (playerInfoComponent) FillInfo();
}

void OtherPlayerDetailInfoView::LoadModel() {
  const messages::QueryPlayerDetailResponse* detail = Detail();
  Ref<core::IVTRefData> table = RefData();
  if (!detail || !table || !detail->AttributeList()) return;
  Ref<engine::SceneObject> mount = table->GetEngineElementSceneObject(RoleMount);
  if (!mount) return;
  const auto& attributes = detail->AttributeList();
  const List<int32_t> buffs = PlayerData::GetAttributeValue<List<int32_t>>(attributes, Buffs);
  // Created once and initialised again for each later answer. The callback's raw pointer relies on
  // this: modelling_ must not be replaced while a figure is loading.
  if (!modelling_) modelling_ = std::make_unique<ui::PlayerModellingItem>();
  ui::PlayerModellingItem* model = modelling_.get();
  modelling_->Init(PlayerData::GetAttributeValue<int32_t>(attributes, PlayerImage),
                   PlayerData::GetAttributeValue<int32_t>(attributes, MountImage),
                   PlayerData::GetAttributeValue<int32_t>(attributes, Banner), mount,
                   Bind(this, [this, model, buffs](Ref<engine::SceneObject> made) {
                     // Setting role is what lets Update begin rendering. The buffs are mounted
                     // only now because they need the finished figure.
                     role = made;
                     if (buffs) model->MountBuff(buffs);
                   }));
}

void OtherPlayerDetailInfoView::FillInfo() {
  Ref<OtherPlayerCharacterInfo> info =
      playerInfoComponent ? playerInfoComponent->GetComponent<OtherPlayerCharacterInfo>() : nullptr;
  if (info) info->Init(VTThriftData());
}

void OtherPlayerDetailInfoView::FillCarousel() {
  Ref<OtherPlayerGeneralInfo> carousel =
      generalComponent ? generalComponent->GetComponent<OtherPlayerGeneralInfo>() : nullptr;
  // Reads the record without a null check, so callers must have tested Detail() first, as _OnInit
  // and OnCarouselLoaded do.
  if (carousel) carousel->Init(VTThriftData()->GeneralList());
}

void OtherPlayerDetailInfoView::Update() {
  // Both are needed: the modelling item exists as soon as loading starts, but role is set only
  // when the figure arrives.
  if (role && modelling_) modelling_->Renderder();
}

void OtherPlayerDetailInfoView::_OnDestroy() {
  // The modelling item exists only if a model was ever requested; it is recycled before the base
  // class tears the screen down.
  if (modelling_) modelling_->Recycle();
  VTSceneViewer::_OnDestroy();
}

void OtherPlayerDetailInfoView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void OtherPlayerDetailInfoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OtherPlayerDetailInfoView>(ui::DescribeScreen<OtherPlayerDetailInfoView>);
  registry.Register<OtherPlayerCharacterInfo>();
  registry.Register<OtherPlayerGeneralInfo>();
}

}  // namespace vt::player
