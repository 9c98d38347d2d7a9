#ifndef CORE_GAMEDELEGATE_H
#define CORE_GAMEDELEGATE_H

#include <brix/AppDelegate.h>

//! The game's application delegate: makes the game's Application on the first activation, with the
//! launch options it was given.
class GameDelegate : public brix::AppDelegate
{
public:
	//! The options stay owned by the caller and must outlive the delegate.
	GameDelegate(int argc, char** argv) : argc(argc), argv(argv) {}

	brix::App* CreateApplication() override;

private:
	int argc;
	char** argv;
};

#endif
