#pragma once

#include <memory>
#include <vector>

#include "paint/Tinctor.h"

namespace Tinctor {

// Shares equal byte buffers between recordings, so a history of strokes with one brush holds one copy of it.
class BytesPool {
public:
  // Returns a shared copy of bytes: an earlier one with equal content while it is still alive, else a new one.
  std::shared_ptr<const Bytes> Intern(const Bytes& bytes);

private:
  std::vector<std::weak_ptr<const Bytes>> entries_;
};

}  // namespace Tinctor
