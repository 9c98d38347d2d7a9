/*
 * Passes each call to the MP it makes at construction and deletes at destruction. Without one
 * IsFinished answers true, so a caller waiting for the end is not held up.
 */
#include "Movie/MPMovieWrapper.h"

#include "Movie/MP.h"

MPMovieWrapper::MPMovieWrapper() : movie(new MP())
{
}

MPMovieWrapper::~MPMovieWrapper()
{
	delete movie;
}

void MPMovieWrapper::PlayFile(const char* path)
{
	if (movie != nullptr)
		movie->playMovie(path);
}

void MPMovieWrapper::Play()
{
	if (movie != nullptr)
		movie->playMovie();
}

void MPMovieWrapper::Stop()
{
	if (movie != nullptr)
		movie->stopMovie();
}

void MPMovieWrapper::Pause()
{
	if (movie != nullptr)
		movie->pauseMovie();
}

bool MPMovieWrapper::IsFinished() const
{
	return movie == nullptr || movie->isFinish();
}
