/*
 * Wraps the platform music player in a single shared object that caches playlist names and
 * forwards transport commands. GetPlaylistCount fills the cache, and GetPlaylistName and
 * SelectPlaylist work only once it has done so. ReleaseCollections empties the cache, after which
 * a new count is needed before either answers again.
 */
#include "aurix/ios/DeviceMusicLibrary.h"

#include "music/HostMusicPlayer.h"

namespace aurix
{

DeviceMusicLibrary* DeviceMusicLibrary::Instance = nullptr;

DeviceMusicLibrary* DeviceMusicLibrary::getInstance()
{
	if (!Instance)
		Instance = new DeviceMusicLibrary();
	return Instance;
}

void DeviceMusicLibrary::DestroyInstance()
{
	delete Instance;
	Instance = nullptr;
}

DeviceMusicLibrary::DeviceMusicLibrary()
{
	// Player stays null when the device has no player, and the other methods test for that.
	host::HostMusicPlayer& player = host::HostMusicPlayer::Get();
	if (player.isPresent())
		Player = &player;
}

DeviceMusicLibrary::~DeviceMusicLibrary()
{
	// Deleting the handler ends its subscriptions, so the player keeps no observer pointing at it.
	delete Handler;
	ReleaseCollections();
}

void DeviceMusicLibrary::InstallNotifications(AurixiPodNotificationHandler::StateCallback state,
	AurixiPodNotificationHandler::SongCallback song, AurixiPodNotificationHandler::LibraryCallback library)
{
	if (!Handler)
		Handler = new AurixiPodNotificationHandler(Player);
	if (!Handler)
		return;
	Handler->setStateCallback(state);
	Handler->setSongCallback(song);
	Handler->setLibraryCallback(library);
}

void DeviceMusicLibrary::OnLibraryChanged()
{
	if (LibraryCallback)
		LibraryCallback();
}

int DeviceMusicLibrary::GetPlaylistCount()
{
	if (!Player)
		return 0;
	// A flag rather than an empty list marks the cache as loaded, so a library without playlists
	// is not read again on each count.
	if (!PlaylistsLoaded)
	{
		Playlists.clear();
		for (const std::string& name : Player->playlistNames())
			Playlists.push_back(AurixString(name.c_str()));
		PlaylistsLoaded = true;
	}
	return (int)Playlists.size();
}

AurixString DeviceMusicLibrary::GetPlaylistName(int index) const
{
	if (!PlaylistsLoaded || index < 0 || index >= (int)Playlists.size())
		return AurixString();
	return Playlists[index];
}

void DeviceMusicLibrary::SelectPlaylist(int index)
{
	// With 3 playlists loaded, 0 to 2 queue a playlist, 3 is ignored and -1 queues all songs.
	if (!Player || !PlaylistsLoaded || index >= (int)Playlists.size())
		return;
	if (index < 0)
		Player->queueAllSongs();
	else
		Player->queuePlaylist(index);
}

void DeviceMusicLibrary::SetRepeatMode(int mode)
{
	if (Player && mode >= 0 && mode <= 3)
		Player->setRepeatMode(mode);
}

void DeviceMusicLibrary::Play()
{
	if (Player)
		Player->play();
}

void DeviceMusicLibrary::Pause()
{
	if (Player)
		Player->pause();
}

void DeviceMusicLibrary::Stop()
{
	if (Player)
		Player->stop();
}

void DeviceMusicLibrary::SkipToNextItem()
{
	if (Player)
		Player->skipToNext();
}

void DeviceMusicLibrary::SkipToPreviousItem()
{
	if (Player)
		Player->skipToPrevious();
}

void DeviceMusicLibrary::ReleaseCollections()
{
	Playlists.clear();
	PlaylistsLoaded = false;
}

} // namespace aurix
