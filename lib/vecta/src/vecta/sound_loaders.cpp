/*
 * Reads the sound tags and turns their data into handles of the installed sound handler. A defined
 * sound is stored in the movie as a sound_sample that owns its handle, and a start tag looks that
 * sample up by id. A timeline stream instead keeps its handle, format and first frame in the movie
 * definition: the head must come first to make the handle, then each block appends to it.
 */
#include "vecta/sound_loaders.h"

#include <cstdint>

#include "vecta/log.h"
#include "vecta/membuf.h"
#include "vecta/movie_definition.h"
#include "vecta/qs_file.h"
#include "vecta/sound_handler.h"
#include "vecta/sound_sample.h"
#include "vecta/start_sound_tag.h"
#include "vecta/stream.h"
#include "vecta/swf_adpcm.h"

namespace vecta
{

namespace
{

// Eight bits in this order, highest first: 0x3F reads as format 3, rate field 3 (44100 Hz),
// 16-bit, stereo.
struct SSoundFormat
{
	int format;
	int rate;
	bool sixteenBits;
	bool stereo;

	// The bit fields format (4), rate (2), 16-bit samples (1), stereo (1).
	void read(stream* in)
	{
		format = in->read_uint(4);
		rate = in->read_uint(2);
		sixteenBits = in->read_bool();
		stereo = in->read_bool();
	}
};

// The rest of the tag, copied.
bool copyRest(stream* in, membuf* data)
{
	// Sized from what is left of the tag, so fields before the samples must be read first.
	if (!data->resize(in->get_tag_bytes_left()))
		return false;
	in->get_input()->read_fully(data);
	return true;
}

// Decodes the tag's ADPCM data; false when no buffer could be had.
bool decodeAdpcm(stream* in, int id, std::uint32_t sampleCount, bool stereo, membuf* data, int* decoded)
{
	// Widened before the multiplication, so a large byte count cannot overflow as bits.
	const std::int64_t bitsLeft = static_cast<std::int64_t>(in->get_tag_bytes_left()) * 8;
	const std::int64_t fit = max_swf_adpcm_frames(bitsLeft, stereo);
	// The declared count is capped by what the remaining bits can hold, so the header alone cannot
	// ask for a huge buffer. With 1000 declared and room for 600, a stereo sound gets 600 * 2 * 2
	// = 2400 bytes.
	const int frames = static_cast<int>(sampleCount < static_cast<std::uint64_t>(fit) ? sampleCount : fit);
	const int channels = stereo ? 2 : 1;
	if (!data->resize(frames * channels * 2))
		return false;
	*decoded = decode_swf_adpcm(in, bitsLeft, frames, stereo, static_cast<std::int16_t*>(data->data()));
	if (static_cast<std::uint32_t>(*decoded) < sampleCount)
		log_error("define_sound_loader: the ADPCM data of sound %d holds %d of its %u samples\n", id, *decoded, sampleCount);
	// Cut to what was really decoded, so the handler gets no unfilled tail.
	data->resize(*decoded * channels * 2);
	return true;
}

} // namespace

void define_sound_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	const int id = in->read_u16();
	SSoundFormat f;
	f.read(in);
	std::uint32_t sampleCount = in->read_u32();
	// The slot is asked rather than the ready handler, so sounds are defined even while the
	// handler cannot take calls.
	sound_handler* handler = get_sound_handler_slot();
	if (!handler)
		return;
	membuf data;
	sound_handler::format_type format = static_cast<sound_handler::format_type>(f.format);
	if (f.format == sound_handler::FORMAT_ADPCM)
	{
		int decoded = 0;
		if (!decodeAdpcm(in, id, sampleCount, f.stereo, &data, &decoded))
			return;
		// The handler must be told the decoded count and format, not the tag's, because the buffer
		// now holds 16-bit samples.
		sampleCount = static_cast<std::uint32_t>(decoded);
		format = sound_handler::FORMAT_NATIVE16;
	}
	else
	{
		if (!copyRest(in, &data))
			return;
		if (f.format == sound_handler::FORMAT_UNCOMPRESSED && f.sixteenBits)
			format = sound_handler::FORMAT_NATIVE16;
	}
	const int handle = handler->create_sound_data(data.data(), data.size(), static_cast<int>(sampleCount), format,
		get_sample_rate(f.rate), f.stereo);
	// The sample owns the handle from here. A sprite refuses the sample, and dropping it releases
	// the handle again.
	m->add_sound_sample(id, new (swf::MEMHINT_NONE) sound_sample(m->get_player(), handle));
}

void start_sound_loader(stream* in, int tagType, movie_definition_sub* m)
{
	const int id = in->read_u16();
	const sound_sample* sample = m->get_sound_sample(id);
	if (!sample)
	{
		// Without a handler define_sound_loader stores nothing, so a missing id is expected then
		// and stays quiet.
		if (get_sound_handler_slot())
			log_error("start_sound_loader: sound_id %d is not defined\n", id);
		return;
	}
	start_sound_tag* tag = new (swf::MEMHINT_NONE) start_sound_tag();
	tag->read(in, tagType, m, sample);
}

void sound_stream_head_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	in->read_u8(); // playback settings: not used
	SSoundFormat f;
	f.read(in);
	const int sampleCount = in->read_u16();
	if (f.format == sound_handler::FORMAT_MP3)
		in->read_s16(); // latency seek: not used
	sound_handler* handler = get_sound_handler();
	if (!handler)
		return;
	// A second head replaces the first; its handle would otherwise never be released.
	if (m->m_ss_id >= 0)
		handler->release_sound(m->m_ss_id);
	// Made without data; the blocks bring it later. With no ready handler this is not reached and
	// m_ss_id keeps its value.
	m->m_ss_id = handler->create_sound_data(nullptr, 0, sampleCount, static_cast<sound_handler::format_type>(f.format),
		get_sample_rate(f.rate), f.stereo);
	m->m_ss_format = f.format;
}

void sound_stream_block_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	if (m->m_ss_id < 0)
		return;
	// Set by the first block only; execute_frame_tags starts the stream when the clip plays this
	// frame.
	if (m->m_ss_start == -1)
		m->m_ss_start = m->get_loading_frame();
	// MP3 blocks begin with four bytes that are not sound data; they are taken off before the rest
	// is copied.
	if (m->m_ss_format == sound_handler::FORMAT_MP3)
	{
		in->read_u16(); // sample count
		in->read_s16(); // seek
	}
	membuf data;
	if (!copyRest(in, &data) || data.size() == 0)
		return;
	if (sound_handler* handler = get_sound_handler())
		handler->append_stream_data(m->m_ss_id, static_cast<unsigned char*>(data.data()), data.size());
}

} // namespace vecta
