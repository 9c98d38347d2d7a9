/*
 * Releases the handle even while the handler is not ready.
 */
#include "vecta/sound_sample.h"

#include "vecta/sound_handler.h"

namespace vecta
{

sound_sample::~sound_sample()
{
	if (sound_handler* handler = get_sound_handler_slot())
		handler->release_sound(Handle);
}

} // namespace vecta
