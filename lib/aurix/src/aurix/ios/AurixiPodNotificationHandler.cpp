/*
 * Bridges the music player's observer notifications to three plain function pointers. A setter
 * registers a static handler with this object as context, and that handler casts the context back
 * and calls the stored pointer. The stored pointers also serve as the record of what is
 * subscribed, so setters, unsubscribe and reset all decide by them.
 */
#include "aurix/ios/AurixiPodNotificationHandler.h"

#include "music/HostMusicPlayer.h"

namespace aurix
{

AurixiPodNotificationHandler::AurixiPodNotificationHandler(host::HostMusicPlayer* player) : Player(player) {}

AurixiPodNotificationHandler::~AurixiPodNotificationHandler()
{
	unsubscribe();
}

void AurixiPodNotificationHandler::setStateCallback(StateCallback callback)
{
	// A non-null pointer means the observer is already registered, so swapping the pointer is
	// enough; adding the observer again would register it twice.
	if (m_stateCallback)
	{
		m_stateCallback = callback;
		return;
	}
	if (!Player)
		return;
	m_stateCallback = callback;
	if (!callback)
		return;
	Player->addObserver(host::EHMN_PLAYBACK_STATE, &handleStateChanged, this);
	// State and song notices share one begin/end pair, so only the first of the two to be set
	// begins it.
	if (!m_songCallback)
		Player->beginPlaybackNotifications();
}

void AurixiPodNotificationHandler::setSongCallback(SongCallback callback)
{
	if (m_songCallback)
	{
		m_songCallback = callback;
		return;
	}
	if (!Player)
		return;
	m_songCallback = callback;
	if (!callback)
		return;
	Player->addObserver(host::EHMN_NOW_PLAYING, &handleSongChanged, this);
	if (!m_stateCallback)
		Player->beginPlaybackNotifications();
}

void AurixiPodNotificationHandler::setLibraryCallback(LibraryCallback callback)
{
	if (m_libraryCallback)
	{
		m_libraryCallback = callback;
		return;
	}
	if (!Player)
		return;
	m_libraryCallback = callback;
	if (!callback)
		return;
	Player->addObserver(host::EHMN_LIBRARY_CHANGED, &handleLibraryChanged, this);
	Player->beginLibraryNotifications();
}

void AurixiPodNotificationHandler::unsubscribe()
{
	if (!Player)
		return;
	if (m_stateCallback || m_songCallback)
		Player->endPlaybackNotifications();
	if (m_stateCallback)
		Player->removeObserver(host::EHMN_PLAYBACK_STATE, this);
	if (m_songCallback)
		Player->removeObserver(host::EHMN_NOW_PLAYING, this);
	if (m_libraryCallback)
	{
		Player->removeObserver(host::EHMN_LIBRARY_CHANGED, this);
		Player->endLibraryNotifications();
	}
}

void AurixiPodNotificationHandler::reset()
{
	// The order matters: unsubscribe reads the pointers to know what to remove, and the setters
	// subscribe only when their pointer is null.
	unsubscribe();
	StateCallback state = m_stateCallback;
	SongCallback song = m_songCallback;
	LibraryCallback library = m_libraryCallback;
	m_stateCallback = nullptr;
	m_songCallback = nullptr;
	m_libraryCallback = nullptr;
	setStateCallback(state);
	setSongCallback(song);
	setLibraryCallback(library);
}

void AurixiPodNotificationHandler::handleStateChanged(void* self, int state)
{
	AurixiPodNotificationHandler* handler = static_cast<AurixiPodNotificationHandler*>(self);
	if (handler->m_stateCallback)
		handler->m_stateCallback(state);
}

void AurixiPodNotificationHandler::handleSongChanged(void* self, int)
{
	AurixiPodNotificationHandler* handler = static_cast<AurixiPodNotificationHandler*>(self);
	if (handler->m_songCallback)
		handler->m_songCallback();
}

void AurixiPodNotificationHandler::handleLibraryChanged(void* self, int)
{
	AurixiPodNotificationHandler* handler = static_cast<AurixiPodNotificationHandler*>(self);
	if (handler->Player)
		handler->Player->stop();
	// Runs before the callback, which therefore finds the subscriptions already renewed; reset
	// puts the same pointer back, so the test below still sees it.
	handler->reset();
	if (handler->m_libraryCallback)
		handler->m_libraryCallback();
}

} // namespace aurix
