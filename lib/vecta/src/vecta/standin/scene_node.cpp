/*
 * Answers both mouse queries by leaving the caller's coordinates unchanged.
 */
#include "vecta/scene_node.h"

namespace vecta
{

void scene_node::get_local_mouse(character* ch, float& x, float& y)
{
	(void)ch, (void)x, (void)y;
}

void scene_node::get_world_mouse(int& x, int& y)
{
	(void)x, (void)y;
}

} // namespace vecta
