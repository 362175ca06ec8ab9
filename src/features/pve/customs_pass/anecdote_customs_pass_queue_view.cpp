/*
 * Shows a chapter's enemies as a queue of portraits and moves it on as checkpoints are won. Init
 * keeps the checkpoints from the first open one on, and PlaceNext fills the grid over several
 * frames. UpdateData only writes new states into the kept checkpoints; _OnCachePop then calls
 * PassLevel, which compares them with current and, on a change, plays two animations with a hidden
 * preload between them. PlaceNext, RefreshGrid and FillOneGroupGeneralData take entries off the
 * front of the shared generals list, and CollectGenerals rebuilds it from checkpointInfos.
 */
#include "features/pve/customs_pass/anecdote_customs_pass_queue_view.h"

#include <algorithm>
#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/pve/customs_pass/anecdote_customs_pass_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChimenCheckpointInfo;
using ui::VTRefDataExtension;

constexpr int8_t kOpenCheckpoint = 1;
constexpr int kImagePriority = 50;

// Calls done straight away when the element has no tween group, so a missing animation does not
// stop PassLevel halfway.
void PlayThen(core::IVTRefData& table, int id, Callback<void()> done) {
  if (table.GetEngineElement<ui::nTweenGroup>(id)) {
    VTRefDataExtension::StartAnimation(table, id, true, true, std::move(done));
    return;
  }
  if (done) done();
}

// Preload uses this to tell which of a cell's two layers is on show.
bool HasPicture(ui::VTRefData& cell, int id) {
  Ref<ui::UITexture> texture = cell.GetEngineElement<ui::UITexture>(id);
  return texture && texture->mainTexture();
}

void ClearPicture(ui::VTRefData& cell, int id) {
  if (Ref<ui::UITexture> texture = cell.GetEngineElement<ui::UITexture>(id))
    texture->SetMainTexture(nullptr);
}

void SetPicture(ui::VTRefData& cell, int id, int32_t image) {
  VTRefDataExtension::SetTexture(cell, id, image, ui::PlayerPotoItem::kTextureRoleHalfImage,
                                 nullptr, kImagePriority);
}

// Goes by list order and skips null entries. Null means that none is open, which PassLevel takes
// as the whole queue being passed.
Ptr<ChimenCheckpointInfo> FirstOpen(const List<Ptr<ChimenCheckpointInfo>>& checkpoints) {
  if (!checkpoints) return nullptr;
  for (const Ptr<ChimenCheckpointInfo>& checkpoint : checkpoints) {
    if (checkpoint && checkpoint->State() == kOpenCheckpoint) return checkpoint;
  }
  return nullptr;
}

}  // namespace

std::string AnecdoteCustomsPassQueueView::Title() {
  Ref<core::IVTRefData> table = RefData();
  const std::string* text = table ? VTRefDataExtension::GetText(*table, TitleLabel) : nullptr;
  return text ? *text : std::string();
}

void AnecdoteCustomsPassQueueView::SetTitle(const std::string& title) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, TitleLabel, title);
}

void AnecdoteCustomsPassQueueView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  for (int node = kNextRowFirst; node <= kNextRowLast; ++node) {
    if (Ref<ui::VTRefData> cell = CellOf(node, true)) {
      VTRefDataExtension::SetText(*cell, NameLabel, "");
      VTRefDataBaseExtension::SetVisible(*cell, NameLabel, false);
    }
  }
}

// A node's first child is its cell. With make false an empty node yields null, so clearing a node
// does not build a cell for it; with make true a copy of CellTemplate is placed there and found
// again by later calls.
Ref<ui::VTRefData> AnecdoteCustomsPassQueueView::CellOf(int node, bool make) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table ? table->GetEngineElementTransform(node) : nullptr;
  if (!parent) return nullptr;
  if (parent->ChildCount() > 0) {
    if (Ref<ui::VTRefData> cell = parent->GetChild(0).Object().GetComponent<ui::VTRefData>())
      return cell;
  }
  if (!make) return nullptr;
  Ref<ui::VTRefData> cell =
      VTRefDataBaseExtension::Instantiate<ui::VTRefData>(*table, parent, CellTemplate);
  if (cell) cell->Object().SetActive(true);
  return cell;
}

