/*
 * Turns a sound-start record into a control tag. The read step fills the fields and hands the tag
 * to the movie; execute later passes the kept handle, stop flag and loop count to the sound
 * handler.
 */
#include "vecta/start_sound_tag.h"

#include "vecta/movie_definition.h"
#include "vecta/sound_handler.h"
#include "vecta/sound_sample.h"
#include "vecta/stream.h"

namespace vecta
{

void start_sound_tag::read(stream* in, int tagType, movie_definition_sub* m, const sound_sample* sample)
{
	(void)tagType;
	Handle = static_cast<std::uint16_t>(sample->get_handle());
	in->read_uint(2); // reserved
	StopPlayback = in->read_bool();
	in->read_bool(); // no multiple: not used
	const bool hasEnvelope = in->read_bool();
	const bool hasLoops = in->read_bool();
	const bool hasOutPoint = in->read_bool();
	const bool hasInPoint = in->read_bool();
	// The optional fields lie in this fixed order, so the unused in and out points must still be
	// read to reach the loop count.
	if (hasInPoint)
		in->read_u32();
	if (hasOutPoint)
		in->read_u32();
	if (hasLoops)
		LoopCount = in->read_u16();
	if (hasEnvelope)
	{
		const int count = in->read_u8();
		for (int i = 0; i < count && !in->is_past_tag_end(); ++i)
		{
			sound_envelope point;
			point.m_mark44 = in->read_u32();
			point.m_level0 = in->read_u16();
			point.m_level1 = in->read_u16();
			// A point cut short by the tag's end is dropped.
			if (!in->is_past_tag_end())
				Envelopes.push_back(point);
		}
	}
	m->add_execute_tag(this);
}

void start_sound_tag::execute(character* m)
{
	(void)m;
	sound_handler* handler = get_sound_handler_slot();
	if (!handler)
		return;
	if (StopPlayback)
		handler->stop_playback(Handle);
	else
		handler->start_playback(Handle, LoopCount);
}

} // namespace vecta
