/*
 * Reads a shape definition only as far as its bounds, ignoring tag type, style flag and movie.
 */
#include "vecta/shape_character_def.h"

#include "vecta/stream.h"

namespace vecta
{

shape_character_def::shape_character_def(player* owner) : character_def(owner)
{
}

void shape_character_def::read(stream* in, int tagType, bool withStyle, movie_definition_sub* m)
{
	(void)tagType;
	(void)withStyle;
	(void)m;
	Bounds.read(in);
}

} // namespace vecta
