/*
 * Creates and destroys the engine core, drives its periodic update and passes the public calls on
 * to it. The facade and the core are reached through static pointers that are set up together;
 * `Initialize` must follow before streams and decoders have factories. After that, rounds come
 * from the update thread or from a caller running `Tick`, and each one handles pending data before
 * advancing the core by the elapsed time. Forwarding calls test the core pointer first, so they
 * stay harmless after destruction.
 */
#include "aurix/engine/AurixEngine.h"

#include "aurix/decoder/AurixFactories.h"
#include "aurix/decoder/DecoderInterface.h"
#include "aurix/engine/AurixEngineInternal.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/engine/UpdateThread.h"
#include "aurix/stream/StreamInterface.h"
#include "lumora/os/Printer.h"

namespace aurix
{

AurixEngineInternal* AurixEngine::Internal = nullptr;
AurixEngine* AurixEngine::Instance = nullptr;

namespace
{
// Each wrapper fixes one type, giving the registration calls a plain function that takes only the
// parameter pointer.
StreamInterface* makeMemoryStream(const void* p) { return CreateStream(EST_MEMORY, p); }
StreamInterface* makeFileStream(const void* p) { return CreateStream(EST_FILE, p); }
DecoderInterface* makeRaw(const void* p) { return CreateDecoder(EDT_RAW, p); }
DecoderInterface* makeWav(const void* p) { return CreateDecoder(EDT_WAV, p); }
DecoderInterface* makeVorbis(const void* p) { return CreateDecoder(EDT_VORBIS, p); }
DecoderInterface* makeMusepack(const void* p) { return CreateDecoder(EDT_MUSEPACK, p); }
DecoderInterface* makeNative(const void* p) { return CreateDecoder(EDT_NATIVE, p); }
} // namespace

AurixEngine* AurixEngine::getInstance()
{
	// After `DestroyInstance` this pointer is null again, so the next call builds a fresh facade,
	// which needs its own `Initialize`.
	if (Instance)
		return Instance;
	AurixEngine* facade = new AurixEngine();
	if (!facade)
		return nullptr;
	Internal = new AurixEngineInternal(&Internal);
	if (!Internal)
	{
		delete facade;
		return nullptr;
	}
	// Set only once the core exists, so a facade found through `Instance` came with a core.
	Instance = facade;
	return Instance;
}

void AurixEngine::DestroyInstance()
{
	delete Instance;
	Instance = nullptr;
}

AurixEngine::~AurixEngine()
{
	// The thread must have ended before the core is deleted, because its rounds use the core.
	// Called from a destructor, this runs this class's `Shutdown`, not an override in a derived
	// class.
	Shutdown();
	delete Internal;
	Internal = nullptr;
	if (Instance == this)
		Instance = nullptr;
}

void AurixEngine::SetOutputUnit(OutputUnit* unit)
{
	if (Internal)
		Internal->SetOutputUnit(unit);
}

void AurixEngine::Initialize()
{
	// A second call would register every factory twice.
	if (!Internal || Initialized)
		return;
	// `Shutdown` leaves this flag set, so calling `Initialize` after it does not start the thread
	// again.
	Initialized = true;
	Internal->CreateDriver();
	Internal->RegisterStreamFactory(&makeMemoryStream);
	Internal->RegisterStreamFactory(&makeFileStream);
	Internal->RegisterDecoderFactory(&makeRaw);
	Internal->RegisterDecoderFactory(&makeWav);
	Internal->RegisterDecoderFactory(&makeVorbis);
	Internal->RegisterDecoderFactory(&makeMusepack);
	Internal->RegisterDecoderFactory(&makeNative);
	{
		// The clock is set before the thread starts; otherwise the first round would measure its
		// step from 0.0.
		AurixLock lock(Mutex);
		LastTime = GetTime();
	}
	// Manual mode is looked at only here, so it has to be chosen before `Initialize`.
	if (ManualUpdate || Thread)
		return;
	Thread = new UpdateThread();
	// If the thread cannot start, the engine stays initialized without one, and `Shutdown` then
	// finds nothing to stop. Rounds happen only if the caller runs `Tick`.
	if (Thread && !Thread->Start(&AurixEngine::Tick, this, nullptr))
	{
		delete Thread;
		Thread = nullptr;
	}
}

void AurixEngine::Shutdown()
{
	// Covers manual mode and repeated calls. The core is left alone, so it can still be used until
	// the facade is destroyed.
	if (!Thread)
		return;
	Thread->Stop();
	delete Thread;
	Thread = nullptr;
}

// Static so that it can serve as the thread's entry; `facade` is the engine pointer handed to
// `Start`, and a null one skips the round.
void AurixEngine::Tick(void* facade, void* userValue)
{
	AurixEngine* engine = static_cast<AurixEngine*>(facade);
	if (!engine || !Internal)
		return;
	Internal->ProcessPendingData();
	double now = GetTime();
	double dt;
	{
		AurixLock lock(engine->Mutex);
		// A clock that steps back counts as no time, and `LastTime` keeps its highest value so
		// that no span is counted twice. With `LastTime` at 10.0, a reading of 9.5 gives 0 and a
		// later 10.2 gives 0.2.
		dt = now - engine->LastTime;
		if (dt < 0.0)
			dt = 0.0;
		if (now > engine->LastTime)
			engine->LastTime = now;
	}
	// Runs after the lock is released, as the mutex is only there for `LastTime`.
	Internal->Update((float)dt);
}

DataHandle AurixEngine::CreateData(E_STREAM_TYPE streamType, const void* streamParam, E_DECODER_TYPE decoderType,
	const void* decoderParam, int group)
{
	return Internal ? Internal->CreateData(streamType, streamParam, decoderType, decoderParam, group) : DataHandle();
}

DataHandle AurixEngine::LoadFileData(const char* fileName, E_DECODER_TYPE decoderType, int group)
{
	// This may create the engine but does not initialize it, and the file and decoder factories
	// are registered only by `Initialize`.
	AurixEngine* engine = getInstance();
	if (!engine || !fileName)
		return DataHandle();
	return engine->CreateData(EST_FILE, fileName, decoderType, nullptr, group);
}

bool AurixEngine::IsDataReady(const DataHandle& data)
{
	return Internal && Internal->IsDataReady(data);
}

void AurixEngine::SetDataBank(const DataHandle& data, int bank)
{
	if (Internal)
		Internal->SetDataBank(data, bank);
}

bool AurixEngine::SetBank(int bank, std::int32_t minimumPriority, std::int32_t maximumVoices, E_BANK_MODE mode)
{
	return Internal && Internal->SetBank(bank, minimumPriority, maximumVoices, mode);
}

EmitterHandle AurixEngine::CreateEmitter(const DataHandle& data, std::int32_t priority, int)
{
	return Internal ? Internal->CreateEmitter(data, priority) : EmitterHandle();
}

int AurixEngine::KeepReaders(const DataHandle* data, int count, int each)
{
	return Internal ? Internal->KeepReaders(data, count, each) : 0;
}

void AurixEngine::Play(const EmitterHandle& emitter, bool loop, float fadeIn)
{
	if (Internal)
		Internal->PlayEmitter(emitter, loop, fadeIn);
}

void AurixEngine::Stop(const EmitterHandle& emitter, float fadeOut)
{
	if (Internal)
		Internal->StopEmitter(emitter, fadeOut);
}

void AurixEngine::Pause(const EmitterHandle& emitter, float fadeOut)
{
	if (Internal)
		Internal->PauseEmitter(emitter, fadeOut);
}

void AurixEngine::Resume(const EmitterHandle& emitter, float fadeIn)
{
	if (Internal)
		Internal->ResumeEmitter(emitter, fadeIn);
}

void AurixEngine::SetVolume(const EmitterHandle& emitter, float volume, float fade)
{
	if (Internal)
		Internal->SetEmitterVolume(emitter, volume, fade);
}

void AurixEngine::SetPitch(const EmitterHandle& emitter, float pitch, float fade)
{
	if (Internal)
		Internal->SetEmitterPitch(emitter, pitch, fade);
}

void AurixEngine::SetEmitterParameterInt(const EmitterHandle& emitter, E_EMITTER_PARAMETER index, std::int32_t value)
{
	if (Internal && index == EEP_RELATIVE)
		Internal->SetEmitterParameterInt(emitter, index, value);
}

void AurixEngine::SetEmitterParameterFloat(const EmitterHandle& emitter, E_EMITTER_PARAMETER index, float value)
{
	// Both ends are tested, which keeps the integer parameter and values outside the enumeration's
	// range away from the core.
	if (Internal && index >= EEP_MAX_DISTANCE && index < EEP_COUNT)
		Internal->SetEmitterParameterFloat(emitter, index, value);
}

void AurixEngine::SetEmitterPosition(const EmitterHandle& emitter, float x, float y, float z)
{
	if (Internal)
		Internal->SetEmitterPosition(emitter, x, y, z);
}

void AurixEngine::SetEmitterVelocity(const EmitterHandle& emitter, float x, float y, float z)
{
	if (Internal)
		Internal->SetEmitterVelocity(emitter, x, y, z);
}

E_EMITTER_STATE AurixEngine::GetEmitterState(const EmitterHandle& emitter)
{
	return Internal ? Internal->GetEmitterState(emitter) : EES_ERROR;
}

bool AurixEngine::IsDone(const EmitterHandle& emitter)
{
	// Without a core the answer is true, so a caller waiting for a sound to finish does not wait
	// forever.
	return Internal ? Internal->IsDone(emitter) : true;
}

bool AurixEngine::IsValid(const EmitterHandle& emitter)
{
	return Internal && Internal->IsValid(emitter);
}

void AurixEngine::SetGroupGain(std::uint32_t mask, float gain, float fade)
{
	// A mask of 5, for example, addresses groups 0 and 2 in one call.
	if (Internal)
		Internal->SetGroupGain(mask, gain, fade);
}

float AurixEngine::GetGroupGain(int group)
{
	return Internal ? Internal->GetGroupGain(group) : 0.0f;
}

void AurixEngine::PauseGroups(std::uint32_t mask, float fade)
{
	if (Internal)
		Internal->PauseGroups(mask, fade);
}

void AurixEngine::ResumeGroups(std::uint32_t mask, float fade)
{
	if (Internal)
		Internal->ResumeGroups(mask, fade);
}

void AurixEngine::SetListenerPosition(float x, float y, float z)
{
	if (Internal)
		Internal->SetListenerPosition(x, y, z);
}

void AurixEngine::SetListenerOrientation(float fx, float fy, float fz, float ux, float uy, float uz)
{
	if (Internal)
		Internal->SetListenerOrientation(fx, fy, fz, ux, uy, uz);
}

void AurixEngine::SetGlobalParameterFloat(E_GLOBAL_PARAMETER index, float value)
{
	// Unlike the emitter setters, this passes the index on unchecked and leaves it to the core to
	// sort out.
	if (Internal)
		Internal->SetGlobalParameterFloat(index, value);
}

void AurixEngine::SetGlobalParameterInt(E_GLOBAL_PARAMETER index, std::int32_t value)
{
	if (Internal)
		Internal->SetGlobalParameterInt(index, value);
}

bool AurixEngine::SetMusicState(const EmitterHandle& emitter, std::int32_t state)
{
	// False covers both a missing core and a change the core turned down; the caller cannot tell
	// them apart.
	return Internal && Internal->SetMusicState(emitter, state);
}

bool AurixEngine::SetMusicState(const EmitterHandle& emitter, const char* name)
{
	return Internal && Internal->SetMusicState(emitter, name);
}

} // namespace aurix
