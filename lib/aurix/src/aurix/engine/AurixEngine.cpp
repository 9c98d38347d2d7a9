#include "aurix/engine/AurixEngine.h"

#include "aurix/decoder/AurixFactories.h"
#include "aurix/decoder/DecoderInterface.h"
#include "aurix/engine/AurixEngineInternal.h"
#include "aurix/engine/UpdateThread.h"
#include "aurix/stream/StreamInterface.h"
#include "lumora/os/Printer.h"

namespace aurix
{

AurixEngineInternal* AurixEngine::Internal = nullptr;
AurixEngine* AurixEngine::Instance = nullptr;

namespace
{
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
	if (!Internal)
		return;
	Internal->CreateDriver();
	Internal->RegisterStreamFactory(&makeMemoryStream);
	Internal->RegisterStreamFactory(&makeFileStream);
	Internal->RegisterDecoderFactory(&makeRaw);
	Internal->RegisterDecoderFactory(&makeWav);
	Internal->RegisterDecoderFactory(&makeVorbis);
	Internal->RegisterDecoderFactory(&makeMusepack);
	Internal->RegisterDecoderFactory(&makeNative);
	{
		AurixLock lock(Mutex);
		LastTime = GetTime();
	}
	if (ManualUpdate || Thread)
		return;
	Thread = new UpdateThread();
	if (Thread && !Thread->Start(&AurixEngine::Tick, this, nullptr))
	{
		delete Thread;
		Thread = nullptr;
	}
}

void AurixEngine::Shutdown()
{
	if (!Thread)
		return;
	Thread->Stop();
	delete Thread;
	Thread = nullptr;
}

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
		dt = now - engine->LastTime;
		if (dt < 0.0)
			dt = 0.0;
		if (now > engine->LastTime)
			engine->LastTime = now;
	}
	Internal->Update((float)dt);
}

} // namespace aurix
