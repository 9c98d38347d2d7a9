/*
 * Answers each font request with a newly created entity that gets this provider and the path.
 */
#include "vecta/default_bitmap_glyph_provider.h"

#include "vecta/default_bitmap_font_entity.h"

namespace vecta
{

bitmap_font_entity* default_bitmap_glyph_provider::get_font_entity_impl(const qs_string& path)
{
	return new (swf::MEMHINT_NONE) default_bitmap_font_entity(this, path);
}

} // namespace vecta
