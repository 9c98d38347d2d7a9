/*
 * Adapts the engine core to audio interruptions, to the application going inactive and to music
 * played by the device. Static listeners find the core through their context pointer or
 * CurrentCore and leave flags and counters, which Update reads to choose between skipping,
 * recovering, and ducking with a normal step. The interruption and ducking fields are guarded by
 * the parameter mutex, while the suspend and playback flags are atomics. Group fades and
 * application callbacks work from copies taken under the mutex and run after its release.
 */
#include "aurix/ios/AurixIphoneInternal.h"

#include "aurix/driver/DriverInterface.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/ios/DeviceMusicLibrary.h"
#include "lumora/os/Printer.h"
#include "music/HostAudioSession.h"

namespace aurix
{

AurixIphoneInternal* AurixIphoneInternal::CurrentCore = nullptr;

namespace
{
constexpr float kDuckSeconds = 0.5f;
constexpr float kRecoveryPeriod = 0.5f;
constexpr int kRecoveryPeriods = 3;
} // namespace

AurixIphoneInternal::AurixIphoneInternal(AurixEngineInternal* const* selfRef)
	: AurixEngineInternal(selfRef), SessionCategory(host::fourCharCode("ambi"))
{
	for (float& gain : SavedGroupGains)
		gain = 1.0f;
	CurrentCore = this;
	host::HostAudioSession& session = host::HostAudioSession::Get();
	session.initialize(&AurixIphoneInternal::OnInterruption, this);
	session.setCategory(SessionCategory);
	session.setActive(true);
}

AurixIphoneInternal::~AurixIphoneInternal()
{
	host::HostAudioSession& session = host::HostAudioSession::Get();
	// Passes a null listener and context before anything is torn down; a notice that still arrived
	// with a null context would be ignored by OnInterruption.
	session.initialize(nullptr, nullptr);
	DeviceMusicLibrary::DestroyInstance();
	DeviceMusic = nullptr;
	if (CurrentCore == this)
		CurrentCore = nullptr;
}

FileSystemInterface* AurixIphoneInternal::CreateDriver()
{
	if (!DeviceMusic)
	{
		DeviceMusic = DeviceMusicLibrary::getInstance();
		if (DeviceMusic)
		{
			DeviceMusic->InstallNotifications(&OnPlaybackState, &OnNowPlayingChanged, &OnLibrarySynced);
			DeviceMusic->SetLibraryCallback(&OnLibraryChanged);
		}
	}
	return AurixEngineInternal::CreateDriver();
}

void AurixIphoneInternal::ProcessPendingData()
{
	{
		AurixLock lock(GetParameterMutex());
		// A count of -1 stops the work too: endInterruption leaves it when the end came before the
		// application was active again.
		if (InterruptionCount != 0)
			return;
	}
	AurixEngineInternal::ProcessPendingData();
}

void AurixIphoneInternal::Update(float dt)
{
	if (Suspended.load())
		return;
	bool held;
	bool began = false;
	{
		AurixLock lock(GetParameterMutex());
		held = InterruptionHeld;
		if (held)
		{
			RecoveryTimer += dt;
			began = InterruptionBegan;
		}
	}
	if (!held)
	{
		updateDucking();
		AurixEngineInternal::Update(dt);
		return;
	}

	AurixLock lock(GetParameterMutex());
	// A period needs more than 0.5 s: with dt 0.25 and the timer at zero, 0.25 and 0.5 fail and
	// 0.75 passes, so the third such period, and with it the release, comes on the ninth update.
	if (began || RecoveryTimer <= kRecoveryPeriod)
		return;
	++RecoveryCount;
	RecoveryTimer = 0.0f;
	if (RecoveryCount < kRecoveryPeriods || Suspended.load())
		return;
	RecoveryCount = 0;
	// An end that never came, or nested interruptions whose ends cancelled out: either way nothing
	// else would release the engine, so the session is brought back here.
	InterruptionBegan = false;
	InterruptionCount = 0;
	reactivateSession();
	InterruptionHeld = false;
}

// Acts on a change only: Ducked remembers which side was last applied, so steady playback neither
// fades nor calls back again.
void AurixIphoneInternal::updateDucking()
{
	bool duck = false, restore = false;
	DeviceMusicCallback callback;
	float saved[kGroupCount];
	{
		AurixLock lock(GetParameterMutex());
		if (DeviceMusicPlaying.load() && !Ducked)
			duck = Ducked = true;
		else if (!DeviceMusicPlaying.load() && Ducked)
		{
			Ducked = false;
			restore = true;
			for (int i = 0; i < kGroupCount; ++i)
				saved[i] = SavedGroupGains[i];
		}
		callback = MusicCallback;
	}
	if (duck)
	{
		for (int i = 0; i < kGroupCount; ++i)
			saved[i] = GetGroupGain(i);
		std::uint32_t mask;
		{
			AurixLock lock(GetParameterMutex());
			for (int i = 0; i < kGroupCount; ++i)
				SavedGroupGains[i] = saved[i];
			mask = UserMusicGroupMask;
		}
		// This has to be the base version: Ducked is already set, so the override would store 0 as
		// the gain to restore and strip the user-music groups from the mask.
		AurixEngineInternal::SetGroupGain(mask, 0.0f, kDuckSeconds);
		if (callback)
			callback(0);
	}
	else if (restore)
	{
		// Groups outside the user mask are written as well, which fits because SetGroupGain keeps
		// their saved values current while ducked.
		for (int i = 0; i < kGroupCount; ++i)
			AurixEngineInternal::SetGroupGain(1u << i, saved[i], kDuckSeconds);
		if (callback)
			callback(2);
	}
}

void AurixIphoneInternal::DestroyEmitter(EmitterObj* emitter)
{
	// No emitter goes while an interruption is being handled.
	AurixLock lock(GetParameterMutex());
	AurixEngineInternal::DestroyEmitter(emitter);
}

void AurixIphoneInternal::SetGroupGain(std::uint32_t mask, float gain, float fade)
{
	std::uint32_t userMask;
	{
		AurixLock lock(GetParameterMutex());
		userMask = UserMusicGroupMask;
	}
	// Turning the game's music up takes the music back from the device.
	if ((mask & userMask) != 0 && gain > 0.0f && DeviceMusic)
		DeviceMusic->Pause();
	{
		AurixLock lock(GetParameterMutex());
		// Saved gains follow for every group in the mask, but only those outside the user mask are
		// applied now. With mask 6, user mask 4 and gain 0.8, groups 1 and 2 store 0.8 and mask 2
		// goes on to the base.
		if (Ducked)
		{
			const float kept = gain < 0.0f ? 0.0f : (gain > 1.0f ? 1.0f : gain);
			for (int i = 0; i < kGroupCount; ++i)
				if (mask & (1u << i))
					SavedGroupGains[i] = kept;
			mask &= ~UserMusicGroupMask;
		}
	}
	AurixEngineInternal::SetGroupGain(mask, gain, fade);
}

void AurixIphoneInternal::SuspendOutput()
{
	Suspended = true;
	MusicPlayingAtSuspend = DeviceMusicPlaying.load();
	if (DriverInterface* driver = GetDriver())
		driver->RequestFadeOut();
	if (DeviceMusic)
		DeviceMusic->ReleaseCollections();
}

void AurixIphoneInternal::ResumeOutput()
{
	Suspended = false;
	if (DriverInterface* driver = GetDriver())
		driver->RequestFadeIn();
	AurixLock lock(GetParameterMutex());
	// Lets an end that arrives later release the engine directly, and lets Update count recovery
	// periods if none arrives.
	InterruptionBegan = false;
}

void AurixIphoneInternal::SetUserMusicGroupMask(std::uint32_t mask)
{
	AurixLock lock(GetParameterMutex());
	UserMusicGroupMask = mask;
	// Dropping the mark makes the next working update duck again under the new mask if the
	// device's music is playing.
	Ducked = false;
}

void AurixIphoneInternal::SetDeviceMusicCallback(DeviceMusicCallback callback)
{
	AurixLock lock(GetParameterMutex());
	MusicCallback = callback;
}

void AurixIphoneInternal::SetNowPlayingCallback(void (*callback)())
{
	AurixLock lock(GetParameterMutex());
	NowPlayingCallback = callback;
}

void AurixIphoneInternal::SetLibraryChangedCallback(void (*callback)())
{
	AurixLock lock(GetParameterMutex());
	LibraryChangedCallback = callback;
}

void AurixIphoneInternal::OnInterruption(void* core, int state)
{
	AurixIphoneInternal* self = static_cast<AurixIphoneInternal*>(core);
	if (!self)
		return;
	if (state == 1)
		self->beginInterruption();
	else if (state == 0)
		self->endInterruption();
}

void AurixIphoneInternal::beginInterruption()
{
	AurixLock lock(GetParameterMutex());
	// Only the outermost begin gives up the session and halts the driver; a nested one just raises
	// the count and restarts the recovery periods.
	if (InterruptionCount == 0)
	{
		InterruptionBegan = true;
		RecoveryTimer = 0.0f;
		InterruptionHeld = true;
		host::HostAudioSession::Get().setActive(false);
		if (DriverInterface* driver = GetDriver())
			driver->Suspend();
	}
	++InterruptionCount;
	RecoveryCount = 0;
}

void AurixIphoneInternal::endInterruption()
{
	bool reset = false;
	{
		AurixLock lock(GetParameterMutex());
		if (InterruptionBegan)
		{
			// The application is not active yet: the update brings the session back later.
			InterruptionBegan = false;
			// The count stops tracking nesting here: -1 keeps ProcessPendingData out, while
			// InterruptionHeld stays set and the cleared InterruptionBegan allows the recovery in
			// Update.
			InterruptionCount = -1;
			return;
		}
		// A begin, a resume and then an end take the count from 1 to 0 and reactivate at once; a
		// surplus end after -1 gives -2, which is raised to 0.
		--InterruptionCount;
		if (InterruptionCount == 0)
		{
			InterruptionBegan = false;
			reactivateSession();
			reset = true;
		}
		else if (InterruptionCount < 0)
			InterruptionCount = 0;
	}
	if (!reset)
		return;
	// Outside the parameter mutex: the emitter gate comes first in the engine's lock order.
	resetAfterInterruption();
	AurixLock lock(GetParameterMutex());
	// Cleared last, so that Update runs no ducking or base step until the emitters are reset.
	InterruptionHeld = false;
}

void AurixIphoneInternal::reactivateSession()
{
	host::HostAudioSession& session = host::HostAudioSession::Get();
	session.setCategory(SessionCategory);
	session.setActive(true);
	if (DriverInterface* driver = GetDriver())
		driver->Resume();
}

void AurixIphoneInternal::resetAfterInterruption()
{
	FadeMasterFrom(0.0f, 1.0f, 0.5f);
	forEachEmitter([](EmitterObj* emitter) {
		emitter->SetGroupGain(0.0f);
		if (!emitter->IsLooping())
			emitter->RequestStop(0.0f);
		// A long step completes every fade at once.
		emitter->Update(100.0f);
	});
}

void AurixIphoneInternal::OnPlaybackState(int state)
{
	AurixIphoneInternal* self = CurrentCore;
	if (!self || state > 5)
		return;
	// States below 0 change nothing, as do those above 5. Only the flag changes here; the fades
	// follow in the next update that is neither suspended nor held.
	if (state == 0 || state == 2 || state == 3)
		self->DeviceMusicPlaying = false;
	else if (state == 1 || state == 4 || state == 5)
		self->DeviceMusicPlaying = true;
}

void AurixIphoneInternal::OnNowPlayingChanged()
{
	AurixIphoneInternal* self = CurrentCore;
	if (!self)
		return;
	void (*callback)();
	{
		// The pointer is copied so that the callback runs with the mutex released and can take it
		// again through the setters.
		AurixLock lock(self->GetParameterMutex());
		callback = self->NowPlayingCallback;
	}
	if (callback)
		callback();
}

void AurixIphoneInternal::OnLibrarySynced()
{
	AurixIphoneInternal* self = CurrentCore;
	if (!self || !self->DeviceMusic)
		return;
	lumora::os::Printer::log("aurix: the device's music library changed", lumora::ELL_INFORMATION);
	self->DeviceMusic->ReleaseCollections();
	self->DeviceMusic->OnLibraryChanged();
}

void AurixIphoneInternal::OnLibraryChanged()
{
	AurixIphoneInternal* self = CurrentCore;
	if (!self)
		return;
	void (*callback)();
	{
		AurixLock lock(self->GetParameterMutex());
		callback = self->LibraryChangedCallback;
	}
	if (callback)
		callback();
}

bool AurixIphoneInternal::IsDucked()
{
	AurixLock lock(GetParameterMutex());
	return Ducked;
}

bool AurixIphoneInternal::IsInterrupted()
{
	AurixLock lock(GetParameterMutex());
	return InterruptionHeld;
}

int AurixIphoneInternal::GetInterruptionCount()
{
	AurixLock lock(GetParameterMutex());
	return InterruptionCount;
}

float AurixIphoneInternal::GetSavedGroupGain(int group)
{
	if (group < 0 || group >= kGroupCount)
		return 0.0f;
	AurixLock lock(GetParameterMutex());
	return SavedGroupGains[group];
}

} // namespace aurix
