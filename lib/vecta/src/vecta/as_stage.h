#ifndef VECTA_AS_STAGE_H
#define VECTA_AS_STAGE_H

//! The ActionScript Stage object, through which movies read the movie's size. "width" and
//! "height" read the current root's movie size in pixels; no other name reads anything (writes
//! succeed as on any object but cannot be read back).

#include "vecta/as_class_ids.h"
#include "vecta/as_object.h"

namespace vecta
{

class as_stage : public as_object
{
public:
	//! An object of the player (on its heap) with the members "width" and "height" set to 1.
	explicit as_stage(player* owner);

	//! Class ids 21 and 0.
	bool is(int classId) const override { return classId == AS_STAGE || as_object::is(classId); }
	using as_object::get_member;
	//! "width" or "height" in any letter case: the movie's size; false for any other name or
	//! when the player or its root is gone.
	bool get_member(const qs_stringi& name, as_value* value) override;
};

} // namespace vecta

#endif
