#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

// Remembers a value worked out from the dynamic type of an object (what a few dynamic_casts found), by that type:
// dynamic_cast compares type names, too slow to ask of every component of every object each frame. A value depends
// only on the type, so a slot another type took over is simply worked out again.
template <typename Value, std::size_t kSlots = 64>
class TypeCache {
public:
  // The value for type, from compute() the first time the type is seen in its slot.
  template <typename Compute>
  Value Get(const std::type_info& type, Compute&& compute) {
    Slot& slot = slots_[(reinterpret_cast<std::uintptr_t>(&type) >> 3) % kSlots];
    if (slot.type != &type) {
      slot.value = compute();
      slot.type = &type;
    }
    return slot.value;
  }

private:
  struct Slot {
    const std::type_info* type = nullptr;
    Value value{};
  };
  std::array<Slot, kSlots> slots_{};
};

}  // namespace engine
