#ifndef VECTA_AS_POINT_H
#define VECTA_AS_POINT_H

//! flash.geom.Point: a 2D point as a value, with x, y and the read-only length (names in any
//! case), and the methods add, subtract and normalize.

#include "vecta/as_object.h"

namespace vecta
{

struct fn_call;

class as_point : public as_object
{
public:
	as_point(player* owner, float x, float y);

	//! Class ids 25 and 0.
	bool is(int classId) const override;
	using as_object::get_member;
	using as_object::set_member;
	bool get_member(const qs_stringi& name, as_value* value) override;
	//! Writing length goes to the member table and never changes what length reads.
	bool set_member(const qs_stringi& name, const as_value& value) override;

	float m_x;
	float m_y;
};

void as_global_point_ctor(const fn_call& fn);
void as_point_add(const fn_call& fn);
void as_point_subtract(const fn_call& fn);
void as_point_normalize(const fn_call& fn);

} // namespace vecta

#endif
