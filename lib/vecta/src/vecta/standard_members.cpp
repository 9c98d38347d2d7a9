/*
 * Translates between names and numbers for script members. Names go to standard ids through a
 * table built on the first lookup, while property numbers go to names through a separate list,
 * which the property getter and setter share before they use the object's ordinary member access.
 * The process-wide string cache also lives here.
 */
#include "vecta/standard_members.h"

#include "vecta/as_object.h"
#include "vecta/as_value.h"
#include "vecta/hash.h"
#include "vecta/log.h"
#include "vecta/permanent_string_cache.h"

namespace vecta
{

namespace
{
// The position in this list is the id stored in the table, so the order must match
// as_standard_member: "_parent" is entry 21, which is M_PARENT.
const char* const kStandardMemberNames[AS_STANDARD_MEMBER_COUNT] = {
	"_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha", "_visible",
	"_width", "_height", "_rotation", "_target", "_framesloaded", "_name", "_droptarget", "_url",
	"_highquality", "_focusrect", "_soundbuftime", "_xmouse", "_ymouse", "_parent", "text",
	"htmlText", "textWidth", "textHeight", "textColor", "border", "multiline", "wordWrap", "type",
	"backgroundColor", "_this", "this", "_root", ".", "..", "_level0", "_global", "Stage",
	"enabled", "transform", "matrix", "concatenatedMatrix", "colorTransform",
	"concatenatedColorTransform"};

// The first character of a name in lower case: the filter in front of the standard-name table.
unsigned char standardNameStart(const char* text)
{
	// Filling and lookup must fold case alike, or the filter would refuse names the table holds.
	// An empty name yields 0, which starts no standard name.
	const unsigned char c = static_cast<unsigned char>(text[0]);
	return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
} // namespace

as_standard_member get_standard_member(const qs_stringi& name)
{
	static hash<qs_stringi, int, stringi_hash_functor>* s_table = nullptr;
	// The first characters of the standard names: most script names start otherwise and are
	// answered without the table.
	static bool s_starts[256] = {};
	if (!s_table)
	{
		s_table = new (swf::MEMHINT_NONE) hash<qs_stringi, int, stringi_hash_functor>();
		s_table->set_raw_capacity(AS_STANDARD_MEMBER_COUNT * 3 / 2);
		for (int id = 0; id < AS_STANDARD_MEMBER_COUNT; ++id)
		{
			s_table->add(qs_stringi(kStandardMemberNames[id]), id);
			s_starts[standardNameStart(kStandardMemberNames[id])] = true;
		}
	}
	if (!s_starts[standardNameStart(name.c_str())])
		return M_INVALID;
	int id = M_INVALID;
	if (!s_table->get(name, &id))
		return M_INVALID;
	return static_cast<as_standard_member>(id);
}

namespace
{
permanent_string_cache& staticStrings()
{
	// Held by pointer and not deleted here, so its strings outlast static destruction at exit.
	static permanent_string_cache* s_strings = new (swf::MEMHINT_NONE) permanent_string_cache();
	return *s_strings;
}

// These numbers part from the standard ids after 18: "_xmouse" is property 20 but standard id 19.
const qs_stringi* propertyNames()
{
	// Numbers 0 to 18 are the standard members of the same ids; 19 names nothing special.
	static const qs_stringi s_names[PROPERTY_COUNT] = {
		"_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha", "_visible",
		"_width", "_height", "_rotation", "_target", "_framesloaded", "_name", "_droptarget", "_url",
		"_highquality", "_focusrect", "_soundbuftime", "@@ mystery", "_xmouse", "_ymouse"};
	return s_names;
}
} // namespace

const qs_string* get_static_string(const qs_string& text)
{
	return staticStrings().get(text);
}

void adopt_static_strings(permanent_string_cache& dying)
{
	staticStrings().adopt(dying);
}

const qs_stringi* get_property_name(int number)
{
	// The unsigned comparison catches negatives too: -1 becomes a huge value and gives null.
	if (static_cast<unsigned>(number) >= static_cast<unsigned>(PROPERTY_COUNT))
		return nullptr;
	return &propertyNames()[number];
}

as_value get_property(as_object* obj, int number)
{
	as_value result;
	const qs_stringi* name = get_property_name(number);
	if (!name)
	{
		log_error("error: invalid property query, property number %d\n", number);
		return result;
	}
	// A null object leaves the result undefined without a log line.
	if (obj)
		obj->get_member(qs_stringi(*name), &result);
	return result;
}

void set_property(as_object* obj, int number, const as_value& value)
{
	const qs_stringi* name = get_property_name(number);
	if (!name)
	{
		log_error("error: invalid set_property, property number %d\n", number);
		return;
	}
	if (obj)
		obj->set_member(qs_stringi(*name), value);
}

} // namespace vecta
