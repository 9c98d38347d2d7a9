#ifndef CORE_WINDOWAUDIOOUTPUT_H
#define CORE_WINDOWAUDIOOUTPUT_H

#include "audio/HostAudioMixer.h"
#include "audio/HostAudioSdlOutput.h"
#include "audio/HostAudioThreadSink.h"
#include "aurix/driver/HostOutputUnit.h"

//! A window run's sound on the machine's audio device: the audio engine's output unit and the
//! movies' sound are two inputs of one mixer over SDL audio, heard together as on the phone's
//! speaker. Without a device (no sound card, a CI machine) the device's one line says so and a
//! thread that pulls at the device's pace and throws the sound away takes its place, so sounds
//! still end when they would and the game plays on silently.
class WindowAudioOutput
{
public:
	WindowAudioOutput() = default;
	WindowAudioOutput(const WindowAudioOutput&) = delete;
	WindowAudioOutput& operator=(const WindowAudioOutput&) = delete;

	//! Points the audio engine and the movie centre at the mixer's inputs before the game starts
	//! the engine, and opens the device. False, with a log line, when the engine already runs.
	bool begin();
	//! Lets the movies' input go and closes the device; the engine keeps its (silent) unit.
	void finish();

private:
	static constexpr int kGameInput = 0;
	static constexpr int kMovieInput = 1;

	host::HostAudioSdlOutput Device;
	host::HostAudioThreadSink Unheard{1024};
	host::HostAudioMixer Mixer;
	aurix::HostOutputUnit Unit{&Mixer.input(kGameInput)};
	bool Active = false;
};

#endif
