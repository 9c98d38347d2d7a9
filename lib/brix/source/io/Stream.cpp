/*
 * Base versions of the stream transfers: they ignore their arguments, move no bytes and return 0.
 */
#include "brix/Stream.h"

namespace brix
{

long Stream::Read(void*, unsigned long)
{
	return 0;
}

long Stream::ReadWithOffset(void*, unsigned long, unsigned long)
{
	return 0;
}

long Stream::Write(const void*, unsigned long)
{
	return 0;
}

// Nothing is queued, so the callback is never called.
int Stream::ReadASync(void*, unsigned long, unsigned long, ReadASyncCallback, void*)
{
	return 0;
}

} // namespace brix
