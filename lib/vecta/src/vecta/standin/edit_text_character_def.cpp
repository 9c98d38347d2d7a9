// The text-field stand-in: it keeps the bounds that follow the character id.
#include "vecta/edit_text_character_def.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/stream.h"

namespace vecta
{

edit_text_character_def::edit_text_character_def(player* owner, int width, int height) : character_def(owner)
{
	Bounds.m_x_max = width * 20.0f;
	Bounds.m_y_max = height * 20.0f;
}

character* edit_text_character_def::create_character_instance(character* parent, int id)
{
	player* owner = get_player();
	return owner ? owner->create_edit_text_character(this, parent, id) : nullptr;
}

void edit_text_character_def::read(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	(void)m;
	Bounds.read(in);
	in->align();
	if (in->get_tag_bytes_left() < 2)
		return; // a tag of bounds only
	const bool hasText = in->read_bool();
	in->read_uint(4); // word wrap, multiline, password, read-only
	const bool hasColor = in->read_bool();
	const bool hasMaxLength = in->read_bool();
	const bool hasFont = in->read_bool();
	const bool hasFontClass = in->read_bool();
	in->read_bool(); // auto size
	const bool hasLayout = in->read_bool();
	in->read_uint(5); // no select, border, was static, HTML, outlines
	qs_string skipped;
	if (hasFont)
		in->read_u16();
	if (hasFontClass)
		in->read_string(&skipped);
	if (hasFont)
		in->read_u16();
	if (hasColor)
		in->read_u32();
	if (hasMaxLength)
		in->read_u16();
	if (hasLayout)
	{
		in->read_u8();
		in->read_u16();
		in->read_u16();
		in->read_u16();
		in->read_u16();
	}
	in->read_string(&VariableName);
	if (hasText)
		in->read_string(&InitialText);
}

namespace
{
// The id, then a new text definition of kind T that reads the rest.
template <class T>
void defineText(stream* in, int tagType, movie_definition_sub* m)
{
	const int id = in->read_u16();
	T* def = new (swf::MEMHINT_NONE) T(m->get_player());
	def->read(in, tagType, m);
	m->add_character(id, def);
}
} // namespace

void define_edit_text_loader(stream* in, int tagType, movie_definition_sub* m)
{
	defineText<edit_text_character_def>(in, tagType, m);
}

} // namespace vecta
