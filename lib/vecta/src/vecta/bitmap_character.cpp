/*
 * Fixes a bitmap's rectangle on construction and later draws the whole bitmap over it, placed and
 * tinted by the instance shown.
 */
#include "vecta/bitmap_character.h"

#include "vecta/character.h"
#include "vecta/render_handler.h"

namespace vecta
{

bitmap_character::bitmap_character(player* owner, bitmap_info* info, const rect* bounds)
	: bitmap_character_def(owner), Info(info)
{
	if (bounds)
	{
		Bounds = *bounds;
		return;
	}
	// A bitmap 64 pixels wide spans 64 × 20 = 1280 twips; without info the rectangle is empty.
	Bounds.m_x_max = info ? info->get_width() * 20.0f : 0.0f;
	Bounds.m_y_max = info ? info->get_height() * 20.0f : 0.0f;
}

void bitmap_character::display(character* instance)
{
	if (!s_render_handler || !instance)
		return;
	const rgba color = instance->get_world_cxform().transform(rgba(255, 255, 255, 255));
	rect uv;
	uv.m_x_max = 1.0f;
	uv.m_y_max = 1.0f;
	s_render_handler->draw_bitmap(instance->get_world_matrix(), Info.get_ptr(), Bounds, uv, color);
}

} // namespace vecta