void AnecdoteCustomsPassQueueView::ResetNode(int node) {
  // Both layers are cleared, as either may hold the portrait after a swap. The name label is not
  // touched.
  if (Ref<ui::VTRefData> cell = CellOf(node, false)) {
    ClearPicture(*cell, PictureLayer);
    ClearPicture(*cell, OtherPictureLayer);
  }
}

void AnecdoteCustomsPassQueueView::Init(const List<Ptr<ChimenCheckpointInfo>>& checkpoints,
                                        AnecdoteType type) {
  currentAnecdoteType = type;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool senior = type == AnecdoteType::AnecdoteSenior;
  VTRefDataBaseExtension::SetVisible(*table, NormalLook, !senior);
  VTRefDataBaseExtension::SetVisible(*table, NormalBanner, !senior);
  VTRefDataBaseExtension::SetVisible(*table, SeniorLook, senior);
  VTRefDataBaseExtension::SetVisible(*table, SeniorBanner, senior);
  if (!checkpoints) return;
  current = FirstOpen(checkpoints);
  // With current null, OnFunction opens no fight.
  if (!current) return;
  // A second answer for the chapter starts the queue afresh rather than adding to it.
  checkpointInfos = List<Ptr<ChimenCheckpointInfo>>::Make();
  bool from = false;
  for (const Ptr<ChimenCheckpointInfo>& checkpoint : checkpoints) {
    // The flag turns true at the open checkpoint and stays true: with the third of five open, the
    // third, fourth and fifth are queued.
    from = from || checkpoint == current;
    if (from) checkpointInfos.Add(checkpoint);
  }
  FillPanel();
}

void AnecdoteCustomsPassQueueView::FillPanel() {
  if (!current) return;
  CollectGenerals();
  if (generals.size() < static_cast<size_t>(kGridNodes)) {
    // Nodes past the last general lose their old portraits: 3 generals clear nodes 20 down to 4.
    // The list's size is read here before PlaceNext shortens it.
    for (int node = kGridNodes; node > static_cast<int>(generals.size()); --node) ResetNode(node);
  }
  PlaceNext(1);
  ShowTexts();
}

void AnecdoteCustomsPassQueueView::ShowTexts() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !current) return;
  VTRefDataExtension::SetText(*table, EventLabel, current->EventDesc().Str());
  VTRefDataExtension::SetText(*table, ConditionLabel, current->ConditionDesc().Str());
}

void AnecdoteCustomsPassQueueView::CollectGenerals() {
  generals.clear();
  // Starts again from the checkpoints still queued, so generals already taken off the front come
  // back.
  for (const Ptr<ChimenCheckpointInfo>& checkpoint : checkpointInfos) {
    if (!checkpoint || !checkpoint->GeneralMap()) continue;
    for (const auto& [image, name] : checkpoint->GeneralMap())
      generals.emplace_back(image, name.Str());
  }
}

// One node a frame, so that a long queue does not load twenty portraits in one frame.
void AnecdoteCustomsPassQueueView::PlaceNext(int node) {
  // Nodes count from 1 and the list from 0, and entries stay in the list until the last step so
  // that node - 1 remains the right index. With 23 generals the chain stops at node 21, takes off
  // 20 and leaves 3; with 3 it stops at node 4 and leaves none.
  if (node > kGridNodes || node > static_cast<int>(generals.size())) {
    // If PlayAnimOff emptied the list while a step was waiting, the minimum is 0 and nothing is
    // erased.
    const int placed = std::min<int>(node - 1, static_cast<int>(generals.size()));
    generals.erase(generals.begin(), generals.begin() + placed);
    return;
  }
  if (Ref<ui::VTRefData> cell = CellOf(node, true)) {
    const auto& [image, name] = generals[static_cast<size_t>(node - 1)];
    // Earlier nodes get the greater depth, 100 for node 1 down to 81 for node 20. Both layers get
    // it, so swapping them later keeps the order.
    VTRefDataExtension::SetDepth(*cell, PictureLayer, kTopDepth - node);
    VTRefDataExtension::SetDepth(*cell, OtherPictureLayer, kTopDepth - node);
    SetPicture(*cell, PictureLayer, image);
    VTRefDataExtension::SetText(*cell, NameLabel, name);
    VTRefDataBaseExtension::SetVisible(*cell, NameLabel, node <= kNamedNodes);
  }
  // Queued even when this node has no cell, so a missing node leaves a gap and does not end the
  // chain.
  core::VTTickHelper::Waitfor(Bind(this, [this, node] { PlaceNext(node + 1); }), 1,
                              core::FrameCountType::Update, this);
}

