/*
 * Turns script tags into records for the definition; executing one only queues its block on the
 * clip.
 */
#include "vecta/do_action.h"

#include "vecta/character.h"
#include "vecta/movie_definition.h"
#include "vecta/stream.h"

namespace vecta
{

void do_action::execute(character* m)
{
	if (m)
		m->add_action_buffer(&m_buf);
}

void do_action_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	do_action* tag = new do_action();
	tag->read(in);
	m->add_execute_tag(tag);
}

void do_init_action_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	// Precedes the code, so it must be read before read() takes the rest.
	const int spriteId = in->read_u16();
	do_action* tag = new do_action();
	tag->read(in);
	m->add_init_action(spriteId, tag);
}

} // namespace vecta
