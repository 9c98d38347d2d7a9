#include "vecta/as_color_transform.h"

#include "vecta/as_class_ids.h"
#include "vecta/as_color.h"
#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"
#include "vecta/native_call_support.h"

namespace vecta
{

namespace
{
enum EMember
{
	MEMBER_NONE = 0,
	MEMBER_RGB = 9,
	MEMBER_OTHER = 10
};

// Member numbers 1 to 8 in argument order: the four multipliers, then the four offsets.
const char* const kNames[] = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
	"redOffset", "greenOffset", "blueOffset", "alphaOffset", "rgb"};

int memberOf(const qs_stringi& name)
{
	for (int i = 0; i < 9; ++i)
		if (qs_string::stricmp(name.c_str(), kNames[i]) == 0)
			return i + 1;
	return MEMBER_OTHER;
}

float& field(cxform& c, int member)
{
	const int index = member - 1;
	return index < 4 ? c.m_[index][0] : c.m_[index - 4][1];
}
} // namespace

as_color_transform::as_color_transform(player* owner, const cxform& c) : as_object(owner), m_cxform(c) {}

bool as_color_transform::is(int classId) const
{
	return classId == AS_COLOR_TRANSFORM || as_object::is(classId);
}

bool as_color_transform::get_member(const qs_stringi& name, as_value* value)
{
	const int member = memberOf(name);
	if (member == MEMBER_OTHER)
		return as_object::get_member(name, value);
	if (value)
	{
		if (member == MEMBER_RGB)
			value->set_undefined();
		else
			value->set_double(field(m_cxform, member));
	}
	return true;
}

bool as_color_transform::set_member(const qs_stringi& name, const as_value& value)
{
	const int member = memberOf(name);
	if (member == MEMBER_OTHER)
		return as_object::set_member(name, value);
	if (member == MEMBER_RGB)
	{
		const int v = to_int(value.to_number());
		for (int channel = 0; channel < 4; ++channel)
			m_cxform.m_[channel][0] = 0.0f;
		m_cxform.m_[cxform::RED][1] = static_cast<float>((v >> 16) & 255);
		m_cxform.m_[cxform::GREEN][1] = static_cast<float>((v >> 8) & 255);
		m_cxform.m_[cxform::BLUE][1] = static_cast<float>(v & 255);
		m_cxform.m_[cxform::ALPHA][1] = 255.0f;
		return true;
	}
	field(m_cxform, member) = finite_float(value.to_number());
	return true;
}

void as_global_color_transform_ctor(const fn_call& fn)
{
	as_color_transform* ct = new (swf::MEMHINT_NONE) as_color_transform(playerOf(fn));
	if (fn.nargs >= 1 && fn.nargs <= 8)
		for (int i = 0; i < fn.nargs; ++i)
			field(ct->m_cxform, i + 1) = finite_float(fn.arg(i).to_number());
	if (fn.result)
		fn.result->set_as_object(ct);
}

} // namespace vecta
