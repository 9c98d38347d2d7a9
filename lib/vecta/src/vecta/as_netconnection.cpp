/*
 * Answers scripts that ask for network objects without opening anything: a connection is a plain
 * object with a connect method, and asking for a stream only logs an error.
 */
#include "vecta/as_netconnection.h"

#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"
#include "vecta/native_call_support.h"
#include "vecta/log.h"

namespace vecta
{

as_netconnection::as_netconnection(player* owner) : as_object(owner)
{
	set_member("connect", nativeFunction(owner, as_netconnection_connect));
}

bool as_netconnection::is(int classId) const
{
	return classId == AS_NETCONNECTION || as_object::is(classId);
}

void as_global_netconnection_ctor(const fn_call& fn)
{
	as_netconnection* connection = new (swf::MEMHINT_NONE) as_netconnection(playerOf(fn));
	if (fn.result)
		fn.result->set_as_object(connection);
}

void as_netconnection_connect(const fn_call& fn)
{
	if (!fn.result)
		return;
	const as_value& target = fn.arg(0);
	// A null object passes both tests, so connect(null) answers true; a string, undefined or a
	// second argument gives false.
	fn.result->set_bool(fn.nargs == 1 && target.is_object() && !target.to_object());
}

void as_global_netstream_ctor(const fn_call& fn)
{
	(void)fn;
	log_error("video requires FFMPEG library\n");
}

} // namespace vecta
