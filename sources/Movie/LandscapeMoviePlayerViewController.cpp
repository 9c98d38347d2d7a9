/*
 * Holds the platform player for one movie file and gives the application's simple movie object its
 * parent view. Construction does both, each under its own conditions, and destruction deletes the
 * player.
 */
#include "Movie/LandscapeMoviePlayerViewController.h"

#include <brix/AppDelegate.h>

#include "Core/Application.h"
#include "Movie/MP.h"
#include "Movie/MPMovieWrapper.h"
#include "movie/HostMovieCenter.h"
#include "movie/HostMoviePlayer.h"

LandscapeMoviePlayerViewController::LandscapeMoviePlayerViewController(const char* path)
{
	// Otherwise player stays null, which is what sends MoviePlayer::initWithFile to its
	// stand-alone player.
	if (host::HostMovieCenter::Get().viewControllerHasPlayer)
		player = new host::HostMoviePlayer(path);
	Application* app = Application::GetInstance();
	if (app != nullptr && app->GetMovieWrapper() != nullptr && brix::gAppDelegate != nullptr)
		app->GetMovieWrapper()->GetMovie()->setParentView(brix::gAppDelegate->GetMainView());
}

LandscapeMoviePlayerViewController::~LandscapeMoviePlayerViewController()
{
	delete player;
}

bool LandscapeMoviePlayerViewController::shouldAutorotateToInterfaceOrientation(int orientation)
{
	return orientation == 3 || orientation == 4;
}
