/*
 * Finds equal buffers by a linear scan of weak references, so a pooled buffer lives only as long
 * as someone outside holds it.
 */
#include "paint/undo/BytesPool.h"

#include <vector>

namespace Tinctor {

std::shared_ptr<const Bytes> BytesPool::Intern(const Bytes& bytes) {
  std::erase_if(entries_, [](const std::weak_ptr<const Bytes>& w) { return w.expired(); });
  for (const auto& weak : entries_)
    if (auto shared = weak.lock(); shared && *shared == bytes) return shared;
  auto copy = std::make_shared<const Bytes>(bytes);
  entries_.push_back(copy);
  return copy;
}

}  // namespace Tinctor
