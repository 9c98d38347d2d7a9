/*
 * Simulates a music player in memory: commands are logged as text, change the queue or the state,
 * and may post notices to subscribed observers. Library data arrives through loadFolder or
 * setLibrary, is copied into the queue by the queue methods and is then walked by the skip
 * methods. State changes meet in changeState, which hands real changes to post. The recursive lock
 * stays held during observer calls, so an observer may call back into the player on the same
 * thread.
 */
#include "music/HostMusicPlayer.h"

#include <algorithm>
#include <filesystem>

namespace host
{

namespace
{
bool isAudioFile(const std::filesystem::path& path)
{
	std::string ext = path.extension().string();
	// The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values.
	// Lower-casing lets "Song.MP3" match ".mp3".
	std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return (char)std::tolower(c); });
	return ext == ".wav" || ext == ".ogg" || ext == ".mpc" || ext == ".mp3" || ext == ".m4a";
}

std::vector<std::string> audioFilesOf(const std::filesystem::path& folder)
{
	std::vector<std::string> files;
	std::error_code error;
	// With the error code, a folder that cannot be opened gives an end iterator, and so an empty
	// list, instead of an exception.
	for (const auto& entry : std::filesystem::directory_iterator(folder, error))
		if (entry.is_regular_file(error) && isAudioFile(entry.path()))
			files.push_back(entry.path().string());
	// Directory order is unspecified; sorting makes the queue order repeatable.
	std::sort(files.begin(), files.end());
	return files;
}
} // namespace

HostMusicPlayer& HostMusicPlayer::Get()
{
	static HostMusicPlayer player;
	return player;
}

bool HostMusicPlayer::isPresent() const
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	return Present;
}

void HostMusicPlayer::setPresent(bool present)
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	Present = present;
}

bool HostMusicPlayer::loadFolder(const std::string& folder)
{
	std::error_code error;
	if (!std::filesystem::is_directory(folder, error))
	{
		// Replaces the former library, so a failed load leaves no old songs behind.
		setLibrary({}, {});
		return false;
	}
	std::vector<Playlist> playlists;
	std::vector<std::filesystem::path> folders;
	for (const auto& entry : std::filesystem::directory_iterator(folder, error))
		if (entry.is_directory(error))
			folders.push_back(entry.path());
	// The sorted order fixes the indices that queuePlaylist takes.
	std::sort(folders.begin(), folders.end());
	for (const auto& sub : folders)
		playlists.push_back({sub.filename().string(), audioFilesOf(sub)});
	setLibrary(audioFilesOf(folder), playlists);
	return true;
}

void HostMusicPlayer::setLibrary(const std::vector<std::string>& songs, const std::vector<Playlist>& playlists)
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	// The queue is a separate copy and stays as it was until something is queued again.
	Songs = songs;
	Playlists = playlists;
}

std::vector<std::string> HostMusicPlayer::playlistNames() const
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	std::vector<std::string> names;
	for (const Playlist& p : Playlists)
		names.push_back(p.name);
	return names;
}

bool HostMusicPlayer::queuePlaylist(int index)
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	// Checked before anything changes: a bad index keeps the old queue and is not recorded.
	if (index < 0 || index >= (int)Playlists.size())
		return false;
	Queue = Playlists[index].items;
	QueueIndex = 0;
	record("queue playlist " + std::to_string(index));
	return true;
}

void HostMusicPlayer::queueAllSongs()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	Queue = Songs;
	QueueIndex = 0;
	record("queue all songs");
}

void HostMusicPlayer::setRepeatMode(int mode)
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	Repeat = mode;
	record("repeat " + std::to_string(mode));
}

void HostMusicPlayer::play()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	record("play");
	changeState(EHPS_PLAYING);
}

void HostMusicPlayer::pause()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	record("pause");
	changeState(EHPS_PAUSED);
}

void HostMusicPlayer::stop()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	record("stop");
	changeState(EHPS_STOPPED);
}

void HostMusicPlayer::skipToNext()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	record("next");
	if (Queue.empty())
		return;
	// Wraps at the end: with three items, index 2 goes to 0.
	QueueIndex = (QueueIndex + 1) % (int)Queue.size();
	post(EHMN_NOW_PLAYING, QueueIndex);
}

void HostMusicPlayer::skipToPrevious()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	record("previous");
	if (Queue.empty())
		return;
	// Adding the size first keeps the sum from going negative: index 0 of three gives (0 + 3 - 1)
	// % 3 = 2.
	QueueIndex = (QueueIndex + (int)Queue.size() - 1) % (int)Queue.size();
	post(EHMN_NOW_PLAYING, QueueIndex);
}

int HostMusicPlayer::playbackState() const
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	return State;
}

void HostMusicPlayer::addObserver(E_HOST_MUSIC_NOTICE notice, Observer observer, void* context)
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	// Duplicates are kept: an observer added twice is called twice for one notice.
	Subscriptions.push_back({notice, observer, context});
}

void HostMusicPlayer::removeObserver(E_HOST_MUSIC_NOTICE notice, void* context)
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	// Matches notice and context but not the function, so one call drops every subscription that
	// context has for the notice.
	Subscriptions.erase(std::remove_if(Subscriptions.begin(), Subscriptions.end(),
							[&](const Subscription& s) { return s.notice == notice && s.context == context; }),
		Subscriptions.end());
}

void HostMusicPlayer::beginPlaybackNotifications()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	PlaybackNotices = true;
}

void HostMusicPlayer::endPlaybackNotifications()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	PlaybackNotices = false;
}

void HostMusicPlayer::beginLibraryNotifications()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	LibraryNotices = true;
}

void HostMusicPlayer::endLibraryNotifications()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	LibraryNotices = false;
}

void HostMusicPlayer::setPlaybackState(int state)
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	changeState(state);
}

void HostMusicPlayer::postLibraryChanged()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	post(EHMN_LIBRARY_CHANGED, 0);
}

std::vector<std::string> HostMusicPlayer::calls() const
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	return Calls;
}

std::vector<std::string> HostMusicPlayer::queue() const
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	return Queue;
}

int HostMusicPlayer::repeatMode() const
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	return Repeat;
}

int HostMusicPlayer::observerCount() const
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	return (int)Subscriptions.size();
}

void HostMusicPlayer::reset()
{
	std::lock_guard<std::recursive_mutex> guard(Lock);
	Present = true;
	Songs.clear();
	Playlists.clear();
	Queue.clear();
	QueueIndex = 0;
	Repeat = 0;
	State = EHPS_STOPPED;
	PlaybackNotices = false;
	LibraryNotices = false;
	Subscriptions.clear();
	Calls.clear();
}

void HostMusicPlayer::changeState(int state)
{
	// A command that repeats the current state is still recorded by its caller but posts nothing.
	if (state == State)
		return;
	// Stored before posting, so an observer that asks for playbackState sees the new value.
	State = state;
	post(EHMN_PLAYBACK_STATE, state);
}

void HostMusicPlayer::post(E_HOST_MUSIC_NOTICE notice, int value)
{
	// The state and now-playing notices share one switch; the library notice has its own.
	const bool enabled = notice == EHMN_LIBRARY_CHANGED ? LibraryNotices : PlaybackNotices;
	if (!enabled)
		return;
	// A copy: an observer may subscribe again while it is called.
	std::vector<Subscription> targets = Subscriptions;
	// Because of the copy, an observer removed by an earlier one in this round is still called.
	for (const Subscription& s : targets)
		if (s.notice == notice && s.observer)
			s.observer(s.context, value);
}

void HostMusicPlayer::record(const std::string& call)
{
	Calls.push_back(call);
}

} // namespace host
