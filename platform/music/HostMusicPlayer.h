#ifndef PLATFORM_MUSIC_HOSTMUSICPLAYER_H
#define PLATFORM_MUSIC_HOSTMUSICPLAYER_H

#include <mutex>
#include <string>
#include <vector>

namespace host
{

//! Playback states of the device's music player, as the phone numbers them.
enum E_HOST_PLAYBACK_STATE
{
	EHPS_STOPPED = 0,
	EHPS_PLAYING = 1,
	EHPS_PAUSED = 2,
	EHPS_INTERRUPTED = 3,
	EHPS_SEEKING_FORWARD = 4,
	EHPS_SEEKING_BACKWARD = 5
};

//! Notifications the player and the library post.
enum E_HOST_MUSIC_NOTICE
{
	EHMN_PLAYBACK_STATE = 0,   //!< the playback state changed (value: the new state)
	EHMN_NOW_PLAYING = 1,      //!< the item that plays changed (value: its index in the queue)
	EHMN_LIBRARY_CHANGED = 2,  //!< the library was synced (value: 0)
	EHMN_COUNT = 3
};

//! The device's music library and player as a recording stand-in. The library is a folder of audio
//! files: its files are all the songs, each sub-folder a playlist. Tests may also set playlists
//! directly, change the playback state as the user would, and post a library change. Posting is
//! synchronous, on the thread that changed the state. In "absent" mode the platform has no player.
class HostMusicPlayer
{
public:
	//! (context, value) of one notification.
	using Observer = void (*)(void* context, int value);

	struct Playlist
	{
		std::string name;
		std::vector<std::string> items;
	};

	static HostMusicPlayer& Get();

	//! Whether the platform has a music player at all.
	bool isPresent() const;
	void setPresent(bool present);

	//! Reads the library from a folder; false (and an empty library) when it cannot be read.
	bool loadFolder(const std::string& folder);
	void setLibrary(const std::vector<std::string>& songs, const std::vector<Playlist>& playlists);

	// Queries and commands of the player
	std::vector<std::string> playlistNames() const;
	//! Queues the items of a playlist; false for an index outside the library.
	bool queuePlaylist(int index);
	void queueAllSongs();
	void setRepeatMode(int mode);
	void play();
	void pause();
	void stop();
	void skipToNext();
	void skipToPrevious();
	int playbackState() const;

	// Notifications
	void addObserver(E_HOST_MUSIC_NOTICE notice, Observer observer, void* context);
	void removeObserver(E_HOST_MUSIC_NOTICE notice, void* context);
	void beginPlaybackNotifications();
	void endPlaybackNotifications();
	void beginLibraryNotifications();
	void endLibraryNotifications();

	// Test hooks
	//! Changes the state as the user or the system would (posting the notice).
	void setPlaybackState(int state);
	//! The library changes (a sync) and the notice is posted.
	void postLibraryChanged();
	//! Every command so far, as text ("play", "queue playlist 1", "repeat 3", …).
	std::vector<std::string> calls() const;
	std::vector<std::string> queue() const;
	int repeatMode() const;
	int observerCount() const;
	//! Back to a present player with an empty library, no observers and no calls.
	void reset();

private:
	void changeState(int state);
	void post(E_HOST_MUSIC_NOTICE notice, int value);
	void record(const std::string& call);

	struct Subscription
	{
		E_HOST_MUSIC_NOTICE notice;
		Observer observer;
		void* context;
	};

	mutable std::recursive_mutex Lock;
	bool Present = true;
	std::vector<std::string> Songs;
	std::vector<Playlist> Playlists;
	std::vector<std::string> Queue;
	int QueueIndex = 0;
	int Repeat = 0;
	int State = EHPS_STOPPED;
	bool PlaybackNotices = false;
	bool LibraryNotices = false;
	std::vector<Subscription> Subscriptions;
	std::vector<std::string> Calls;
};

} // namespace host

#endif
