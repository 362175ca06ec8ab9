/*
 * Backs the binding-table interface with an ordered map, so code that looks up element ids finds
 * what a test stored.
 */
#pragma once

#include <map>
#include <vector>

#include "core/components/i_vt_ref_data.h"

namespace vt::actors::fakes {

// A binding table of plain values and scene objects by element id.
class PointTable : public core::IVTRefData {
 public:
  bool Exist(int id) const override { return values_.contains(id); }
  // The pointer leads into the map: setting the same id again changes the value behind it, and
  // removing the id ends its life.
  const engine::Value* GetElement(int id) const override {
    auto found = values_.find(id);
    return found == values_.end() ? nullptr : &found->second;
  }
  const engine::Value* GetElement(std::string_view) const override { return nullptr; }
  void SetElement(int id, engine::Value val) override { values_[id] = std::move(val); }
  void RemoveElement(int id) override { values_.erase(id); }
  // Ids come out in ascending order, whatever the order of insertion.
  std::vector<int> Ids() const override {
    std::vector<int> ids;
    ids.reserve(values_.size());
    for (const auto& [id, value] : values_) ids.push_back(id);
    return ids;
  }

 private:
  std::map<int, engine::Value> values_;
};

}  // namespace vt::actors::fakes
