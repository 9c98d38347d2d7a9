/*
 * Runs one movie from creation to its end over a platform player it owns. Create tries the view
 * controller's player and falls back to a stand-alone one, and the preload notification starts
 * playback unless the application is inactive. Notifications update this object's flags and the
 * shared movie record, and the finish handler deletes the shared instance. Touch input, switched
 * off for hidden controls, comes back at the finish or when no player can be made.
 */
#include "Movie/MoviePlayer.h"

#include <string>

#include "Core/AppGlobals.h"
#include "Core/StartupTrace.h"
#include "Movie/LandscapeMoviePlayerViewController.h"
#include "Movie/MovieState.h"
#include "bridge/HostBridge.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

namespace
{
// The reader the missing-data line names: the start-up's logo, or some other movie.
const char* readerOf(const std::string& path)
{
	const std::string logo = "ologo.m4v";
	// The size test must come first: for a shorter path the subtraction would wrap and compare
	// would throw. With "data/ologo.m4v", 14 characters, the last 9 are compared from position 5.
	const bool isLogo = path.size() >= logo.size() && path.compare(path.size() - logo.size(), logo.size(), logo) == 0;
	return isLogo ? "logo movie" : "movie";
}
} // namespace

MoviePlayer* MoviePlayer::Create(const char* path, bool hideControls)
{
	MoviePlayer* movie = new MoviePlayer();
	if (!movie->initWithFile(path, hideControls))
	{
		delete movie;
		return nullptr;
	}
	return movie;
}

bool MoviePlayer::initWithFile(const char* path, bool hideControls)
{
	// Success without a player: the caller gets an object whose play, pause and stop do nothing
	// and whose isPlaying is false.
	if (gMovieState.finishedEarly)
		return true;
	if (hideControls)
		host::HostBridge::Get().viewTouchEnabled = false;

	mMoviePlayerViewController = new LandscapeMoviePlayerViewController(path);
	if (mMoviePlayerViewController->moviePlayer() == nullptr)
	{
		// An older system: the stand-alone player, whose content counts as loaded at once.
		delete mMoviePlayerViewController;
		mMoviePlayerViewController = nullptr;
		mMoviePlayerController = new host::HostMoviePlayer(path);
		// Load-state changes are ignored on this path, since observingViewController stays false,
		// so the flag has to be set here.
		isMoviePreloaded = true;
	}
	host::HostMoviePlayer* player = GetPlatformPlayer();
	if (player == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "movie: no player for %s", path);
		// No finish notification will come to turn touch back on, so it is done here.
		host::HostBridge::Get().viewTouchEnabled = true;
		return false;
	}
	player->SetObserver(this);
	if (mMoviePlayerViewController != nullptr)
	{
		observingViewController = true;
		player->SetControlStyle(hideControls ? host::HostMoviePlayer::ECS_NONE : host::HostMoviePlayer::ECS_FULLSCREEN);
		player->SetFullscreen(false);
		mMoviePlayerViewController->SetPresented(true);
	}
	else
		player->SetMovieControlMode(hideControls ? 2 : 0);
	// Set before playback starts: this method never calls Play, yet isPlaying answers true from
	// here on.
	isMoviePlaying = true;
	return true;
}

MoviePlayer::~MoviePlayer()
{
	freeMovie();
	// A movie already taken out of the record must not clear the one that replaced it.
	if (gMovieState.sharedInstance == this)
		gMovieState.sharedInstance = nullptr;
}

host::HostMoviePlayer* MoviePlayer::GetPlatformPlayer() const
{
	if (mMoviePlayerViewController != nullptr)
		return mMoviePlayerViewController->moviePlayer();
	return mMoviePlayerController;
}

void MoviePlayer::playMovie()
{
	host::HostMoviePlayer* player = GetPlatformPlayer();
	if (player == nullptr)
		return;
	player->Play();
	isMoviePlaying = true;
}

void MoviePlayer::pauseMovie()
{
	// isMoviePlaying is left as it is, so a paused movie still answers true to isPlaying.
	if (host::HostMoviePlayer* player = GetPlatformPlayer())
		player->Pause();
}

