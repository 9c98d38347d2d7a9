#ifndef VECTA_AS_COLOR_TRANSFORM_H
#define VECTA_AS_COLOR_TRANSFORM_H

//! flash.geom.ColorTransform: one colour transform as a value, read and written through its
//! eight multiplier and offset members (names in any case) and the write-only "rgb", which makes
//! the transform paint one solid colour.

#include "vecta/as_object.h"
#include "vecta/cxform.h"

namespace vecta
{

struct fn_call;

class as_color_transform : public as_object
{
public:
	explicit as_color_transform(player* owner, const cxform& c = cxform::identity);

	//! Class ids 28 and 0.
	bool is(int classId) const override;
	using as_object::get_member;
	using as_object::set_member;
	bool get_member(const qs_stringi& name, as_value* value) override;
	bool set_member(const qs_stringi& name, const as_value& value) override;

	cxform m_cxform;
};

void as_global_color_transform_ctor(const fn_call& fn);

} // namespace vecta

#endif
