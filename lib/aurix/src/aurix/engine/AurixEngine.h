#ifndef AURIX_ENGINE_AURIXENGINE_H
#define AURIX_ENGINE_AURIXENGINE_H

#include "aurix/core/AurixMutex.h"
#include "aurix/core/AurixObject.h"

namespace aurix
{

class AurixEngineInternal;
class OutputUnit;
class UpdateThread;

//! The audio engine's public face and owner of the engine core. One exists at a time; the first
//! `getInstance` makes it with its core. `Initialize` makes the output driver, registers the
//! stream and decoder factories and starts the update thread, whose rounds are `Tick`.
class AurixEngine : public AurixObject
{
public:
	//! The facade, made with its core on first use; null only when memory is exhausted.
	static AurixEngine* getInstance();
	//! Destroys the facade and its core; every handle turns inert.
	static void DestroyInstance();
	//! The core, or null when none exists.
	static AurixEngineInternal* GetInternal() { return Internal; }

	//! Stops the thread, destroys the core and clears the core pointer.
	virtual ~AurixEngine();
	//! Driver, factories (streams: memory, file; decoders: raw, WAV, Vorbis, Musepack, native),
	//! then the update thread (unless manual updates were chosen) and the clock.
	virtual void Initialize();
	//! Stops the update thread and waits for it.
	virtual void Shutdown();

	//! The output unit the driver will use (before `Initialize`; not owned).
	void SetOutputUnit(OutputUnit* unit);
	//! With manual updates, no thread starts and the caller runs `Tick` itself (tests, tools).
	void SetManualUpdate(bool manual) { ManualUpdate = manual; }

	//! One update round: pending data, then `Update` with the time since the last round.
	static void Tick(void* facade, void* userValue);

protected:
	AurixEngine() = default;

private:
	static AurixEngineInternal* Internal;
	static AurixEngine* Instance;

	UpdateThread* Thread = nullptr;
	double LastTime = 0.0;
	AurixMutex Mutex;
	bool ManualUpdate = false;
};

} // namespace aurix

#endif
