/*
 * Sets up the process-wide state that sound tests run on: a resource table, sox-made tones and an
 * engine run by hand. Res.array has to lie in the data folder before the FileManager is created,
 * and the engine starts after that. From then on tick() moves clock, engine and sink by the same
 * time.
 */
#include "game/audio/SoundTestSupport.h"

#include <cstdio>
#include <cstdlib>

#include <brix/Fs.h>

#include "Core/AudioFileCallbacks.h"
#include "IO/Audio/SoundManager.h"
#include "Utils/Res/FileManager.h"
#include "aurix/io/FileHooks.h"
#include "aurix/ios/AurixIphone.h"
#include "music/HostAudioSession.h"
#include "music/HostMusicPlayer.h"

namespace soundtest
{

namespace
{
void putBE32(std::string& out, std::uint32_t v)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
} // namespace

// {"a.wav"} gives 17 bytes: the count 1, the length 5, five characters and a zero length for the
// path.
std::string resArray(const std::vector<std::string>& names)
{
	std::string out;
	putBE32(out, static_cast<std::uint32_t>(names.size()));
	for (const std::string& name : names)
	{
		putBE32(out, static_cast<std::uint32_t>(name.size()));
		out += name;
		putBE32(out, 0);
	}
	return out;
}

SoundTable::SoundTable(const std::vector<std::string>& names)
{
	tree.writeData("Res.array", resArray(names));
	FileManager::destroyInstance();
	brix::Fs* roots = brix::fs::GetRoots();
	if (roots == nullptr)
	{
		brix::Fs own;
		own.SetDataDir(tree.data.c_str());
		FileManager::createInstance();
		return;
	}
	// Kept as a string of its own, so the folder can be put back once the table is loaded.
	const std::string saved = roots->GetDataDir();
	roots->SetDataDir(tree.data.c_str());
	FileManager::createInstance();
	roots->SetDataDir(saved.c_str());
}

SoundTable::~SoundTable()
{
	FileManager::destroyInstance();
}

void resetAudio()
{
	// The manager goes before the engine that runs its emitters.
	SoundManager::destroyInstance();
	aurix::AurixIphone::DestroyInstance();
	aurix::FileHooks hooks = aurix::StdioFileHooks();
	AudioFileCallbacks::Install(hooks, nullptr);
	aurix::SetFileHooks(aurix::StdioFileHooks());
	host::HostAudioSession::Get().reset();
	host::HostMusicPlayer::Get().reset();
}

SoundRig::SoundRig(const std::vector<std::string>& names, const std::vector<SoxSound>& sounds)
{
	resetAudio();
	roots.SetDataDir(tree.data.c_str());
	tree.writeData("Res.array", resArray(names));
	FileManager::destroyInstance();
	FileManager::createInstance();
	for (const SoxSound& s : sounds)
	{
		char command[1024];
		std::snprintf(command, sizeof(command), "sox -q -n -r 22050 -c 1 -b 16 '%s%s' synth %.3f sine 440 2>/dev/null",
			tree.data.c_str(), s.name.c_str(), s.seconds);
		// A failure only clears Ready; the engine still starts, so a test has to ask ready().
		if (std::system(command) != 0)
			Ready = false;
	}
	startEngine();
}

SoundRig::SoundRig(const std::string& dataFolder)
{
	resetAudio();
	roots.SetDataDir(dataFolder.c_str());
	FileManager::destroyInstance();
	FileManager::createInstance();
	startEngine();
}

void SoundRig::startEngine()
{
	files = new lumora::io::CBrixFileSystem(&roots);
	facade = aurix::AurixIphone::getInstance();
	// Output and manual mode are set before Initialize, so the engine starts with both in place.
	facade->SetOutputUnit(&unit);
	facade->SetManualUpdate(true);
	facade->Initialize();
	core = aurix::AurixIphone::GetIphoneInternal();
	AudioFileCallbacks::InstallIntoEngine(files.get());
}

SoundRig::~SoundRig()
{
	// The engine was given a pointer to unit, so it goes here, before the members are destroyed.
	resetAudio();
	FileManager::destroyInstance();
}

std::vector<std::int16_t> SoundRig::tick(double seconds)
{
	clock.AdvanceMicroseconds((std::uint64_t)(seconds * 1e6));
	aurix::AurixEngine::Tick(facade, nullptr);
	// The cast cuts the fraction: 0.033 s is 1455.3 samples per channel, so 1455 are pulled.
	return sink.render((int)(seconds * 44100));
}

} // namespace soundtest
