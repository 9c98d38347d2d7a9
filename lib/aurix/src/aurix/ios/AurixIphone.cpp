/*
 * Puts a phone-specific front on the engine and passes its work to one of two objects: the phone
 * core for output, group mask and callback, or the device-music library for playlists and
 * playback. Both are looked up afresh for each operation, through GetIphoneInternal and
 * deviceMusic, so the facade keeps no pointer of its own to them. When the lookup fails, the
 * operation does nothing or returns a fallback value. getInstance has to run first, since it
 * creates the facade and, if none exists, the core.
 */
#include "aurix/ios/AurixIphone.h"

#include "aurix/ios/DeviceMusicLibrary.h"
#include "lumora/os/Printer.h"

namespace aurix
{

AurixIphone* AurixIphone::IphoneInstance = nullptr;

AurixIphone* AurixIphone::getInstance()
{
	if (IphoneInstance)
		return IphoneInstance;
	if (Instance)
	{
		lumora::os::Printer::log("aurix: a plain engine exists; the phone engine cannot be made", lumora::ELL_ERROR);
		return nullptr;
	}
	AurixIphone* facade = new AurixIphone();
	if (!facade)
		return nullptr;
	if (!Internal)
		Internal = new AurixIphoneInternal(&Internal);
	if (!Internal)
	{
		delete facade;
		return nullptr;
	}
	// Both pointers are set only once a core exists, so a failed attempt publishes no half-made
	// engine and can be repeated.
	Instance = facade;
	IphoneInstance = facade;
	return facade;
}

void AurixIphone::DestroyInstance()
{
	AurixEngine::DestroyInstance();
}

AurixIphone::~AurixIphone()
{
	if (IphoneInstance == this)
		IphoneInstance = nullptr;
}

AurixIphoneInternal* AurixIphone::GetIphoneInternal()
{
	AurixIphoneInternal* core = AurixIphoneInternal::Current();
	// Internal belongs to the base and may hold a plain core; the match proves that it is the
	// phone core, without a cast.
	return core && core == Internal ? core : nullptr;
}

DeviceMusicLibrary* AurixIphone::deviceMusic()
{
	AurixIphoneInternal* core = GetIphoneInternal();
	DeviceMusicLibrary* library = core ? core->GetDeviceMusic() : nullptr;
	return library && library->HasPlayer() ? library : nullptr;
}

int AurixIphone::GetDeviceMusicState()
{
	AurixIphoneInternal* core = GetIphoneInternal();
	DeviceMusicLibrary* library = core ? core->GetDeviceMusic() : nullptr;
	if (!library)
		return -1;
	// Folds the player's states into the game's: 1, 4 and 5 count as playing, so a raw 4 returns
	// 0, while a raw 0, stopped, returns 2.
	switch (library->QueryPlayback())
	{
	case 0: return 2;
	case 1: case 4: case 5: return 0;
	case 2: case 3: return 1;
	case -2: return -2;
	default: return 3;
	}
}

void AurixIphone::SuspendOutput()
{
	if (AurixIphoneInternal* core = GetIphoneInternal())
		core->SuspendOutput();
}

void AurixIphone::ResumeOutput()
{
	if (AurixIphoneInternal* core = GetIphoneInternal())
		core->ResumeOutput();
}

void AurixIphone::ResumeMusicPlayer()
{
	AurixIphoneInternal* core = GetIphoneInternal();
	DeviceMusicLibrary* library = deviceMusic();
	// The order matters: TakeMusicPlayingAtSuspend clears its flag, so it is asked last and the
	// flag survives when there is no player to start.
	if (core && library && core->TakeMusicPlayingAtSuspend())
		library->Play();
}

bool AurixIphone::HasDeviceMusic()
{
	return deviceMusic() != nullptr;
}

int AurixIphone::GetPlaylistCount()
{
	DeviceMusicLibrary* library = deviceMusic();
	return library ? library->GetPlaylistCount() : 0;
}

AurixString AurixIphone::GetPlaylistName(int index)
{
	DeviceMusicLibrary* library = deviceMusic();
	return library ? library->GetPlaylistName(index) : AurixString();
}

void AurixIphone::SelectPlaylist(int index)
{
	if (DeviceMusicLibrary* library = deviceMusic())
		library->SelectPlaylist(index);
}

void AurixIphone::SetDeviceRepeatMode(int mode)
{
	if (DeviceMusicLibrary* library = deviceMusic())
		library->SetRepeatMode(mode);
}

void AurixIphone::PlayDeviceMusic()
{
	if (DeviceMusicLibrary* library = deviceMusic())
		library->Play();
}

void AurixIphone::PauseDeviceMusic()
{
	if (DeviceMusicLibrary* library = deviceMusic())
		library->Pause();
}

void AurixIphone::StopDeviceMusic()
{
	if (DeviceMusicLibrary* library = deviceMusic())
		library->Stop();
}

void AurixIphone::SkipToNextItem()
{
	if (DeviceMusicLibrary* library = deviceMusic())
		library->SkipToNextItem();
}

void AurixIphone::SkipToPreviousItem()
{
	if (DeviceMusicLibrary* library = deviceMusic())
		library->SkipToPreviousItem();
}

void AurixIphone::SetUserMusicGroupMask(std::uint32_t mask)
{
	if (AurixIphoneInternal* core = GetIphoneInternal())
		core->SetUserMusicGroupMask(mask);
}

void AurixIphone::SetDeviceMusicCallback(DeviceMusicCallback callback)
{
	if (AurixIphoneInternal* core = GetIphoneInternal())
		core->SetDeviceMusicCallback(callback);
}

} // namespace aurix
