#ifndef MOVIE_LANDSCAPEMOVIEPLAYERVIEWCONTROLLER_H
#define MOVIE_LANDSCAPEMOVIEPLAYERVIEWCONTROLLER_H

namespace host
{
class HostMoviePlayer;
}

//! The platform's movie view controller kept to the two landscape orientations. On systems whose
//! movie view controller has no player of its own, moviePlayer answers null and the caller falls
//! back to the older stand-alone player.
class LandscapeMoviePlayerViewController
{
public:
	//! Makes the platform player for the path when the platform offers one, and gives the
	//! application's simple movie object the game view as its parent view.
	explicit LandscapeMoviePlayerViewController(const char* path);
	~LandscapeMoviePlayerViewController();

	LandscapeMoviePlayerViewController(const LandscapeMoviePlayerViewController&) = delete;
	LandscapeMoviePlayerViewController& operator=(const LandscapeMoviePlayerViewController&) = delete;

	//! The player, or null on systems without one.
	host::HostMoviePlayer* moviePlayer() const { return player; }

	//! True for the landscape interface orientations 3 and 4 only.
	static bool shouldAutorotateToInterfaceOrientation(int orientation);

	void SetPresented(bool shown) { presented = shown; }
	bool IsPresented() const { return presented; }

private:
	host::HostMoviePlayer* player = nullptr;
	bool presented = false;
};

#endif
