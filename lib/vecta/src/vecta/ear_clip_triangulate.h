#ifndef VECTA_EAR_CLIP_TRIANGULATE_H
#define VECTA_EAR_CLIP_TRIANGULATE_H

//! Triangulates closed polygons with holes by clipping ears. The rings run with their inside on
//! the left of a y-up walk (the fill on the right in the player's y-down twips); holes run the
//! other way and are bridged into the outer ring before clipping.

#include "vecta/array.h"

namespace vecta
{
namespace ear_clip_triangulate
{

//! `paths` holds `pathCount` rings of x, y floats (the closing point not repeated); triangles are
//! appended to `result`, six floats each. A `debugHaltStep` above 0 stops after that many ears
//! and writes the remaining ring into `debugEdges` (four floats a segment, each live vertex to
//! its next and to its previous); -1 runs to the end. Points that are not finite are skipped.
void compute(array<float>* result, int pathCount, const array<float>* paths, int debugHaltStep,
			 array<float>* debugEdges);

} // namespace ear_clip_triangulate
} // namespace vecta

#endif
