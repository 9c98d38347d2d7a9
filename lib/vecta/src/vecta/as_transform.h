#ifndef VECTA_AS_TRANSFORM_H
#define VECTA_AS_TRANSFORM_H

//! flash.geom.Transform: a weak link to one display character whose members "matrix",
//! "colorTransform", "concatenatedMatrix" and "concatenatedColorTransform" are snapshots of the
//! character's transforms; a Matrix or ColorTransform assigned to matrix or colorTransform is
//! written into the character at once.

#include "vecta/as_object.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class character;
struct fn_call;

class as_transform : public as_object
{
public:
	as_transform(player* owner, character* target);

	//! Class ids 27 and 0.
	bool is(int classId) const override;
	using as_object::get_member;
	using as_object::set_member;
	bool get_member(const qs_stringi& name, as_value* value) override;
	bool set_member(const qs_stringi& name, const as_value& value) override;

	//! Takes fresh snapshots of the character's four transforms; nothing once it has died.
	void init();
	//! Binds to another character (a Transform assigned to a clip's transform).
	void set_target(character* target);

private:
	//! The target while it lives (a dead one is dropped).
	character* getTarget();

	weak_ptr<character> Target;
};

void as_global_transform_ctor(const fn_call& fn);

} // namespace vecta

#endif
