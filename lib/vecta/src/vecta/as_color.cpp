#include "vecta/as_color.h"
#include "vecta/native_call_support.h"

#include <cmath>

#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/character.h"
#include "vecta/fn_call.h"
#include "vecta/player.h"

namespace vecta
{

namespace
{
as_color* colorOf(const fn_call& fn)
{
	return objectAs<as_color>(fn.this_ptr, AS_COLOR);
}

// ceiling(multiplier x 255) as an integer; the parts are not limited to 8 bits.
int part(float multiplier)
{
	return to_int(std::ceil(static_cast<double>(multiplier) * 255.0));
}

} // namespace

float finite_float(double value)
{
	return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
}

as_color::as_color(player* owner, character* target) : as_object(owner), Target(target)
{
	if (target)
		Stored = target->get_cxform();
	builtin_member("getRGB", nativeFunction(owner, as_color_getRGB));
	builtin_member("setRGB", nativeFunction(owner, as_color_setRGB));
	builtin_member("getTransform", nativeFunction(owner, as_color_gettransform));
	builtin_member("setTransform", nativeFunction(owner, as_color_settransform));
}

bool as_color::is(int classId) const
{
	return classId == AS_COLOR || as_object::is(classId);
}

character* as_color::get_target()
{
	character* target = Target.get_ptr();
	if (!target)
		Target = nullptr;
	return target;
}

void as_global_color_ctor(const fn_call& fn)
{
	if (fn.nargs != 1)
		return;
	as_object* object = fn.arg(0).to_object();
	if (!object || !object->is(AS_CHARACTER))
		return;
	player* p = playerOf(fn);
	as_color* color = new (swf::MEMHINT_NONE) as_color(p, static_cast<character*>(object));
	as_value ctor;
	if (p && p->get_global() && p->get_global()->get_member("Color", &ctor))
		color->set_ctor(ctor);
	if (fn.result)
		fn.result->set_as_object(color);
}

void as_color_getRGB(const fn_call& fn)
{
	as_color* color = colorOf(fn);
	character* target = color ? color->get_target() : nullptr;
	if (!target || !fn.result)
		return;
	const cxform& c = target->get_cxform();
	const int rgb = (part(c.m_[cxform::RED][0]) << 16) | (part(c.m_[cxform::GREEN][0]) << 8) | part(c.m_[cxform::BLUE][0]);
	fn.result->set_double(rgb);
}

void as_color_setRGB(const fn_call& fn)
{
	as_color* color = colorOf(fn);
	character* target = color ? color->get_target() : nullptr;
	if (!target || fn.nargs < 1)
		return;
	const int v = to_int(fn.arg(0).to_number());
	cxform c = target->get_cxform();
	c.m_[cxform::RED][0] = static_cast<float>((v >> 16) & 255) / 255.0f;
	c.m_[cxform::GREEN][0] = static_cast<float>((v >> 8) & 255) / 255.0f;
	c.m_[cxform::BLUE][0] = static_cast<float>(v & 255) / 255.0f;
	target->write_custom_cxform(c);
}

void as_color_gettransform(const fn_call& fn)
{
	as_color* color = colorOf(fn);
	character* target = color ? color->get_target() : nullptr;
	if (!target || !fn.result)
		return;
	const cxform& c = target->get_cxform();
	as_object* result = new (swf::MEMHINT_NONE) as_object(playerOf(fn));
	fn.result->set_as_object(result);
	const char* names[4][2] = {{"ra", "rb"}, {"ga", "gb"}, {"ba", "bb"}, {"aa", "ab"}};
	for (int channel = 0; channel < 4; ++channel)
	{
		const int value = part(c.m_[channel][0]);
		const float percent = static_cast<float>(value) / 255.0f * 100.0f;
		result->set_member(names[channel][0], as_value(static_cast<double>(percent)));
		result->set_member(names[channel][1], as_value(value));
	}
}

void as_color_settransform(const fn_call& fn)
{
	as_color* color = colorOf(fn);
	character* target = color ? color->get_target() : nullptr;
	as_object* values = fn.nargs >= 1 ? fn.arg(0).to_object() : nullptr;
	if (!target || !values)
		return;
	const cxform& stored = color->get_stored();
	cxform c = stored;
	const char* names[4][2] = {{"ra", "rb"}, {"ga", "gb"}, {"ba", "bb"}, {"aa", "ab"}};
	for (int channel = 0; channel < 4; ++channel)
	{
		as_value v;
		double multiplier = stored.m_[channel][0];
		if (values->get_member(names[channel][0], &v))
			multiplier = stored.m_[channel][0] * static_cast<float>(static_cast<float>(v.to_number()) / 100.0f);
		else if (values->get_member(names[channel][1], &v))
			multiplier = static_cast<float>(v.to_number()) / 255.0f;
		c.m_[channel][0] = finite_float(multiplier);
		c.m_[channel][1] = stored.m_[channel][1];
	}
	target->write_custom_cxform(c);
}

} // namespace vecta
