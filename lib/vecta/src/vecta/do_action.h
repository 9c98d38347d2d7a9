#ifndef VECTA_DO_ACTION_H
#define VECTA_DO_ACTION_H

//! The frame record of a DoAction (12) or DoInitAction (59) tag: one code block, queued on the
//! clip whose frame runs it (the clip's add_action_buffer), which executes it with its next
//! actions. The definition that read the tag owns it; the block lives on in every script function
//! defined in it.

#include "vecta/action_buffer.h"
#include "vecta/execute_tag.h"

namespace vecta
{

class movie_definition_sub;
class stream;

class do_action : public execute_tag
{
public:
	//! Reads the rest of the open tag as the block.
	void read(stream* in) { m_buf.read(in); }

	//! Hands the block to m's action queue.
	void execute(character* m) override;
	bool is_action_tag() const override { return true; }
	int get_action_offset() const override { return m_buf.get_file_offset(); }

	action_buffer m_buf;
};

//! DoAction: a record for m's loading frame.
void do_action_loader(stream* in, int tagType, movie_definition_sub* m);
//! DoInitAction: the sprite id, then a record handed to m's init actions under that id.
void do_init_action_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
