#ifndef VECTA_REMOVE_OBJECT_2_H
#define VECTA_REMOVE_OBJECT_2_H

//! The record of RemoveObject (5: character id and depth) and RemoveObject2 (28: depth only):
//! removes what stands at the depth; undoing it re-runs the record that last placed or replaced
//! there.

#include "vecta/execute_tag.h"

namespace vecta
{

class movie_definition_sub;
class stream;

class remove_object_2 : public execute_tag
{
public:
	//! id -1: whatever stands at the depth.
	remove_object_2(int depth, int id) : Depth(depth), Id(id) {}

	void execute(character* m) override;
	void execute_state(character* m) override { execute(m); }
	void execute_state_reverse(character* m, int frame) override;
	bool is_remove_tag() const override { return true; }

	int get_removed_depth() const { return Depth; }
	int get_removed_id() const { return Id; }

private:
	int Depth;
	int Id;
};

//! RemoveObject and RemoveObject2: a record for m's loading frame; a cut-off tag is logged and
//! skipped.
void remove_object_2_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
