// Loads into memory of a sound read from a file, with and without emitters playing it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "aurix/decoder/DecoderInterface.h"
#include "aurix/engine/DataObj.h"
#include "aurix/engine/EngineTestRig.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

using namespace aurix;
using aurixtest::EngineRig;

namespace
{

constexpr int kRounds = 30; // the 0.5 s sound ends well inside them

//! Plays an emitter of `data` for `kRounds` engine rounds of one render each; `beforeRound` runs
//! first in every round.
std::vector<std::int16_t> playRounds(EngineRig& rig, const EmitterHandle& emitter, const std::function<void(int)>& beforeRound)
{
	rig.engine->PlayEmitter(emitter, false, 0.0f);
	std::vector<std::int16_t> out;
	for (int round = 0; round < kRounds; ++round)
	{
		beforeRound(round);
		rig.tick();
		const std::vector<std::int16_t> part = rig.sink.render(1455);
		out.insert(out.end(), part.begin(), part.end());
	}
	return out;
}

DataObj* dataOf(EngineRig& rig, const DataHandle& handle)
{
	return rig.engine->FindData(handle);
}

struct SoundFile
{
	TempDir dir;
	std::string path = dir.file("sound.wav");
	std::string bytes = aurixtest::sineWav(22050, 11025, 441.0);
	SoundFile() { dir.write("sound.wav", bytes); }
};

//! What the sound sounds like played straight from its file.
std::vector<std::int16_t> reference()
{
	SoundFile file;
	EngineRig rig;
	DataHandle data = rig.engine->CreateData(EST_FILE, file.path.c_str(), EDT_WAV, nullptr, 0);
	rig.tick();
	EmitterHandle emitter = rig.engine->CreateEmitter(data, 0);
	return playRounds(rig, emitter, [](int) {});
}

} // namespace

TEST(DataLoad, LoadsIntoMemoryUnderAPlayingEmitterAndForNewOnes)
{
	const std::vector<std::int16_t> straight = reference();
	ASSERT_FALSE(straight.empty());
	for (std::int32_t mode : {EDLM_MEMORY, EDLM_DECODE})
	{
		SCOPED_TRACE(mode);
		{
			// An emitter made before the load plays on with what it would have played.
			SoundFile file;
			EngineRig rig;
			DataHandle data = rig.engine->CreateData(EST_FILE, file.path.c_str(), EDT_WAV, nullptr, 0);
			rig.tick();
			EmitterHandle emitter = rig.engine->CreateEmitter(data, 0);
			const std::vector<std::int16_t> played = playRounds(rig, emitter, [&](int round) {
				if (round == 3)
					rig.engine->RequestLoad(data, mode);
			});
			EXPECT_EQ(played, straight);
			ASSERT_TRUE(rig.engine->IsDataReady(data));
			EXPECT_EQ(dataOf(rig, data)->GetStream()->IsFileStream(), 0);
			EXPECT_EQ(dataOf(rig, data)->GetDecoder()->GetDecoderType(), mode == EDLM_DECODE ? EDT_RAW : EDT_WAV);
			EXPECT_EQ(dataOf(rig, data)->GetRetiredCount(), 1) << "the file stream stays for the emitter made before";
			emitter = EmitterHandle();
			rig.tick();
			EXPECT_EQ(rig.engine->GetEmitterCount(), 0);
			EXPECT_EQ(dataOf(rig, data)->GetRetiredCount(), 0) << "the last emitter of the file took it along";
		}
		{
			// A new emitter after the load plays the same, with the file gone.
			SoundFile file;
			EngineRig rig;
			DataHandle data = rig.engine->CreateData(EST_FILE, file.path.c_str(), EDT_WAV, nullptr, 0);
			rig.engine->RequestLoad(data, mode);
			rig.tick();
			ASSERT_TRUE(rig.engine->IsDataReady(data));
			ASSERT_EQ(std::remove(file.path.c_str()), 0);
			EmitterHandle emitter = rig.engine->CreateEmitter(data, 0);
			ASSERT_TRUE(rig.engine->IsValid(emitter));
			EXPECT_EQ(playRounds(rig, emitter, [](int) {}), straight);
		}
	}
}

TEST(DataLoad, ALoadWhoseBytesCannotAllBeReadFails)
{
	for (std::int32_t mode : {EDLM_MEMORY, EDLM_DECODE})
	{
		SCOPED_TRACE(mode);
		SoundFile file;
		EngineRig rig;
		DataHandle data = rig.engine->CreateData(EST_FILE, file.path.c_str(), EDT_WAV, nullptr, 0);
		ASSERT_TRUE(rig.engine->IsDataReady(data));
		file.dir.write("sound.wav", file.bytes.substr(0, file.bytes.size() / 2));
		LogCapture log(lumora::ELL_WARNING);
		rig.engine->RequestLoad(data, mode);
		rig.tick();
		EXPECT_FALSE(rig.engine->IsDataReady(data));
		EXPECT_EQ(dataOf(rig, data)->GetLoadState(), EDLS_FAILED);
		EXPECT_TRUE(log.contains("could not be loaded into memory")) << log.text();
		EXPECT_TRUE(rig.engine->CreateEmitter(data, 0).IsEmpty());
	}
}
