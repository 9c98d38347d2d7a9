// The game's process entry: takes the host's options (--headless, --frames N, --save-frame N FILE,
// ...) out of the arguments, passes the rest on as launch options (-lang, -high, ...) and runs the
// host loop with the game's delegate.
#include <brix/AppDelegate.h>

#include "Core/GameDelegate.h"
#include "StateMachine/StateMachine.h"
#include "host/HostOptions.h"

int main(int argc, char** argv)
{
	host::SHostOptions options;
	if (!host::ParseHostOptions(argc, argv, options))
		return 2;
	GameDelegate delegate(argc, argv);
	const int result = brix::ApplicationMain(argc, argv, delegate, options);

	// The phone kills the process; here the states leave the stack properly while everything they
	// use still exists.
	StateMachine& machine = StateMachine::GetInstance();
	while (machine.GetStateCount() > 0)
		machine.PopState();
	return result;
}
