/*
 * Checks the engine's public facade without a core, before Initialize and over a running
 * EngineRig. For the coreless cases one helper sends a fixed run of calls and collects what the
 * queries answer, and another compares that with the neutral values, so empty handles and handles
 * of a destroyed engine are held to the same result. The instance is shared by the whole process,
 * so each test that makes one must destroy it before the next test starts; EngineRig does so in
 * its destructor.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "aurix/engine/DataObj.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/engine/EngineTestRig.h"

using namespace aurix;
using aurixtest::EngineRig;

namespace
{

// A facade with no core behind it, as every caller sees the engine before it is made or after it
// was destroyed.
struct CorelessFacade : AurixEngine
{
};

// Every operation of the facade with the given handles; answers what the queries said.
struct Answers
{
	bool dataReady, bankSet, valid, done;
	int state;
	float groupGain;
	bool dataEmpty, emitterEmpty;
};

Answers exercise(AurixEngine& facade, const DataHandle& data, const EmitterHandle& emitter)
{
	Answers a{};
	a.dataEmpty = facade.CreateData(EST_MEMORY, nullptr, EDT_WAV, nullptr, 0).IsEmpty();
	a.emitterEmpty = facade.CreateEmitter(data, 0, 0).IsEmpty();
	a.dataReady = facade.IsDataReady(data);
	facade.SetDataBank(data, 1);
	a.bankSet = facade.SetBank(0, 0, 4, EBM_REPLACE_LOWER);
	facade.Play(emitter, true, 0.5f);
	facade.Stop(emitter, 0.5f);
	facade.Pause(emitter, 0.0f);
	facade.Resume(emitter, 0.0f);
	facade.SetVolume(emitter, 0.5f, 0.0f);
	facade.SetPitch(emitter, 2.0f, 0.0f);
	facade.SetEmitterParameterInt(emitter, EEP_RELATIVE, 1);
	facade.SetEmitterParameterFloat(emitter, EEP_MAX_DISTANCE, 4500.0f);
	facade.SetEmitterPosition(emitter, 1, 2, 3);
	facade.SetEmitterVelocity(emitter, 1, 2, 3);
	a.state = facade.GetEmitterState(emitter);
	a.done = facade.IsDone(emitter);
	a.valid = facade.IsValid(emitter);
	facade.SetGroupGain(2, 0.5f, 0.0f);
	// Mask 2 is bit 1, the group read here by index. Without a core the 0.5 just set is not kept,
	// and the answer is 0.
	a.groupGain = facade.GetGroupGain(1);
	facade.PauseGroups(2, 0.0f);
	facade.ResumeGroups(2, 0.0f);
	facade.SetListenerPosition(1, 2, 3);
	facade.SetListenerOrientation(0, 0, 1, 0, 1, 0);
	facade.SetGlobalParameterFloat(EGP_DOPPLER_FACTOR, 1.1f);
	facade.SetGlobalParameterInt(EGP_DISTANCE_MODEL, EDM_LINEAR_CLAMPED);
	return a;
}

void expectNeutral(const Answers& a)
{
	EXPECT_TRUE(a.dataEmpty);
	EXPECT_TRUE(a.emitterEmpty);
	EXPECT_FALSE(a.dataReady);
	EXPECT_FALSE(a.bankSet);
	// The state is an error, yet IsDone is true, so a caller polling for the end does not wait
	// forever.
	EXPECT_EQ(a.state, EES_ERROR);
	EXPECT_TRUE(a.done);
	EXPECT_FALSE(a.valid);
	EXPECT_FLOAT_EQ(a.groupGain, 0.0f);
}

std::string writeTempFile(const char* name, const std::string& bytes)
{
	std::filesystem::path path = std::filesystem::temp_directory_path() / name;
	// The stream is a temporary, so the file is flushed and closed at the end of this statement,
	// before the path is handed out. Removing the file is left to the caller.
	std::ofstream(path, std::ios::binary) << bytes;
	return path.string();
}

} // namespace

TEST(AurixFacade, WithoutACoreEveryOperationIsNeutral)
{
	// Fails here if an earlier test left its engine behind.
	ASSERT_EQ(AurixEngine::GetInternal(), nullptr);
	CorelessFacade facade;
	expectNeutral(exercise(facade, DataHandle(), EmitterHandle()));
}

TEST(AurixFacade, HandlesOfADestroyedEngineAreInert)
{
	DataHandle data;
	EmitterHandle emitter;
	std::string wav = aurixtest::sineWav(22050, 2205, 440.0);
	{
		// The rig ends with this block, while the handles and the bytes declared outside it live
		// on.
		EngineRig rig;
		data = rig.memoryData(wav);
		emitter = rig.facade->CreateEmitter(data, 0, 0);
		rig.facade->Play(emitter, true, 0.0f);
		rig.tick();
		ASSERT_EQ(rig.facade->GetEmitterState(emitter), EES_PLAYING);
	}
	ASSERT_EQ(AurixEngine::GetInternal(), nullptr);
	CorelessFacade facade;
	expectNeutral(exercise(facade, data, emitter));
	EmitterHandle copy = emitter; // neither copying nor dropping reaches the gone engine
	data = DataHandle();
}

TEST(AurixFacade, BeforeInitializeNoStreamOrDecoderIsKnown)
{
	AurixEngine* facade = AurixEngine::getInstance();
	std::string path = writeTempFile("aurix_facade_early.wav", aurixtest::sineWav(22050, 2205, 440.0));
	// The file exists and is a valid WAV, so the empty handle comes from the missing Initialize
	// and not from a bad path.
	EXPECT_TRUE(AurixEngine::LoadFileData(path.c_str(), EDT_WAV, 0).IsEmpty());
	EmitterHandle none;
	EXPECT_TRUE(facade->IsDone(none));
	EXPECT_EQ(facade->GetEmitterState(none), EES_ERROR);
	// No rig is used here, so the instance must be destroyed by hand.
	AurixEngine::DestroyInstance();
	std::remove(path.c_str());
}

TEST(AurixFacade, PlaysAFileByNameAndForwardsGroupsAndBanks)
{
	EngineRig rig;
	// One second of sound outlasts the four rounds of 0.033 s below, so the emitter cannot finish
	// by itself.
	std::string path = writeTempFile("aurix_facade_play.wav", aurixtest::sineWav(22050, 22050, 440.0));
	DataHandle data = AurixEngine::LoadFileData(path.c_str(), EDT_WAV, 1);
	ASSERT_TRUE(rig.facade->IsDataReady(data));
	EmitterHandle emitter = rig.facade->CreateEmitter(data, 0, 0);
	ASSERT_TRUE(rig.facade->IsValid(emitter));
	EXPECT_EQ(rig.facade->GetEmitterState(emitter), EES_STOPPED);
	rig.facade->Play(emitter, false, 0.0f);
	rig.tick();
	EXPECT_EQ(rig.facade->GetEmitterState(emitter), EES_PLAYING);
	EXPECT_FALSE(rig.facade->IsDone(emitter));

	// Groups are paused by bit mask; bit 1 matches the group 1 the data was loaded with.
	rig.facade->PauseGroups(1u << 1, 0.0f);
	rig.tick();
	EXPECT_EQ(rig.facade->GetEmitterState(emitter), EES_PAUSED);
	rig.facade->PauseGroups(1u << 2, 0.0f); // another group: nothing
	rig.facade->ResumeGroups(1u << 1, 0.0f);
	rig.tick();
	EXPECT_EQ(rig.facade->GetEmitterState(emitter), EES_PLAYING);
	rig.facade->Stop(emitter, 0.0f);
	rig.tick();
	EXPECT_TRUE(rig.facade->IsDone(emitter));

	// Gains are held between 0 and 1: 1.7 reads back as 1 and -0.5 as 0, without a tick in
	// between.
	rig.facade->SetGroupGain(1u << 5, 1.7f, 0.0f);
	EXPECT_FLOAT_EQ(rig.facade->GetGroupGain(5), 1.0f);
	rig.facade->SetGroupGain(1u << 5, -0.5f, 0.0f);
	EXPECT_FLOAT_EQ(rig.facade->GetGroupGain(5), 0.0f);
	// Bit 31 is the last a 32-bit mask can name; index 32 is answered with 0.
	EXPECT_FLOAT_EQ(rig.facade->GetGroupGain(32), 0.0f);
	EXPECT_TRUE(rig.facade->SetBank(1, -1000, 10, EBM_REPLACE_LOWER_EQUAL));
	// Bank 1 was accepted with the same settings, so it is index 2 that is refused.
	EXPECT_FALSE(rig.facade->SetBank(2, -1000, 10, EBM_REPLACE_LOWER_EQUAL));
	std::remove(path.c_str());
}

TEST(AurixFacade, AHandleCopyAddsExactlyOneReference)
{
	EngineRig rig;
	std::string wav = aurixtest::sineWav(22050, 441, 300.0);
	DataHandle data = rig.memoryData(wav);
	EmitterHandle emitter = rig.facade->CreateEmitter(data, 0, 0);
	DataObj* dataObject = rig.engine->FindData(data);
	EmitterObj* emitterObject = rig.engine->FindEmitter(emitter);
	ASSERT_NE(dataObject, nullptr);
	ASSERT_NE(emitterObject, nullptr);
	// The counts at this point serve as baselines, so the test does not depend on how many
	// references the engine holds itself.
	const int dataRefs = dataObject->GetRefCount();
	const int emitterRefs = emitterObject->GetRefCount();
	{
		DataHandle dataCopy = data;
		EmitterHandle emitterCopy(emitter);
		EXPECT_EQ(dataObject->GetRefCount(), dataRefs + 1);
		EXPECT_EQ(emitterObject->GetRefCount(), emitterRefs + 1);
		// The reference names `dataCopy` itself, so the assignment has the same object on both
		// sides.
		const DataHandle& sameHandle = dataCopy;
		dataCopy = sameHandle; // self-assignment changes nothing
		EXPECT_EQ(dataObject->GetRefCount(), dataRefs + 1);
	}
	// The copies' destructors ran at the closing brace. The raw pointers are still good because
	// `data` and `emitter` keep their references.
	EXPECT_EQ(dataObject->GetRefCount(), dataRefs);
	EXPECT_EQ(emitterObject->GetRefCount(), emitterRefs);
}
