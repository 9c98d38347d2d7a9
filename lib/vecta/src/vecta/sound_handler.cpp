/*
 * Keeps the process-wide handler pointer, which it never deletes, and answers it plainly or only
 * while the handler is ready.
 */
#include "vecta/sound_handler.h"

namespace vecta
{

namespace
{
sound_handler* s_sound_handler = nullptr;
} // namespace

void register_sound_handler(sound_handler* handler)
{
	s_sound_handler = handler;
}

sound_handler* get_sound_handler()
{
	return s_sound_handler && s_sound_handler->is_ready() ? s_sound_handler : nullptr;
}

sound_handler* get_sound_handler_slot()
{
	return s_sound_handler;
}

int get_sample_rate(int rateField)
{
	// The mask keeps the index in 0 to 3: 5 becomes 1, 11025 Hz.
	static const int kRates[4] = {5512, 11025, 22050, 44100};
	return kRates[rateField & 3];
}

} // namespace vecta
