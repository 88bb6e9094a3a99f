#include "contentgen/Drawings.h"

namespace contentgen {

int FlowerCount() { return 0; }
void DrawFlower(LineArt&, int) {}

}  // namespace contentgen
