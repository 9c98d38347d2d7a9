// The static-text and text-field stand-ins: each keeps the bounds that follow the character id.
#include "vecta/edit_text_character_def.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/stream.h"
#include "vecta/text_character_def.h"

namespace vecta
{

void text_character_def::read(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	(void)m;
	Bounds.read(in);
}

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

void define_text_loader(stream* in, int tagType, movie_definition_sub* m)
{
	defineText<text_character_def>(in, tagType, m);
}

void define_edit_text_loader(stream* in, int tagType, movie_definition_sub* m)
{
	defineText<edit_text_character_def>(in, tagType, m);
}

} // namespace vecta
