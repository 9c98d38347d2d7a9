#include "vecta/flash_package.h"

#include "vecta/as_c_function.h"
#include "vecta/as_color_transform.h"
#include "vecta/as_event.h"
#include "vecta/as_object.h"
#include "vecta/fn_call.h"

namespace vecta
{

namespace
{
// Stands for a class of the package that is not built yet: answers undefined.
void as_package_unbuilt(const fn_call& fn)
{
	(void)fn;
}

struct SPackageMember
{
	const char* name;
	as_c_function_ptr function; // null: not built yet
};

const SPackageMember kGeomMembers[] = {
	{"Point", nullptr},
	{"Matrix", nullptr},
	{"Transform", nullptr},
	{"ColorTransform", as_global_color_transform_ctor},
};

as_value nativeFunction(player* p, as_c_function_ptr function)
{
	return as_value(new (swf::MEMHINT_NONE) as_c_function(p, function ? function : as_package_unbuilt));
}
} // namespace

as_object* geom_init(player* p)
{
	as_object* geom = new (swf::MEMHINT_NONE) as_object(p);
	for (const SPackageMember& member : kGeomMembers)
		geom->builtin_member(member.name, nativeFunction(p, member.function));
	return geom;
}

as_object* flash_init(player* p)
{
	as_object* flash = new (swf::MEMHINT_NONE) as_object(p);
	flash->builtin_member("geom", as_value(geom_init(p)));
	flash->builtin_member("Events", as_value(event_init(p)));
	return flash;
}

} // namespace vecta
