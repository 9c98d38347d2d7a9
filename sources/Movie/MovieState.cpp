/*
 * Holds the one movie record; resetting deletes the shared movie before clearing the flags.
 */
#include "Movie/MovieState.h"

#include "Movie/MovieInterface.h"
#include "Movie/MoviePlayer.h"

SMovieState gMovieState;

void ResetMovieState()
{
	delete gMovieState.sharedInstance;
	gMovieState = SMovieState();
	ForgetMovieFailure();
}
