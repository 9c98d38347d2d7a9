/*
 * Turns a removal tag into a record that removes a display object when played forwards and re-runs
 * an earlier record when played backwards.
 */
#include "vecta/remove_object_2.h"

#include "vecta/character.h"
#include "vecta/log.h"
#include "vecta/movie_definition.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{
const int kTagRemoveObject = 5;
} // namespace

void remove_object_2::execute(character* m)
{
	m->remove_display_object(Depth, Id);
}

void remove_object_2::execute_state_reverse(character* m, int frame)
{
	if (execute_tag* previous = m->find_previous_replace_or_add_tag(frame, Depth, Id))
		previous->execute_state(m);
	else
		log_error("reverse REMOVE can't find previous replace or add tag(%d, %d)\n", frame, Depth);
}

void remove_object_2_loader(stream* in, int tagType, movie_definition_sub* m)
{
	// The id precedes the depth in the stream, so it must be read first.
	const int id = tagType == kTagRemoveObject ? in->read_u16() : -1;
	const int depth = in->read_u16();
	// Tested before the allocation, so values from a cut-off tag never become a record.
	if (in->is_past_tag_end())
	{
		log_error("remove_object_2_loader: the tag ends before its depth; skipped\n");
		return;
	}
	m->add_execute_tag(new (swf::MEMHINT_NONE) remove_object_2(depth, id));
}

} // namespace vecta
