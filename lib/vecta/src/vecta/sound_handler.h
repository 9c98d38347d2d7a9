#ifndef VECTA_SOUND_HANDLER_H
#define VECTA_SOUND_HANDLER_H

//! The optional sound output of the player: an object outside the player that turns sound data
//! into handles and plays them, kept in one process-wide slot. The game installs none, so sound
//! tags are read and their data dropped; tests install a capturing one. The handler copies the
//! data it is given: callers free their buffers after each call.

namespace vecta
{

class sound_handler
{
public:
	//! Sample formats as the player passes them: the SWF format codes of the tags, except that
	//! samples the player decoded (ADPCM) or that were 16-bit little-endian come as FORMAT_NATIVE16.
	enum format_type : int
	{
		FORMAT_RAW = 0,
		FORMAT_ADPCM = 1,
		FORMAT_MP3 = 2,
		FORMAT_UNCOMPRESSED = 3,
		FORMAT_NELLYMOSER = 6,
		FORMAT_NATIVE16 = 7
	};

	virtual ~sound_handler() = default;

	//! A handle for the samples (data may be null: a stream whose blocks come later).
	virtual int create_sound_data(void* data, int dataBytes, int sampleCount, format_type format, int sampleRate,
		bool stereo) = 0;
	//! A handle for a sound file; negative on failure.
	virtual int load_sound_file(const char* path) = 0;
	//! Appends a block of a stream's samples.
	virtual void append_stream_data(int handle, unsigned char* data, int dataBytes) = 0;
	virtual void start_playback(int handle, int loopCount) = 0;
	virtual void set_sound_volume(int handle, int volume) = 0;
	virtual void stop_playback(int handle) = 0;
	virtual void stop_all_playback() = 0;
	virtual void release_sound(int handle) = 0;
	//! Whether the handler can take calls now; get_sound_handler answers only a ready handler.
	virtual bool is_ready() = 0;
	virtual void pause_playback(int handle, bool pause) = 0;
	virtual int playback_position(int handle) = 0;
};

//! Fills the slot; null empties it.
void register_sound_handler(sound_handler* handler);
//! The handler when the slot is filled and it is ready; null otherwise.
sound_handler* get_sound_handler();
//! The handler in the slot, ready or not (the sound definitions and their destructors ask only this).
sound_handler* get_sound_handler_slot();

//! Hz of the 2-bit SWF rate field: 5512, 11025, 22050, 44100 (the field is masked to 2 bits).
int get_sample_rate(int rateField);

} // namespace vecta

#endif
