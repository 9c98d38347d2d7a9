/*
 * Passes a fed reading straight to one registered callback, or drops it without one.
 */
#include "host/HostAccelerometer.h"

namespace host
{

void HostAccelerometer::SetDelegate(DelegateFn fn, void* user)
{
	mFn = fn;
	mUser = fn ? user : nullptr;
}

void HostAccelerometer::Feed(double x, double y, double z)
{
	if (mFn)
		mFn(mUser, x, y, z);
}

} // namespace host
