#ifndef PLATFORM_HOST_HOSTTOUCH_H
#define PLATFORM_HOST_HOSTTOUCH_H

#include <cstdint>

namespace host
{

//! One touch as the phone reports it: a stable identity for the finger's life, its location in
//! the view in points, and its tap count.
struct SHostTouch
{
	uint32_t id;
	float x;
	float y;
	int tapCount;
};

} // namespace host

#endif
