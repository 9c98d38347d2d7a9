#ifndef KESTRANE_TESTS_AURIX_ENGINE_ENGINETESTRIG_H
#define KESTRANE_TESTS_AURIX_ENGINE_ENGINETESTRIG_H

#include <cmath>
#include <string>

#include "audio/HostAudioPullSink.h"
#include "aurix/AurixTestSupport.h"
#include "aurix/driver/HostOutputUnit.h"
#include "aurix/engine/AurixEngine.h"
#include "aurix/engine/AurixEngineInternal.h"
#include "aurix/stream/StreamMemoryBuffer.h"
#include "brix/Clock.h"

namespace aurixtest
{

//! A mono 16-bit WAV file of a sine, as bytes.
inline std::string sineWav(int rate, int frames, double hertz, double amplitude = 12000.0)
{
	std::string pcm;
	for (int i = 0; i < frames; ++i)
		putLE16(pcm, (std::uint16_t)(std::int16_t)(amplitude * std::sin(2 * 3.14159265358979 * hertz * i / rate)));
	return riffWave(chunk("fmt ", fmtBody(1, 1, (std::uint32_t)rate, 2, 16)) + chunk("data", pcm));
}

//! The engine with manual updates on a stepped clock, playing into a pull sink.
struct EngineRig
{
	brix::ManualClock clock{1000};
	host::HostAudioPullSink sink;
	aurix::HostOutputUnit unit{&sink};
	aurix::AurixEngine* facade = nullptr;
	aurix::AurixEngineInternal* engine = nullptr;

	EngineRig()
	{
		facade = aurix::AurixEngine::getInstance();
		facade->SetOutputUnit(&unit);
		facade->SetManualUpdate(true);
		facade->Initialize();
		engine = aurix::AurixEngine::GetInternal();
	}
	~EngineRig() { aurix::AurixEngine::DestroyInstance(); }

	//! One engine round after `seconds` of clock time.
	void tick(double seconds = 0.033)
	{
		clock.AdvanceMicroseconds((std::uint64_t)(seconds * 1e6));
		aurix::AurixEngine::Tick(facade, nullptr);
	}

	//! Data over bytes the caller keeps alive.
	aurix::DataHandle memoryData(const std::string& bytes, int group = 0)
	{
		aurix::MemoryStreamDesc desc;
		desc.data = bytes.data();
		desc.size = (std::int32_t)bytes.size();
		return engine->CreateData(aurix::EST_MEMORY, &desc, aurix::EDT_WAV, nullptr, group);
	}
};

} // namespace aurixtest

#endif
