#ifndef KESTRANE_TESTS_GAME_AUDIO_SOUNDTESTSUPPORT_H
#define KESTRANE_TESTS_GAME_AUDIO_SOUNDTESTSUPPORT_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <boost/intrusive_ptr.hpp>
#include <brix/Clock.h>
#include <brix/Fs.h>

#include "audio/HostAudioPullSink.h"
#include "aurix/driver/HostOutputUnit.h"
#include "fixtures/DataTree.h"
#include "lumora/io/CBrixFileSystem.h"

namespace aurix
{
class AurixIphone;
class AurixIphoneInternal;
}

namespace soundtest
{

//! "./Res.array" bytes: a big-endian count, then per entry the name and an empty path, each an
//! int32 length and the bytes.
std::string resArray(const std::vector<std::string>& names);

//! A resource table in a temporary data folder, loaded as the game's `FileManager` (replacing any
//! other); the table goes with the object.
class SoundTable
{
public:
	explicit SoundTable(const std::vector<std::string>& names);
	~SoundTable();
	SoundTable(const SoundTable&) = delete;
	SoundTable& operator=(const SoundTable&) = delete;

	DataTree tree;
};

//! Tidies the process-wide audio state between tests: no sound manager, no engine, the stdio
//! file hooks, and the platform fakes reset.
void resetAudio();

//! One sound file made by sox: its name in the data folder and the seconds of its 440 Hz tone.
struct SoxSound
{
	std::string name;
	double seconds;
};

//! The game's sound set-up in a temporary data folder: the resource table, sox-made WAV files,
//! the phone audio engine with manual rounds on a stepped clock into a pull sink, and the game's
//! file hooks over the data folder. No sound manager is made.
class SoundRig
{
public:
	SoundRig(const std::vector<std::string>& names, const std::vector<SoxSound>& sounds);
	//! The same set-up over a data folder that holds its own "Res.array" and sound files.
	explicit SoundRig(const std::string& dataFolder);
	~SoundRig();
	SoundRig(const SoundRig&) = delete;
	SoundRig& operator=(const SoundRig&) = delete;

	//! One engine round after `seconds` of clock time; the sink pulls the same time of output,
	//! which is answered (interleaved stereo).
	std::vector<std::int16_t> tick(double seconds = 0.033);
	//! False when sox was missing or a file could not be made.
	bool ready() const { return Ready; }

	brix::ManualClock clock{1000};
	DataTree tree;
	brix::Fs roots;
	boost::intrusive_ptr<lumora::io::CBrixFileSystem> files;
	host::HostAudioPullSink sink;
	aurix::HostOutputUnit unit{&sink};
	aurix::AurixIphone* facade = nullptr;
	aurix::AurixIphoneInternal* core = nullptr;

private:
	void startEngine();

	bool Ready = true;
};

} // namespace soundtest

#endif
