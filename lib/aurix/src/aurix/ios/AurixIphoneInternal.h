#ifndef AURIX_IOS_AURIXIPHONEINTERNAL_H
#define AURIX_IOS_AURIXIPHONEINTERNAL_H

#include <atomic>
#include <cstdint>

#include "aurix/engine/AurixEngineInternal.h"

namespace aurix
{

class DeviceMusicLibrary;

//! Called on the engine thread with 0 when the device's music takes the user-music groups and with
//! 2 when it gives them back.
using DeviceMusicCallback = void (*)(int code);

//! The engine core on the phone: the audio session (ambient category, given up and taken back
//! around interruptions), suspension while the application is inactive, and ducking: while the
//! device's music plays, the user-music groups are faded out and come back when it stops.
//! An interruption holds the engine: its update skips all work from the begin to the end. When an
//! end is lost, the update brings the session back after three periods of more than 0.5 s.
class AurixIphoneInternal : public AurixEngineInternal
{
public:
	//! Initialises the audio session (ambient, active) with this core as its interruption listener.
	explicit AurixIphoneInternal(AurixEngineInternal* const* selfRef);
	//! Destroys the device-music object, then the base core.
	~AurixIphoneInternal() override;

	//! The core of the running phone engine, or null.
	static AurixIphoneInternal* Current() { return CurrentCore; }

	//! Makes the device-music object and subscribes its notices, then the base driver.
	FileSystemInterface* CreateDriver() override;
	//! Only while no interruption is counted.
	void ProcessPendingData() override;
	//! Nothing while suspended; ducking and the base update while not interrupted; else recovery.
	void Update(float dt) override;
	void DestroyEmitter(EmitterObj* emitter) override;
	//! Pauses the device's music when a user-music group is turned up; while ducked, the gains of
	//! the user-music groups are kept for later instead of applied.
	void SetGroupGain(std::uint32_t mask, float gain, float fade) override;

	void SuspendOutput();
	void ResumeOutput();
	bool IsSuspended() const { return Suspended.load(); }
	//! Whether the device's music played when the output was last suspended (and forgets it).
	bool TakeMusicPlayingAtSuspend() { return MusicPlayingAtSuspend.exchange(false); }

	DeviceMusicLibrary* GetDeviceMusic() const { return DeviceMusic; }
	void SetUserMusicGroupMask(std::uint32_t mask);
	void SetDeviceMusicCallback(DeviceMusicCallback callback);
	void SetNowPlayingCallback(void (*callback)());
	void SetLibraryChangedCallback(void (*callback)());

	//! The audio session's interruption listener: state 1 begins, 0 ends.
	static void OnInterruption(void* core, int state);

	// Inspection for tools and tests
	bool IsDucked();
	bool IsDeviceMusicPlaying() const { return DeviceMusicPlaying.load(); }
	bool IsInterrupted();
	int GetInterruptionCount();
	float GetSavedGroupGain(int group);

private:
	static void OnPlaybackState(int state);
	static void OnNowPlayingChanged();
	static void OnLibrarySynced();
	static void OnLibraryChanged();

	void beginInterruption();
	void endInterruption();
	void resetAfterInterruption();
	void reactivateSession();
	void updateDucking();

	static AurixIphoneInternal* CurrentCore;

	// Under the parameter mutex
	std::int32_t InterruptionCount = 0;
	bool InterruptionBegan = false;
	float RecoveryTimer = 0.0f;
	std::int32_t RecoveryCount = 0;
	bool InterruptionHeld = false;   // from an interruption's begin to its end: the update skips
	bool Ducked = false;
	std::uint32_t UserMusicGroupMask = 0;
	float SavedGroupGains[kGroupCount];
	DeviceMusicCallback MusicCallback = nullptr;
	void (*NowPlayingCallback)() = nullptr;
	void (*LibraryChangedCallback)() = nullptr;

	std::atomic<bool> Suspended{false};
	std::atomic<bool> DeviceMusicPlaying{false};
	std::atomic<bool> MusicPlayingAtSuspend{false};
	DeviceMusicLibrary* DeviceMusic = nullptr;
	std::uint32_t SessionCategory;
};

} // namespace aurix

#endif
