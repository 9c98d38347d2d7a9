#ifndef PLATFORM_MOVIE_HOSTMOVIEPLAYER_H
#define PLATFORM_MOVIE_HOSTMOVIEPLAYER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace host
{

class HostMoviePlayer;
class HostMovieDecoder;
class HostMovieSound;

//! Receives a movie player's notifications, on the main thread, from inside HostMovieCenter::Step.
//! A receiver may delete the player from any of them.
class IHostMovieObserver
{
public:
	virtual ~IHostMovieObserver() = default;
	virtual void MovieLoadStateChanged(HostMoviePlayer& player) {}
	virtual void MoviePreloaded(HostMoviePlayer& player) {}
	virtual void MoviePlaybackStateChanged(HostMoviePlayer& player) {}
	virtual void MovieFinished(HostMoviePlayer& player) {}
};

//! The phone's full-screen movie player: the file is read through libavformat and its pictures
//! decoded through libavcodec as the movie's time moves on (each step decodes up to the picture of
//! that moment, so a stepped clock sees the picture of each tick); HostMovieScreen shows them over
//! the GL view. Its notifications come in the phone's order: load state changed and content
//! preloaded on the first step after it was made, playback state changes on play, pause and stop,
//! and at the end of the movie (the container's length) stopped and finished. An MP4 file that
//! holds no picture track plays as black for its movie header's length. A missing file, or one
//! that cannot be read or decoded, is never preloaded: the first step posts finished with the
//! reason set (an unplayable one with one line on stderr; a missing one is for the observer to
//! name). The movie's sound goes to the movie centre's sound output, each step the sound of the
//! time it moved on, so it keeps in step with the pictures; a sound track that cannot be decoded
//! is named by one line on stderr and the movie plays on without it.
class HostMoviePlayer
{
public:
	enum E_PLAYBACK_STATE
	{
		EPS_STOPPED = 0,
		EPS_PLAYING = 1,
		EPS_PAUSED = 2
	};
	enum E_FINISH_REASON
	{
		EFR_NONE = 0,        // not finished
		EFR_ENDED,           // played to its end
		EFR_FILE_MISSING,    // no file at the path
		EFR_UNPLAYABLE       // the file is empty or cannot be read
	};
	enum E_CONTROL_STYLE
	{
		ECS_NONE = 0,
		ECS_EMBEDDED = 1,
		ECS_FULLSCREEN = 2
	};

	//! Length of a movie whose file names no length of its own.
	static constexpr std::uint32_t kDefaultLengthMs = 3000;

	//! Looks at the file at once; registers with the movie centre.
	explicit HostMoviePlayer(const char* path);
	~HostMoviePlayer();

	HostMoviePlayer(const HostMoviePlayer&) = delete;
	HostMoviePlayer& operator=(const HostMoviePlayer&) = delete;

	void SetObserver(IHostMovieObserver* observer) { mObserver = observer; }

	void Play();
	void Pause();
	//! Stops and rewinds; posts a playback state change only (no finished notification).
	void Stop();

	E_PLAYBACK_STATE PlaybackState() const { return mState; }
	void SetControlStyle(int style) { mControlStyle = style; }
	int ControlStyle() const { return mControlStyle; }
	//! The older players' control mode (0 default, 2 hidden).
	void SetMovieControlMode(int mode) { mControlMode = mode; }
	int MovieControlMode() const { return mControlMode; }
	void SetFullscreen(bool fullscreen) { mFullscreen = fullscreen; }
	bool IsFullscreen() const { return mFullscreen; }

	const std::string& Path() const { return mPath; }
	bool IsLoaded() const { return mLoaded; }
	std::uint32_t LengthMs() const { return mLengthMs; }
	std::uint32_t PositionMs() const { return mPositionMs; }
	E_FINISH_REASON FinishReason() const { return mFinish; }
	//! Shown over the GL view: loaded, playing or paused, not finished.
	bool IsShowing() const;
	//! The decoded pictures; null for a movie without pictures.
	const HostMovieDecoder* Pictures() const;
	//! Whether the movie's sound plays: it has a sound track that has not been given up.
	bool HasSound() const;

	//! Moves the movie on by ms (only while playing) and posts what became due. Answers false when
	//! an observer deleted the player meanwhile.
	bool Advance(std::uint32_t ms);

	//! Length of an MP4 file's movie header (duration / time scale, ms), read from bytes in memory;
	//! 0 when there is no complete header. Never reads past size.
	static std::uint32_t ReadMp4LengthMs(const unsigned char* bytes, std::size_t size);

private:
	void ExamineFile();
	void Rewind();
	//! Hands the output the sound up to the current position.
	void PlaySoundToPosition();
	//! One line for a sound track given up; the movie goes on without it.
	void DropBrokenSound();
	//! Posts one notification; false when the player was deleted by it.
	bool Post(const char* name, void (IHostMovieObserver::*notify)(HostMoviePlayer&));
	//! The change is posted on the next step, as the phone posts it after the call returns.
	void SetState(E_PLAYBACK_STATE state);

	std::string mPath;
	std::unique_ptr<HostMovieDecoder> mDecoder;
	std::unique_ptr<HostMovieSound> mSound;
	std::uint64_t mSoundFrames = 0;   // frames of sound handed out since the start
	std::string mProblem;   // why the file cannot be played
	std::uint64_t mSerial = 0;
	IHostMovieObserver* mObserver = nullptr;
	E_PLAYBACK_STATE mState = EPS_STOPPED;
	E_FINISH_REASON mFinish = EFR_NONE;
	E_FINISH_REASON mOpenFailure = EFR_NONE;   // what ExamineFile found wrong with the file
	std::uint32_t mLengthMs = kDefaultLengthMs;
	std::uint32_t mPositionMs = 0;
	int mControlStyle = ECS_EMBEDDED;
	int mControlMode = 0;
	bool mFullscreen = true;
	bool mLoaded = false;            // load notifications posted
	bool mStateChangePending = false; // a playback state change waits for the next step
};

} // namespace host

#endif
