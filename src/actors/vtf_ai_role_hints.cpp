/*
 * Shows number labels for a role in two ways. AddHint queues a record from the shared pool and
 * ShowHint shows the queue one by one, with isHintFree as the gate between labels. AddHintNow
 * skips the queue and is limited by BloodCount, a count shared by all roles.
 */
#include <memory>

#include "actors/vtf_ai_role.h"
#include "app/config/const_dict.h"
#include "core/pools/object_pool.h"
#include "core/services/vt_services.h"

namespace vt::actors {
namespace {

// The cap on immediate number labels, and its default.
constexpr int kBloodCapKey = 10825;
constexpr int kDefaultBloodCap = 200;

// The hint records of every role.
core::ObjectPool<VTFHint> gHintPool;

core::ObjectPool<VTFHint>& HintPool() {
  return gHintPool;
}

Ref<IFightHud> FindHud() {
  Ptr<IRoleDirectory> roles = core::VTServices::Find<IRoleDirectory>();
  return roles ? roles->Hud() : nullptr;
}

}  // namespace

void VTFAIRole::AddHint(const Ref<engine::Transform>& target, int64_t val, int hintId, float delay,
                        const std::string& text) {
  Ptr<VTFHint> hint = HintPool().Get();
  hint->target = target;
  hint->val = val;
  hint->valType = hintId;
  hint->delay = delay;
  hint->text = text;
  hints.push_back(std::move(hint));
  ShowHint();
}

void VTFAIRole::ShowHint() {
  if (!isHintFree) return;
  if (hints.empty()) return;
  Ref<IFightHud> hud = FindHud();
  if (!hud) {
    // Numbers need the battle's HUD; without one the queue would only grow.
    ClearHints();
    return;
  }
  Ptr<VTFHint> hint = hints.front();
  // Closed before the HUD is called, so a hint added while the label is being made waits in the
  // queue.
  isHintFree = false;
  hud->CreateBloodUI(hint->target, hint->val, hint->valType, hint->text,
                     Bind(this,
                          [this, hint](const Ref<IBloodLabel>&) {
                            if (!hints.empty() && hints.front() == hint) hints.pop_front();
                            // Read before the release, since a record back in the pool may be
                            // reused for another hint.
                            float delay = hint->delay;
                            HintPool().Release(hint);
                            // The delay holds back the next hint, not this one: with 0.5 the gate
                            // opens half a second after this label is made, with 0 at once.
                            if (delay > 0) {
                              Ref<VTFAIRole> self = Self();
                              StartCoroutineWaitForSeconds(delay, [self] {
                                if (!self) return;
                                self->isHintFree = true;
                                self->ShowHint();
                              });
                              return;
                            }
                            isHintFree = true;
                            ShowHint();
                          }),
                     nullptr);
}

void VTFAIRole::AddHintNow(const Ref<engine::Transform>& target, int64_t val, int hintId,
                           const std::string& text) {
  int cap = app::ConstDict::HasInstance()
                ? app::ConstDict::Instance()->GetI32(kBloodCapKey, kDefaultBloodCap)
                : kDefaultBloodCap;
  // Only a count above the cap is refused: with 200, a count of 200 still lets a label through and
  // 201 does not. Labels count once they are created, not when they are requested.
  if (BloodCount > cap) return;
  Ref<IFightHud> hud = FindHud();
  if (!hud) return;
  // The count follows the label, also when the role is gone before the label ends.
  auto counted = std::make_shared<bool>(false);
  Ref<VTFAIRole> self = Self();
  hud->CreateBloodUI(
      target, val, hintId, text,
      Unbound<void(const Ref<IBloodLabel>&)>([self, counted](const Ref<IBloodLabel>& label) {
        *counted = true;
        ++BloodCount;
        if (!self) return;
        self->bloods.push_back(label);
        if (self->bloods.size() < 2) return;
        // Pushes up the older labels and leaves the newest in place: of three, the first two move.
        for (size_t i = 0; i + 1 < self->bloods.size(); ++i) {
          if (self->bloods[i]) self->bloods[i]->Upward();
        }
      }),
      Unbound<void(const Ref<IBloodLabel>&)>([self, counted](const Ref<IBloodLabel>& label) {
        // A label that ends without having been created was not counted, so it must not lower the
        // count.
        if (*counted) --BloodCount;
        *counted = false;
        if (self) std::erase(self->bloods, label);
      }));
}

// Also reopens the gate, so the next AddHint shows its hint without waiting.
void VTFAIRole::ClearHints() {
  for (auto& hint : hints) HintPool().Release(hint);
  hints.clear();
  isHintFree = true;
}

}  // namespace vt::actors
