#ifndef VECTA_START_SOUND_TAG_H
#define VECTA_START_SOUND_TAG_H

//! The control tag of StartSound: plays (or, with the stop flag, stops) a sound of the
//! dictionary when its frame runs. Jumps within a timeline never replay it: its state and reverse
//! runs do nothing. The envelope points are kept but not passed on.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/execute_tag.h"

namespace vecta
{

class movie_definition_sub;
class sound_sample;
class stream;

class start_sound_tag : public execute_tag
{
public:
	struct sound_envelope
	{
		std::uint32_t m_mark44;
		std::uint16_t m_level0;
		std::uint16_t m_level1;
	};

	//! Reads the sound-info record for sample and adds the tag to m's loading frame.
	void read(stream* in, int tagType, movie_definition_sub* m, const sound_sample* sample);
	//! Through the sound handler in the slot: stop_playback with the stop flag, else start_playback.
	void execute(character* m) override;

	int get_handle() const { return Handle; }
	int get_loop_count() const { return LoopCount; }
	bool get_stop_playback() const { return StopPlayback; }
	const array<sound_envelope>& get_envelopes() const { return Envelopes; }

private:
	std::uint16_t Handle = 0;
	int LoopCount = 0;
	bool StopPlayback = false;
	array<sound_envelope> Envelopes;
};

} // namespace vecta

#endif
