/*
 * Builds a TextFormat from a script call by pairing each argument with the name at the same index
 * of one table, so the table's order is the constructor's signature.
 */
#include "vecta/as_textformat.h"

#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"
#include "vecta/native_call_support.h"

namespace vecta
{

namespace
{
const char* const kParameters[] = {"font", "size", "color", "bold", "italic", "underline", "url", "target", "align",
	"leftMargin", "rightMargin", "indent", "leading"};
constexpr int kParameterCount = sizeof(kParameters) / sizeof(kParameters[0]);
} // namespace

bool as_textformat::is(int classId) const
{
	return classId == AS_TEXTFORMAT || as_object::is(classId);
}

void as_global_textformat_ctor(const fn_call& fn)
{
	as_textformat* format = new (swf::MEMHINT_NONE) as_textformat(playerOf(fn));
	// The shorter count wins: two arguments set font and size, a fourteenth is ignored.
	for (int i = 0; i < fn.nargs && i < kParameterCount; ++i)
		format->set_member(kParameters[i], fn.arg(i));
	if (fn.result)
		fn.result->set_as_object(format);
}

} // namespace vecta
