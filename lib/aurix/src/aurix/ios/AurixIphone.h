#ifndef AURIX_IOS_AURIXIPHONE_H
#define AURIX_IOS_AURIXIPHONE_H

#include <cstdint>

#include "aurix/core/AurixAllocator.h"
#include "aurix/engine/AurixEngine.h"
#include "aurix/ios/AurixIphoneInternal.h"

namespace aurix
{

//! The audio engine's facade on the phone: everything of `AurixEngine`, plus the application's
//! activity (output suspended while inactive) and the device's music library and player. Device
//! music operations do nothing without the platform player.
class AurixIphone : public AurixEngine
{
public:
	//! The facade, made with its phone core on first use (which sets up the audio session); null
	//! when a plain engine facade exists already or memory is exhausted.
	static AurixIphone* getInstance();
	//! The facade, or null.
	static AurixIphone* peekInstance() { return IphoneInstance; }
	//! Destroys the facade and its core.
	static void DestroyInstance();

	~AurixIphone() override;

	//! -1 without a device-music object, else the device player's state as the game reads it
	//! (0 playing, 1 paused, 2 stopped, -2 unknown, 3 no answer).
	static int GetDeviceMusicState();

	//! The application resigns active: the output fades out, cached playlists are dropped.
	void SuspendOutput();
	//! The application is active again: the output fades in.
	void ResumeOutput();
	//! The device's music plays again when it was playing as the output was suspended.
	void ResumeMusicPlayer();

	bool HasDeviceMusic();
	//! Loads the playlist collection when needed; its size (0 when none).
	int GetPlaylistCount();
	//! Empty outside the collection.
	AurixString GetPlaylistName(int index);
	//! A negative index queues all songs.
	void SelectPlaylist(int index);
	void SetDeviceRepeatMode(int mode);
	void PlayDeviceMusic();
	void PauseDeviceMusic();
	void StopDeviceMusic();
	void SkipToNextItem();
	void SkipToPreviousItem();
	//! The groups silenced while the device's music plays.
	void SetUserMusicGroupMask(std::uint32_t mask);
	void SetDeviceMusicCallback(DeviceMusicCallback callback);

	//! The phone core, or null.
	static AurixIphoneInternal* GetIphoneInternal();

private:
	AurixIphone() = default;
	static DeviceMusicLibrary* deviceMusic();

	static AurixIphone* IphoneInstance;
};

} // namespace aurix

#endif
