#ifndef KESTRANE_TESTS_VECTA_CAPTURINGSOUNDHANDLER_H
#define KESTRANE_TESTS_VECTA_CAPTURINGSOUNDHANDLER_H

// A sound handler for the Flash player's tests: keeps a copy of every sound and stream block it
// is given, numbers handles from 0 in creation order and writes each call as a text line. It
// fills the player's sound slot while it lives. No test framework is needed, so the fuzz targets
// use it too.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vecta/sound_handler.h"

namespace vecta_test
{

class CapturingSoundHandler : public vecta::sound_handler
{
public:
	struct SSound
	{
		std::vector<std::uint8_t> data;
		int sampleCount;
		int format;
		int sampleRate;
		bool stereo;
		std::vector<std::vector<std::uint8_t>> blocks;
		bool released = false;

		//! The data as 16-bit samples in machine order.
		std::vector<std::int16_t> samples() const
		{
			std::vector<std::int16_t> out(data.size() / 2);
			if (!out.empty())
				std::memcpy(out.data(), data.data(), out.size() * 2);
			return out;
		}
	};

	CapturingSoundHandler() : Previous(vecta::get_sound_handler_slot()) { vecta::register_sound_handler(this); }
	~CapturingSoundHandler() override { vecta::register_sound_handler(Previous); }

	int create_sound_data(void* data, int dataBytes, int sampleCount, format_type format, int sampleRate, bool stereo) override
	{
		SSound s{{}, sampleCount, format, sampleRate, stereo, {}, false};
		if (data && dataBytes > 0)
			s.data.assign(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + dataBytes);
		Sounds.push_back(s);
		line("create_sound_data " + std::to_string(dataBytes) + " bytes " + std::to_string(sampleCount) + " samples format " +
			std::to_string(format) + " rate " + std::to_string(sampleRate) + (stereo ? " stereo" : " mono"));
		return static_cast<int>(Sounds.size()) - 1;
	}
	int load_sound_file(const char* path) override
	{
		line(std::string("load_sound_file ") + (path ? path : ""));
		return -1;
	}
	void append_stream_data(int handle, unsigned char* data, int dataBytes) override
	{
		if (SSound* s = find(handle))
			s->blocks.emplace_back(data, data + dataBytes);
		line("append_stream_data " + std::to_string(handle) + " " + std::to_string(dataBytes) + " bytes");
	}
	void start_playback(int handle, int loopCount) override
	{
		line("start_playback " + std::to_string(handle) + " loops " + std::to_string(loopCount));
	}
	void set_sound_volume(int handle, int volume) override
	{
		line("set_sound_volume " + std::to_string(handle) + " " + std::to_string(volume));
	}
	void stop_playback(int handle) override { line("stop_playback " + std::to_string(handle)); }
	void stop_all_playback() override { line("stop_all_playback"); }
	void release_sound(int handle) override
	{
		if (SSound* s = find(handle))
			s->released = true;
		line("release_sound " + std::to_string(handle));
	}
	bool is_ready() override { return Ready; }
	void pause_playback(int handle, bool pause) override
	{
		line("pause_playback " + std::to_string(handle) + (pause ? " on" : " off"));
	}
	int playback_position(int handle) override { return handle; }

	bool Ready = true;
	std::vector<SSound> Sounds;
	std::vector<std::string> Lines;

private:
	SSound* find(int handle) { return handle >= 0 && handle < static_cast<int>(Sounds.size()) ? &Sounds[handle] : nullptr; }
	void line(const std::string& text) { Lines.push_back(text); }

	vecta::sound_handler* Previous;
};

} // namespace vecta_test

#endif
