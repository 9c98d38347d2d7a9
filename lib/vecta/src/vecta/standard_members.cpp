#include "vecta/standard_members.h"

#include "vecta/hash.h"
#include "vecta/permanent_string_cache.h"

namespace vecta
{

namespace
{
const char* const kStandardMemberNames[AS_STANDARD_MEMBER_COUNT] = {
	"_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha", "_visible",
	"_width", "_height", "_rotation", "_target", "_framesloaded", "_name", "_droptarget", "_url",
	"_highquality", "_focusrect", "_soundbuftime", "_xmouse", "_ymouse", "_parent", "text",
	"htmlText", "textWidth", "textHeight", "textColor", "border", "multiline", "wordWrap", "type",
	"backgroundColor", "_this", "this", "_root", ".", "..", "_level0", "_global", "Stage",
	"enabled", "transform", "matrix", "concatenatedMatrix", "colorTransform",
	"concatenatedColorTransform"};
} // namespace

as_standard_member get_standard_member(const qs_stringi& name)
{
	static hash<qs_stringi, int, stringi_hash_functor>* s_table = nullptr;
	if (!s_table)
	{
		s_table = new (swf::MEMHINT_NONE) hash<qs_stringi, int, stringi_hash_functor>();
		s_table->set_raw_capacity(AS_STANDARD_MEMBER_COUNT * 3 / 2);
		for (int id = 0; id < AS_STANDARD_MEMBER_COUNT; ++id)
			s_table->add(qs_stringi(kStandardMemberNames[id]), id);
	}
	int id = M_INVALID;
	if (!s_table->get(name, &id))
		return M_INVALID;
	return static_cast<as_standard_member>(id);
}

const qs_string* get_static_string(const qs_string& text)
{
	static permanent_string_cache* s_strings = new (swf::MEMHINT_NONE) permanent_string_cache();
	return s_strings->get(text);
}

} // namespace vecta
