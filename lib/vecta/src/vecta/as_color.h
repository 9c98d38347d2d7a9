#ifndef VECTA_AS_COLOR_H
#define VECTA_AS_COLOR_H

//! The Color class: a weak link to one display character, through which scripts read and set
//! the character's colour transform as a 24-bit colour or as percentages and offsets. The
//! transform the character had when the Color was made is kept: setTransform builds on it.

#include "vecta/as_object.h"
#include "vecta/cxform.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class character;
struct fn_call;

class as_color : public as_object
{
public:
	as_color(player* owner, character* target);

	//! Class ids 17 and 0.
	bool is(int classId) const override;

	//! The target while it lives (a dead one is dropped).
	character* get_target();
	const cxform& get_stored() const { return Stored; }

private:
	weak_ptr<character> Target;
	cxform Stored;
};

//! A value as a float field takes it: not finite gives 0.
float finite_float(double value);

void as_global_color_ctor(const fn_call& fn);
void as_color_getRGB(const fn_call& fn);
void as_color_setRGB(const fn_call& fn);
void as_color_gettransform(const fn_call& fn);
void as_color_settransform(const fn_call& fn);

} // namespace vecta

#endif
