/*
 * Keeps one shared movie for the game and answers questions about it from the movie-state record.
 * PlayMovieFile replaces the movie, whose notifications then set the record's flags that
 * IsMovieSettled reads. A file-local flag covers a movie without a player, which can send no
 * notification.
 */
#include "Movie/MovieInterface.h"

#include "Movie/MoviePlayer.h"
#include "Movie/MovieState.h"

namespace
{
// The last PlayMovieFile could make no player: nothing will ever report for it.
bool gNoPlayer = false;
} // namespace

MoviePlayer* PlayMovieFile(const char* path, bool hideControls)
{
	if (gMovieState.sharedInstance != nullptr)
	{
		MoviePlayer* old = gMovieState.sharedInstance;
		// Cleared before the delete, so that nothing running during the destructor finds the dying
		// movie through the record.
		gMovieState.sharedInstance = nullptr;
		delete old;
	}
	gMovieState.requested = true;
	gMovieState.sharedInstance = MoviePlayer::Create(path, hideControls);
	gNoPlayer = gMovieState.sharedInstance == nullptr;
	return gMovieState.sharedInstance;
}

bool IsMoviePlaying()
{
	return gMovieState.sharedInstance != nullptr && gMovieState.sharedInstance->isPlaying();
}

bool IsMoviePlayingWithHiddenControls()
{
	return gMovieState.sharedInstance != nullptr && gMovieState.sharedInstance->isPlayingWithControlHide();
}

void PauseMovie()
{
	// Leaving early keeps pausedByGame for movies that the game really paused; a movie that has
	// already stopped does not set it.
	if (gMovieState.sharedInstance == nullptr || !gMovieState.sharedInstance->isPlaying())
		return;
	gMovieState.pausedByGame = true;
	gMovieState.sharedInstance->pauseMovie();
}

void ResumeMovie()
{
	if (gMovieState.sharedInstance == nullptr)
		return;
	gMovieState.sharedInstance->playMovie();
	gMovieState.pausedByGame = false;
}

bool IsMoviePreloaded()
{
	return gMovieState.preloaded;
}

bool IsMovieRequested()
{
	return gMovieState.requested;
}

bool IsMovieSettled()
{
	if (!gMovieState.requested)
		return false;
	return gMovieState.preloaded || gMovieState.finishedEarly || gNoPlayer;
}

void ForgetMovieFailure()
{
	gNoPlayer = false;
}
