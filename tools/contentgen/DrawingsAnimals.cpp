#include "contentgen/Drawings.h"

namespace contentgen {

int AnimalCount() { return 0; }
void DrawAnimal(LineArt&, int) {}

}  // namespace contentgen