void MoviePlayer::stopMovie()
{
	if (mMoviePlayerViewController != nullptr)
	{
		if (host::HostMoviePlayer* player = mMoviePlayerViewController->moviePlayer())
			player->Stop();
		mMoviePlayerViewController->SetPresented(false);
		isMoviePlaying = false;
	}
	else if (mMoviePlayerController != nullptr)
	{
		mMoviePlayerController->Stop();
		isMoviePlaying = false;
	}
}

void MoviePlayer::freeMovie()
{
	// Stopping needs the player, so it precedes the deletes. Once observing is off, load and
	// playback state changes raised during them are ignored.
	stopMovie();
	observingViewController = false;
	delete mMoviePlayerViewController;
	mMoviePlayerViewController = nullptr;
	delete mMoviePlayerController;
	mMoviePlayerController = nullptr;
}

bool MoviePlayer::isPlayingWithControlHide() const
{
	// The stand-alone player answers false even with its controls hidden, because it was given a
	// control mode and not a style.
	if (mMoviePlayerViewController == nullptr || mMoviePlayerViewController->moviePlayer() == nullptr)
		return false;
	return mMoviePlayerViewController->moviePlayer()->ControlStyle() == host::HostMoviePlayer::ECS_NONE;
}

MoviePlayer* MoviePlayer::getSharedInstance()
{
	return gMovieState.sharedInstance;
}

void MoviePlayer::moviePlayBackPreloaded(host::HostMoviePlayer& player)
{
	// From here on an end counts as a normal finish and no longer sets finishedEarly.
	gMovieState.preloadNotified = true;
	if (gAppInactive)
		player.Pause();
	else
		player.Play();
	gMovieState.preloaded = true;
	StartupTrace::Record("movie preloaded");
}

void MoviePlayer::moviePlayBackLoadStateChange(host::HostMoviePlayer& player)
{
	isMoviePreloaded = true;
	// Pausing the instance directly, not through PauseMovie, leaves pausedByGame unset.
	if (gAppInactive && gMovieState.sharedInstance != nullptr)
		gMovieState.sharedInstance->pauseMovie();
}

void MoviePlayer::moviePlayBackStateChange(host::HostMoviePlayer& player)
{
	if (player.PlaybackState() == host::HostMoviePlayer::EPS_PLAYING)
		isMovieStarted = true;
	else if (player.PlaybackState() == host::HostMoviePlayer::EPS_STOPPED)
		isMoviePlaying = false;
}

void MoviePlayer::MovieLoadStateChanged(host::HostMoviePlayer& player)
{
	if (observingViewController)
		moviePlayBackLoadStateChange(player);
}

void MoviePlayer::MoviePlaybackStateChanged(host::HostMoviePlayer& player)
{
	if (observingViewController)
		moviePlayBackStateChange(player);
}

void MoviePlayer::moviePlayBackDidFinish(host::HostMoviePlayer& player)
{
	host::HostBridge::Get().viewTouchEnabled = true;
	if (!gMovieState.preloadNotified)
	{
		gMovieState.finishedEarly = true;
		StartupTrace::Record("movie ended before preload");
		const char* path = player.Path().c_str();
		// The reason is tested first, so report runs only for a missing file.
		const bool missing = player.FinishReason() == host::HostMoviePlayer::EFR_FILE_MISSING &&
							 lumora::io::CMissingDataFile::report(path, readerOf(player.Path()), "going on without it");
		// A file that cannot be played was named by the player, with why.
		const bool named = player.FinishReason() == host::HostMoviePlayer::EFR_UNPLAYABLE;
		if (!missing && !named)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "movie: %s ended before it was preloaded; going on without it", path);
	}
	// A movie that ended before its preload is let go as well: left in place it would answer
	// "playing" for ever and the frame step would never run again.
	else
		StartupTrace::Record("movie finished");
	MoviePlayer* shared = gMovieState.sharedInstance;
	if (shared == nullptr)
		return;
	shared->stopMovie();
	gMovieState.sharedInstance = nullptr;
	// When shared is this object, its platform player goes with it, so neither this nor player may
	// be used after the delete.
	delete shared;
}
