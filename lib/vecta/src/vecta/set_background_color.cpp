/*
 * Loads a background colour as an execute tag that later applies it to a clip.
 */
#include "vecta/set_background_color.h"

#include "vecta/character.h"
#include "vecta/movie_definition.h"
#include "vecta/stream.h"

namespace vecta
{

void set_background_color::execute(character* m)
{
	// The added half makes the cast round: 0.25 gives 64.25, stored as 64.
	float alpha = 0.5f + 255.0f * m->get_background_alpha();
	alpha = alpha < 0.0f ? 0.0f : (alpha > 255.0f ? 255.0f : alpha);
	Color.m_a = static_cast<std::uint8_t>(alpha);
	m->set_background_color(Color);
}

void set_background_color_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	rgba color;
	color.read_rgb(in);
	m->add_execute_tag(new (swf::MEMHINT_NONE) set_background_color(color));
}

} // namespace vecta
