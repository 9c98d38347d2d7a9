/*
 * Reads a font's name and style flags from its tags; glyph data is not kept.
 */
#include "vecta/font.h"

#include "vecta/stream.h"

namespace vecta
{

font::font(player* owner) : character_def(owner)
{
}

void font::read(stream* in, int tagType, movie_definition_sub* m)
{
	(void)m;
	if (tagType != 48 && tagType != 75)
		return; // DefineFont carries neither name nor flags
	const int flags = in->read_u8();
	in->read_u8(); // language
	in->read_string_with_length(&Name);
	Italic = (flags & 0x02) != 0;
	Bold = (flags & 0x01) != 0;
}

void font::read_font_info(stream* in, int tagType)
{
	(void)tagType;
	in->read_string_with_length(&Name);
	// The flags follow the name here and use other bits: 0x02 means bold, whereas in read it means
	// italic.
	const int flags = in->read_u8();
	Italic = (flags & 0x04) != 0;
	Bold = (flags & 0x02) != 0;
}

void font::read_font_alignzones(stream* in, int tagType)
{
	(void)in;
	(void)tagType;
}

} // namespace vecta
