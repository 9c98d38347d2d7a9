// The static-text and text-field stand-ins: each keeps the bounds that follow the character id.
#include "vecta/edit_text_character_def.h"
#include "vecta/movie_definition.h"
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
