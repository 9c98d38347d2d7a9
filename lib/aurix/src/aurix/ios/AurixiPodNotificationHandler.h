#ifndef AURIX_IOS_AURIXIPODNOTIFICATIONHANDLER_H
#define AURIX_IOS_AURIXIPODNOTIFICATIONHANDLER_H

#include "aurix/core/AurixObject.h"

namespace host
{
class HostMusicPlayer;
}

namespace aurix
{

//! Subscribes plain callbacks to the device music player's notifications: playback state, now
//! playing and library changes. A callback is subscribed once; setting it again only replaces it.
//! After a library change the player is stopped and every subscription is made again.
class AurixiPodNotificationHandler : public AurixObject
{
public:
	using StateCallback = void (*)(int state);
	using SongCallback = void (*)();
	using LibraryCallback = void (*)();

	//! Over the platform player (null: nothing is ever subscribed).
	explicit AurixiPodNotificationHandler(host::HostMusicPlayer* player);
	//! Ends every subscription.
	~AurixiPodNotificationHandler();

	AurixiPodNotificationHandler(const AurixiPodNotificationHandler&) = delete;
	AurixiPodNotificationHandler& operator=(const AurixiPodNotificationHandler&) = delete;

	void setStateCallback(StateCallback callback);
	void setSongCallback(SongCallback callback);
	void setLibraryCallback(LibraryCallback callback);
	//! Ends every subscription, then subscribes each set callback again.
	void reset();

private:
	static void handleStateChanged(void* self, int state);
	static void handleSongChanged(void* self, int item);
	static void handleLibraryChanged(void* self, int unused);
	void unsubscribe();

	host::HostMusicPlayer* Player;
	StateCallback m_stateCallback = nullptr;
	SongCallback m_songCallback = nullptr;
	LibraryCallback m_libraryCallback = nullptr;
};

} // namespace aurix

#endif