void AnecdoteCustomsPassQueueView::UpdateData(const List<Ptr<ChimenCheckpointInfo>>& checkpoints) {
  if (!checkpoints) return;
  for (const Ptr<ChimenCheckpointInfo>& incoming : checkpoints) {
    for (const Ptr<ChimenCheckpointInfo>& checkpoint : checkpointInfos) {
      // States are copied into the kept objects, matched by id, so current still points at an
      // entry of the queue. Ids that are not queued are ignored, and nothing is redrawn until
      // PassLevel runs.
      if (incoming && checkpoint && checkpoint->Id() == incoming->Id())
        checkpoint->SetState(incoming->State());
    }
  }
}

void AnecdoteCustomsPassQueueView::PassLevel() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || checkpointInfos.Empty()) return;
  Ptr<ChimenCheckpointInfo> next = FirstOpen(checkpointInfos);
  // The first open checkpoint has not changed, so the grid and texts stay as they are.
  if (next == current) return;
  if (!next) {
    VTRefDataExtension::StartAnimation(*table, AllPassedAnimation, true, true);
    return;
  }
  // The finished checkpoint must leave the queue before CollectGenerals runs, or its generals
  // would head the new grid.
  checkpointInfos.Remove(current);
  current = next;
  PlayThen(*table, AdvanceAnimation, Bind(this, [this] {
    // Preload pairs list entries with nodes, so the list has to be rebuilt first. RefreshGrid
    // swaps the layers only after the second animation, and the texts change in the same step.
    CollectGenerals();
    Preload();
    for (int node = kNextRowFirst; node <= kNextRowLast; ++node) ResetNode(node);
    Ref<core::IVTRefData> own = RefData();
    if (!own) return;
    PlayThen(*own, RefreshAnimation, Bind(this, [this] {
      RefreshGrid();
      ShowTexts();
    }));
  }));
}

// The new portraits load into whichever layer is empty, hidden, while the old ones still show.
void AnecdoteCustomsPassQueueView::Preload() {
  const size_t count = std::min(generals.size(), static_cast<size_t>(kGridNodes));
  for (size_t k = 0; k < count; ++k) {
    Ref<ui::VTRefData> cell = CellOf(static_cast<int>(k) + 1, false);
    if (!cell) continue;
    const int32_t image = generals[k].first;
    // The layer that holds a picture is the one on show, so the other takes the new portrait at
    // alpha 0. RefreshGrid later looks for that zero. A cell with no picture in either layer is
    // left alone.
    if (HasPicture(*cell, PictureLayer)) {
      VTRefDataExtension::SetAlpha(*cell, OtherPictureLayer, 0);
      SetPicture(*cell, OtherPictureLayer, image);
    } else if (HasPicture(*cell, OtherPictureLayer)) {
      VTRefDataExtension::SetAlpha(*cell, PictureLayer, 0);
      SetPicture(*cell, PictureLayer, image);
    }
  }
}

