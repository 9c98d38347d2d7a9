#ifndef MOVIE_MOVIESTATE_H
#define MOVIE_MOVIESTATE_H

class MoviePlayer;

//! The one process-wide record of the shared movie; the start-up hold, the frame step, the
//! life-cycle handling and the logo state read it.
struct SMovieState
{
	bool preloaded = false;        // the shared movie reported its content preloaded
	bool requested = false;        // PlayMovieFile has been called at least once
	bool pausedByGame = false;     // PauseMovie paused a playing movie; cleared by ResumeMovie
	bool preloadNotified = false;  // a preload notification arrived; decides what the finish does
	bool finishedEarly = false;    // a movie ended (or failed) before any preload notification
	MoviePlayer* sharedInstance = nullptr;
};

extern SMovieState gMovieState;

//! Deletes the shared movie and puts the record back to its state at start (tests, fresh start).
void ResetMovieState();

#endif
