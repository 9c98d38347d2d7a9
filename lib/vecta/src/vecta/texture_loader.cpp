/*
 * Holds the one texture loader callback of the process and uses it to give an exported bitmap an
 * engine texture in place of its own.
 */
#include "vecta/texture_loader.h"

#include "vecta/bitmap_character_def.h"
#include "vecta/bitmap_info.h"
#include "vecta/qs_string.h"

namespace vecta
{

namespace
{
texture_loader_callback s_texture_loader = nullptr;
} // namespace

void register_texture_loader_callback(texture_loader_callback callback)
{
	s_texture_loader = callback;
}

texture_loader_callback get_texture_loader_callback()
{
	return s_texture_loader;
}

lumora::video::ITexture* substitute_bitmap_character(qs_string& name, bitmap_character_def* ch, movie_definition_sub* m)
{
	(void)m;
	// The size passed on comes from the bitmap, so a character without bitmap info never reaches
	// the callback.
	bitmap_info* info = ch ? ch->get_bitmap_info() : nullptr;
	if (!s_texture_loader || !info)
		return nullptr;
	lumora::video::ITexture* texture = s_texture_loader(name.c_str(), info->get_width(), info->get_height());
	if (texture)
		info->set_texture(texture);
	return texture;
}

} // namespace vecta
