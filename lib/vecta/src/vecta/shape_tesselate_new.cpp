/*
 * Feeds the shape's paths to the tesselate_new walk, passing tolerance and accepter on unchanged.
 */
#include "vecta/ear_clip_tesselator.h"
#include "vecta/shape_character_def.h"

namespace vecta
{

void shape_character_def::tesselate_new(float errorTolerance, tesselate::mesh_accepter* accepter) const
{
	tesselate_new::walk(m_paths, errorTolerance, accepter);
}

} // namespace vecta
