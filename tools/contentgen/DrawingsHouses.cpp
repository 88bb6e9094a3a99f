#include "contentgen/Drawings.h"

namespace contentgen {

int HouseCount() { return 0; }
void DrawHouse(LineArt&, int) {}

}  // namespace contentgen
