#ifndef AURIX_DRIVER_DRIVERCALLBACKINTERFACE_H
#define AURIX_DRIVER_DRIVERCALLBACKINTERFACE_H

#include <cstdint>
#include <list>

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/AurixMutex.h"
#include "aurix/driver/DriverInterface.h"
#include "aurix/driver/SpatialGains.h"

namespace aurix
{

class DriverCallbackSourceInterface;

//! The software mixer: keeps the voices in creation order and the listener, and on each
//! `FillBuffer` adds every playing voice into int32 sums at the mixer rate and saturates them to
//! 16-bit stereo. The scratch and accumulation buffers are shared by the process (one driver
//! exists) and grow, never shrink. The driver lock comes before any voice lock.
class DriverCallbackInterface : public DriverInterface
{
public:
	DriverCallbackInterface();
	//! Frees the shared mix buffers; the voices themselves are destroyed by `DestroyDriverSource`.
	~DriverCallbackInterface() override;

	//! Releases the shared scratch and accumulation buffers (they are made again on demand).
	void Init() override;
	void SetListenerParameter(int type, const void* values) override;
	//! Under the driver lock, when active: mixes `frames` frames at the mixer rate into `out`.
	void FillBuffer(std::int16_t* out, std::int32_t frames) override;

	//! The rate every voice is resampled to (32000 once the RemoteIO driver is initialised).
	static std::int32_t GetMixerRate();
	static void SetMixerRate(std::int32_t rate);

	//! A copy of the listener parameters, for inspection.
	ListenerState GetListener();
	bool IsActive();
	//! Number of voices alive.
	int GetSourceCount();

protected:
	//! The mix itself; the caller holds the driver lock. Writes silence when the sums cannot be had.
	void MixSources(std::int16_t* out, std::int32_t frames);
	//! Resets the listener to its defaults (caller holds the lock).
	void resetListener();
	//! Adds a voice to the list (caller holds the lock).
	void linkSource(DriverCallbackSourceInterface* source);
	//! Removes the first entry of a voice; false when absent (caller holds the lock).
	bool unlinkSource(DriverCallbackSourceInterface* source);

	AurixMutex DriverLock;
	bool Active = false;                      // the output unit exists and was started once
	std::int32_t NextSourceId = 1;
	std::list<DriverCallbackSourceInterface*, AurixAllocator<DriverCallbackSourceInterface*>> Sources;
	ListenerState Listener;
};

} // namespace aurix

#endif
