#ifndef MOVIE_MOVIEPLAYER_H
#define MOVIE_MOVIEPLAYER_H

#include "movie/HostMoviePlayer.h"

class LandscapeMoviePlayerViewController;

//! One full-screen movie: owns the platform player for one file, follows its notifications and
//! keeps three flags (started, preloaded, playing). The flat interface (MovieInterface.h) keeps
//! one shared instance in the movie-state record. Main thread only.
class MoviePlayer : public host::IHostMovieObserver
{
public:
	//! Makes a player for the file; null when no platform player can be made. While the record's
	//! finishedEarly is set the object has no platform player and answers not playing. Without
	//! hideControls the player shows its full-screen controls.
	static MoviePlayer* Create(const char* path, bool hideControls = false);
	//! freeMovie.
	~MoviePlayer() override;

	MoviePlayer(const MoviePlayer&) = delete;
	MoviePlayer& operator=(const MoviePlayer&) = delete;

	void playMovie();
	void pauseMovie();
	void stopMovie();
	//! Stops, stops observing and releases the platform player.
	void freeMovie();

	bool isStarted() const { return isMovieStarted; }
	bool isPreloaded() const { return isMoviePreloaded; }
	bool isPlaying() const { return isMoviePlaying; }
	//! True on the view-controller path when the controls are hidden (style 0).
	bool isPlayingWithControlHide() const;

	//! The record's shared instance.
	static MoviePlayer* getSharedInstance();

	// Notification handlers.
	void moviePlayBackDidFinish(host::HostMoviePlayer& player);
	void moviePlayBackPreloaded(host::HostMoviePlayer& player);
	void moviePlayBackStateChange(host::HostMoviePlayer& player);
	void moviePlayBackLoadStateChange(host::HostMoviePlayer& player);
	void moviePlayBackWillExitFullScreen(host::HostMoviePlayer& player) {}
	void moviePlayBackDidExitFullScreen(host::HostMoviePlayer& player) {}

	// host::IHostMovieObserver
	void MovieLoadStateChanged(host::HostMoviePlayer& player) override;
	void MoviePreloaded(host::HostMoviePlayer& player) override { moviePlayBackPreloaded(player); }
	void MoviePlaybackStateChanged(host::HostMoviePlayer& player) override;
	void MovieFinished(host::HostMoviePlayer& player) override { moviePlayBackDidFinish(player); }

	//! The platform player in use (view controller's, else the older one), or null.
	host::HostMoviePlayer* GetPlatformPlayer() const;

private:
	MoviePlayer() = default;
	bool initWithFile(const char* path, bool hideControls);

	LandscapeMoviePlayerViewController* mMoviePlayerViewController = nullptr;
	host::HostMoviePlayer* mMoviePlayerController = nullptr;
	bool isMovieStarted = false;
	bool isMoviePreloaded = false;
	bool isMoviePlaying = false;
	bool observingViewController = false;   // the four notifications of the view-controller path
};

#endif
