#pragma once

#include "engine/core/Component.h"

// A loading indicator: it switches its object off once the cross-promotion list is in, or has failed and
// will not come in this run.
class DisableWhenDataIsloaded : public engine::Component {
public:
  void Update() override;
};
