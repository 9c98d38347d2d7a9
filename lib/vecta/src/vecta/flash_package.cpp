/*
 * Builds the objects of the flash package for one player: flash_init makes the outer object and
 * hangs on it what geom_init and event_init return, while geom_init fills its own object from a
 * table.
 */
#include "vecta/flash_package.h"
#include "vecta/native_call_support.h"

#include "vecta/as_c_function.h"
#include "vecta/as_color_transform.h"
#include "vecta/as_event.h"
#include "vecta/as_matrix.h"
#include "vecta/as_point.h"
#include "vecta/as_transform.h"
#include "vecta/as_object.h"

namespace vecta
{

namespace
{
// Script names and their native constructors; geom_init installs them on the geom object.
const SNativeMethod kGeomMembers[] = {
	{"Point", as_global_point_ctor},
	{"Matrix", as_global_matrix_ctor},
	{"Transform", as_global_transform_ctor},
	{"ColorTransform", as_global_color_transform_ctor},
};

} // namespace

as_object* geom_init(player* p)
{
	as_object* geom = new (swf::MEMHINT_NONE) as_object(p);
	installNativeMethods(geom, p, kGeomMembers);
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
