/*
 * Keeps movie state in shared flags: PlayMovieFile sets requested and preloaded, the query
 * functions read them back, and pausing or resuming only counts calls. Both playing queries answer
 * false until code elsewhere sets playing.
 */
#include "Standins/MovieStandin.h"

bool MovieStandin::requested = false;
bool MovieStandin::preloaded = false;
bool MovieStandin::playing = false;
bool MovieStandin::hiddenControls = false;
int MovieStandin::pauses = 0;
int MovieStandin::resumes = 0;

void MovieStandin::Reset()
{
	requested = preloaded = playing = hiddenControls = false;
	pauses = resumes = 0;
}

bool PlayMovieFile(const char* fileName, bool hiddenControls)
{
	// Stays set until Reset, since no function here marks a movie as finished.
	MovieStandin::requested = true;
	MovieStandin::preloaded = true;
	MovieStandin::hiddenControls = hiddenControls;
	return true;
}

bool IsMovieRequested()
{
	return MovieStandin::requested;
}

bool IsMoviePreloaded()
{
	return MovieStandin::preloaded;
}

bool IsMoviePlaying()
{
	return MovieStandin::playing;
}

bool IsMoviePlayingWithHiddenControls()
{
	return MovieStandin::playing && MovieStandin::hiddenControls;
}

void PauseMovie()
{
	++MovieStandin::pauses;
}

void ResumeMovie()
{
	++MovieStandin::resumes;
}