// The preloaded layer shows and the old one is cleared.
void AnecdoteCustomsPassQueueView::RefreshGrid() {
  if (generals.size() < static_cast<size_t>(kGridNodes)) {
    for (int node = kGridNodes; node > static_cast<int>(generals.size()); --node) ResetNode(node);
  }
  const size_t count = std::min(generals.size(), static_cast<size_t>(kGridNodes));
  for (size_t k = 0; k < count; ++k) {
    const int node = static_cast<int>(k) + 1;
    Ref<ui::VTRefData> cell = CellOf(node, true);
    if (!cell) continue;
    // Alpha 0 marks the layer that Preload filled. Emptying the other one leaves a single layer
    // with a picture, which the next Preload depends on.
    if (VTRefDataExtension::GetAlpha(*cell, PictureLayer) <= 0) {
      ClearPicture(*cell, OtherPictureLayer);
      VTRefDataExtension::SetAlpha(*cell, PictureLayer, 1);
    } else if (VTRefDataExtension::GetAlpha(*cell, OtherPictureLayer) <= 0) {
      ClearPicture(*cell, PictureLayer);
      VTRefDataExtension::SetAlpha(*cell, OtherPictureLayer, 1);
    }
    VTRefDataExtension::SetText(*cell, NameLabel, generals[k].second);
    VTRefDataBaseExtension::SetVisible(*cell, NameLabel, node <= kNamedNodes);
  }
  generals.erase(generals.begin(), generals.begin() + static_cast<std::ptrdiff_t>(count));
}

// Describe registers this by name. With 3 generals left it fills nodes 21 to 23 and takes those
// entries off the list; the next CollectGenerals brings back the ones whose checkpoints are still
// queued.
void AnecdoteCustomsPassQueueView::FillOneGroupGeneralData() {
  size_t placed = 0;
  for (int node = kNextRowFirst; node <= kNextRowLast && placed < generals.size(); ++node) {
    Ref<ui::VTRefData> cell = CellOf(node, true);
    // The count does not move on here, so a node without a cell uses up no general.
    if (!cell) continue;
    SetPicture(*cell, PictureLayer, generals[placed].first);
    VTRefDataBaseExtension::SetVisible(*cell, NameLabel, false);
    VTRefDataExtension::SetText(*cell, NameLabel, generals[placed].second);
    ++placed;
  }
  generals.erase(generals.begin(), generals.begin() + static_cast<std::ptrdiff_t>(placed));
}

void AnecdoteCustomsPassQueueView::OnFunction(int code) {
  if (code != FightKey || !current) return;
  // The type goes out as its number, 0 for normal and 1 for senior. ReqCode must be set
  // beforehand, as its default of 0 has no entry in the default etDict and opens no fight.
  OpenChapterFight(etDict, ReqCode, *current, static_cast<int32_t>(currentAnecdoteType));
}

void AnecdoteCustomsPassQueueView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void AnecdoteCustomsPassQueueView::_OnCachePop() {
  VTSceneViewerNoneResponse::_OnCachePop();
  // Reads only the states already in the queue, so UpdateData has to have run before this for a
  // win to show.
  PassLevel();
}

void AnecdoteCustomsPassQueueView::PlayAnimOff(Callback<void()> callback) {
  for (int node = 1; node <= kNextRowLast; ++node) {
    ResetNode(node);
    if (Ref<ui::VTRefData> cell = CellOf(node, false))
      VTRefDataBaseExtension::SetVisible(*cell, NameLabel, false);
  }
  // Emptying these also ends waiting work: a pending PlaceNext stops at its first check, and
  // ShowTexts returns on the null current.
  current = nullptr;
  checkpointInfos = List<Ptr<ChimenCheckpointInfo>>::Make();
  generals.clear();
  VTSceneViewerNoneResponse::PlayAnimOff(std::move(callback));
}

void AnecdoteCustomsPassQueueView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AnecdoteCustomsPassQueueView>(
      [](engine::ComponentDescriber<AnecdoteCustomsPassQueueView>& d) {
        ui::DescribeScreen(d);
        d.Method("FillOneGroupGeneralData", &AnecdoteCustomsPassQueueView::FillOneGroupGeneralData);
      });
}

}  // namespace vt::pve
