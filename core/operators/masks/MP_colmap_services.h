#pragma once
// Hands the mask services to the toolkit's colour map, whose
// detail-preserving blend needs them but may not depend on this family.
// The core initialisation calls it once.

void MP_RegisterColmapMaskServices();
