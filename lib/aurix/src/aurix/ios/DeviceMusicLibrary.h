#ifndef AURIX_IOS_DEVICEMUSICLIBRARY_H
#define AURIX_IOS_DEVICEMUSICLIBRARY_H

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/AurixObject.h"
#include "aurix/ios/AurixiPodNotificationHandler.h"

namespace host
{
class HostMusicPlayer;
}

namespace aurix
{

//! The device's own music library and player, made on first use. Without the platform player every
//! operation does nothing. The playlist collection is read once on the first count and kept until
//! released (application inactive, library synced).
class DeviceMusicLibrary : public AurixObject
{
public:
	//! The library, made on first use.
	static DeviceMusicLibrary* getInstance();
	//! The library, or null when none was made.
	static DeviceMusicLibrary* peekInstance() { return Instance; }
	//! Destroys the library and its notification handler.
	static void DestroyInstance();

	//! The platform player is there.
	bool HasPlayer() const { return Player != nullptr; }
	//! Subscribes the three notices (playback state, now playing, library synced).
	void InstallNotifications(AurixiPodNotificationHandler::StateCallback state,
		AurixiPodNotificationHandler::SongCallback song, AurixiPodNotificationHandler::LibraryCallback library);
	//! Called with the library-synced notice, after the collections are dropped.
	void SetLibraryCallback(void (*callback)()) { LibraryCallback = callback; }
	void OnLibraryChanged();

	//! Loads the playlist collection when it is not loaded; its size.
	int GetPlaylistCount();
	//! The playlist's name; empty outside the collection or when nothing is loaded.
	AurixString GetPlaylistName(int index) const;
	//! Queues all songs for a negative index, else the playlist; nothing without the collection
	//! or for an index past its end.
	void SelectPlaylist(int index);
	//! Modes 0-3 go to the player; others are ignored.
	void SetRepeatMode(int mode);
	void Play();
	void Pause();
	void Stop();
	void SkipToNextItem();
	void SkipToPreviousItem();
	//! Drops the cached collections (read again on the next count).
	void ReleaseCollections();
	//! The platform's playback query; it has no meaningful answer on this platform.
	int QueryPlayback() const { return -1; }

private:
	DeviceMusicLibrary();
	~DeviceMusicLibrary();

	static DeviceMusicLibrary* Instance;

	host::HostMusicPlayer* Player = nullptr;
	bool PlaylistsLoaded = false;
	AurixVector<AurixString> Playlists;
	AurixiPodNotificationHandler* Handler = nullptr;
	void (*LibraryCallback)() = nullptr;
};

} // namespace aurix

#endif
