#include "vecta/shape_character_def.h"

namespace vecta
{

// Until the ear-clip tessellator lands, the polygon path yields nothing.
void shape_character_def::tesselate_new(float errorTolerance, tesselate::mesh_accepter* accepter) const
{
	(void)errorTolerance;
	(void)accepter;
}

} // namespace vecta
