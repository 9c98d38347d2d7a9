#ifndef MOVIE_MP_H
#define MOVIE_MP_H

#include "movie/HostMoviePlayer.h"

namespace brix
{
class EAGLView;
}

//! The application's second, simpler movie object: plays one file at a time in its parent view
//! and remembers whether the last one finished.
class MP : public host::IHostMovieObserver
{
public:
	MP() = default;
	~MP() override;

	MP(const MP&) = delete;
	MP& operator=(const MP&) = delete;

	void setParentView(brix::EAGLView* view) { m_ParentView = view; }
	brix::EAGLView* getParentView() const { return m_ParentView; }
	//! Starts the file (a plain path); an earlier movie is let go first.
	void playMovie(const char* path);
	void playMovie();
	void pauseMovie();
	void stopMovie();
	bool isFinish() const { return m_bIsFinish; }

	//! The finish notification's handler.
	void myMovieFinishedCallback(host::HostMoviePlayer& player);

	// host::IHostMovieObserver
	void MovieFinished(host::HostMoviePlayer& player) override { myMovieFinishedCallback(player); }

	host::HostMoviePlayer* GetPlayer() const { return m_MoviePlayer; }
	bool HasMovieView() const { return m_MoviePlayerView; }

private:
	brix::EAGLView* m_ParentView = nullptr;
	bool m_bIsFinish = false;
	host::HostMoviePlayer* m_MoviePlayer = nullptr;
	bool m_MoviePlayerView = false;   // the movie view controller shows the player
	bool m_ViewController = false;    // the plain controller that presents it
};

#endif
