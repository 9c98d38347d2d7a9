/*
 * Keeps a point's coordinates in two floats and answers x, y and length itself, while other names
 * go on to as_object and its member table. The constructor gives the point its methods as native
 * functions in non-enumerable members. Adding and subtracting leave both operands alone and answer
 * a new point, whereas normalizing changes the point in place. A method called on something that
 * is not a point does nothing.
 */
#include "vecta/as_point.h"
#include "vecta/native_call_support.h"

#include <cmath>

#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"

namespace vecta
{

namespace
{
as_point* pointOf(as_object* object)
{
	return objectAs<as_point>(object, AS_POINT);
}

// this and argument 0 as Points, or null when either is missing.
bool pointPair(const fn_call& fn, as_point** self, as_point** other)
{
	*self = pointOf(fn.this_ptr);
	*other = fn.nargs >= 1 ? pointOf(fn.arg(0).to_object()) : nullptr;
	return *self && *other;
}

void answerPoint(const fn_call& fn, float x, float y)
{
	// Without a result slot the point is not even made, as nothing would take it.
	if (fn.result)
		fn.result->set_as_object(new (swf::MEMHINT_NONE) as_point(playerOf(fn), x, y));
}
} // namespace

as_point::as_point(player* owner, float x, float y) : as_object(owner), m_x(x), m_y(y)
{
	builtin_member("add", nativeFunction(owner, as_point_add));
	builtin_member("subtract", nativeFunction(owner, as_point_subtract));
	builtin_member("normalize", nativeFunction(owner, as_point_normalize));
}

bool as_point::is(int classId) const
{
	return classId == AS_POINT || as_object::is(classId);
}

bool as_point::get_member(const qs_stringi& name, as_value* value)
{
	double answer = 0.0;
	if (name == "x")
		answer = m_x;
	else if (name == "y")
		answer = m_y;
	else if (name == "length")
		answer = std::sqrt(m_x * m_x + m_y * m_y);
	else
		return as_object::get_member(name, value);
	if (value)
		value->set_double(answer);
	return true;
}

bool as_point::set_member(const qs_stringi& name, const as_value& value)
{
	// Writes to x and y stop here, so they run none of the watches or hooks of
	// as_object::set_member.
	if (name == "x")
		m_x = static_cast<float>(value.to_number());
	else if (name == "y")
		m_y = static_cast<float>(value.to_number());
	else
		return as_object::set_member(name, value);
	return true;
}

void as_global_point_ctor(const fn_call& fn)
{
	float x = 0.0f;
	float y = 0.0f;
	// Only an exact pair is read: one argument or three give the point (0, 0).
	if (fn.nargs == 2)
	{
		x = static_cast<float>(fn.arg(0).to_number());
		y = static_cast<float>(fn.arg(1).to_number());
	}
	answerPoint(fn, x, y);
}

void as_point_add(const fn_call& fn)
{
	as_point* self = nullptr;
	as_point* other = nullptr;
	if (pointPair(fn, &self, &other))
		answerPoint(fn, self->m_x + other->m_x, self->m_y + other->m_y);
}

void as_point_subtract(const fn_call& fn)
{
	as_point* self = nullptr;
	as_point* other = nullptr;
	if (pointPair(fn, &self, &other))
		answerPoint(fn, self->m_x - other->m_x, self->m_y - other->m_y);
}

void as_point_normalize(const fn_call& fn)
{
	as_point* self = pointOf(fn.this_ptr);
	if (!self || fn.nargs < 1)
		return;
	const float length = static_cast<float>(fn.arg(0).to_number());
	if (length == 0.0f)
		return;
	// A point at the origin has no direction: 0 times the infinite factor gives NaN.
	const float factor = length / std::sqrt(self->m_x * self->m_x + self->m_y * self->m_y);
	// The point (3, 4) with argument 10 has the factor 10 / 5 = 2 and becomes (6, 8); a negative
	// argument turns it the opposite way.
	self->m_x *= factor;
	self->m_y *= factor;
}

} // namespace vecta
