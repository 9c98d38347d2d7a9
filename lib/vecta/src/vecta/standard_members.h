#ifndef VECTA_STANDARD_MEMBERS_H
#define VECTA_STANDARD_MEMBERS_H

//! The names dispatched by number (display properties and a few special names), and the
//! process-wide permanent strings for objects that have no live player.

#include "vecta/qs_string.h"

namespace vecta
{
class as_object;
class as_value;
class permanent_string_cache;
}

namespace vecta
{

enum as_standard_member
{
	M_INVALID = -1,
	M_X = 0,
	M_Y,
	M_XSCALE,
	M_YSCALE,
	M_CURRENTFRAME,
	M_TOTALFRAMES,
	M_ALPHA,
	M_VISIBLE,
	M_WIDTH,
	M_HEIGHT,
	M_ROTATION,
	M_TARGET,
	M_FRAMESLOADED,
	M_NAME,
	M_DROPTARGET,
	M_URL,
	M_HIGHQUALITY,
	M_FOCUSRECT,
	M_SOUNDBUFTIME,
	M_XMOUSE,
	M_YMOUSE,
	M_PARENT,
	M_TEXT,
	M_HTMLTEXT,
	M_TEXTWIDTH,
	M_TEXTHEIGHT,
	M_TEXTCOLOR,
	M_BORDER,
	M_MULTILINE,
	M_WORDWRAP,
	M_TYPE,
	M_BACKGROUNDCOLOR,
	M_THIS,
	MTHIS,
	M_ROOT,
	MDOT,
	MDOT2,
	M_LEVEL0,
	M_GLOBAL,
	M_STAGE,
	M_ENABLED,
	M_TRANSFORM,
	M_MATRIX,
	M_CONCATENATED_MATRIX,
	M_COLOR_TRANSFORM,
	M_CONCATENATED_COLOR_TRANSFORM,
	AS_STANDARD_MEMBER_COUNT
};

//! The id of name (any letter case), or -1; builds the table on first use.
as_standard_member get_standard_member(const qs_stringi& name);

//! The process-wide permanent string equal to text, made on first demand.
const qs_string* get_static_string(const qs_string& text);
//! Moves every string of a cache that is going away into the process-wide one, so names
//! still held by objects that outlive their player stay valid.
void adopt_static_strings(permanent_string_cache& dying);

//! Number of the GetProperty and SetProperty actions: 0 to 21.
const int PROPERTY_COUNT = 22;
//! The member name of a property number; null outside 0 to 21.
const qs_stringi* get_property_name(int number);
//! obj's member named by the property number; undefined when it has none or the number is
//! out of range (logged).
as_value get_property(as_object* obj, int number);
//! Sets obj's member named by the property number; out of range is logged and ignored.
void set_property(as_object* obj, int number, const as_value& value);

} // namespace vecta

#endif
