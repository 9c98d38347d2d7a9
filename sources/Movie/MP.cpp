/*
 * Plays one file at a time through a platform player it owns and watches for the end. Playing a
 * path replaces the player, and the finish callback sets the flag that isFinish answers.
 */
#include "Movie/MP.h"

#include "movie/HostMovieCenter.h"

MP::~MP()
{
	delete m_MoviePlayer;
}

void MP::playMovie(const char* path)
{
	// The phone leaked the earlier player here; it is let go instead.
	delete m_MoviePlayer;
	m_MoviePlayer = nullptr;
	m_bIsFinish = false;
	m_MoviePlayerView = false;
	m_ViewController = host::HostMovieCenter::Get().hasMovieViewControllerClass;
	m_MoviePlayerView = m_ViewController;
	m_MoviePlayer = new host::HostMoviePlayer(path);
	// Observing starts before Play, so an end reported during that call still arrives here.
	m_MoviePlayer->SetObserver(this);
	m_MoviePlayer->Play();
}

void MP::playMovie()
{
	if (m_MoviePlayer != nullptr)
		m_MoviePlayer->Play();
}

void MP::pauseMovie()
{
	if (m_MoviePlayer != nullptr)
		m_MoviePlayer->Pause();
}

void MP::stopMovie()
{
	if (m_MoviePlayer != nullptr)
		m_MoviePlayer->Stop();
}

void MP::myMovieFinishedCallback(host::HostMoviePlayer& player)
{
	m_bIsFinish = true;
	// Only the observing ends here; the finished player stays owned until the next path or the
	// destructor.
	player.SetObserver(nullptr);
	m_MoviePlayerView = false;
	m_ViewController = false;
}
