#ifndef VECTA_EXECUTE_TAG_H
#define VECTA_EXECUTE_TAG_H

//! A control tag of a timeline frame: the instruction a clip runs when it enters the frame
//! (execute), re-runs to rebuild the frame's state after a jump (execute_state) and undoes when it
//! jumps backwards past the frame (execute_state_reverse). The definition that read the tag owns
//! it. m is always the clip whose timeline holds the tag.

namespace vecta
{

class character;

class execute_tag
{
public:
	virtual ~execute_tag() = default;

	//! Nothing.
	virtual void execute(character* m) { (void)m; }
	//! Nothing.
	virtual void execute_state(character* m) { (void)m; }
	//! execute_state(m).
	virtual void execute_state_reverse(character* m, int frame)
	{
		(void)frame;
		execute_state(m);
	}
	virtual bool is_remove_tag() const { return false; }
	virtual bool is_action_tag() const { return false; }
	//! For place and replace records: depth in the upper 16 bits, the id key below; -1 otherwise.
	virtual int get_depth_id_of_replace_or_add_tag() const { return -1; }
	virtual int get_depth() const { return -1; }
	//! The file offset of an action tag's byte code; -1 otherwise.
	virtual int get_action_offset() const { return -1; }
	virtual bool is_place_tag() const { return false; }
};

} // namespace vecta

#endif
