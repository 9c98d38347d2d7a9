#ifndef GAME_SCRIPTS_SCRIPT_H
#define GAME_SCRIPTS_SCRIPT_H

//! Stands in for a story script until the scripts are built: it only knows whether it was started.
class Script
{
public:
	void start();
	bool isStarted() const { return started; }

private:
	bool started = false;
};

#endif
