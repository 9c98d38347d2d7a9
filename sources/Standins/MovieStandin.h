#ifndef STANDINS_MOVIESTANDIN_H
#define STANDINS_MOVIESTANDIN_H

// Stands in for the movie player until it is built: no movie file is played; a requested movie
// reports its content preloaded at once and is never playing, so start-up never waits on a movie
// that cannot play. Tests set the state directly.
struct MovieStandin
{
	static bool requested;
	static bool preloaded;
	static bool playing;
	static bool hiddenControls;
	static int pauses;
	static int resumes;
	static void Reset();
};

//! Starts a full-screen movie; the stand-in only marks it preloaded.
bool PlayMovieFile(const char* fileName, bool hiddenControls);
bool IsMovieRequested();
bool IsMoviePreloaded();
bool IsMoviePlaying();
bool IsMoviePlayingWithHiddenControls();
void PauseMovie();
void ResumeMovie();

#endif
