#include "contentgen/Drawings.h"

namespace contentgen {

int StarCount() { return 0; }
void DrawStar(LineArt&, int) {}

}  // namespace contentgen
