#ifndef MOVIE_MPMOVIEWRAPPER_H
#define MOVIE_MPMOVIEWRAPPER_H

class MP;

//! The application's movie object behind five operations; each does nothing without its MP, and
//! a missing MP counts as finished.
class MPMovieWrapper
{
public:
	//! Makes its MP.
	MPMovieWrapper();
	//! Deletes its MP (the phone leaked it).
	~MPMovieWrapper();

	MPMovieWrapper(const MPMovieWrapper&) = delete;
	MPMovieWrapper& operator=(const MPMovieWrapper&) = delete;

	void PlayFile(const char* path);
	void Play();
	void Stop();
	void Pause();
	bool IsFinished() const;

	MP* GetMovie() const { return movie; }

private:
	MP* movie;
};

#endif
