/*
 * Runs a client state's Update() on a second thread against a loopback server; the configuration
 * with the server's port is written before the state is built, and the thread is joined before the
 * state goes.
 */
#include "tandry/support/TandryStateLoop.h"

void TandryStateLoop::SetUp()
{
	ASSERT_TRUE(Server.start());
	Folders.writeLoopbackConfig(Server.port());
	State = std::make_unique<TandryStateTANDRY>();
	TandryStateTANDRY::SetHub(&Hub);
	State->setUserUid("u9");
}

void TandryStateLoop::TearDown()
{
	stopLoop();
	TandryStateTANDRY::SetHub(nullptr);
	State.reset();
}

void TandryStateLoop::startLoop()
{
	// stopLoop() leaves the flag true, so a restart must clear it first. Call stopLoop() before
	// starting again: assigning to a joinable std::thread ends the process.
	State->SetQuit(false);
	Worker = std::thread([this] { State->Update(); });
}

void TandryStateLoop::stopLoop()
{
	// Also covers a SetUp() that failed early, when State is still null.
	if (!Worker.joinable())
		return;
	State->SetQuit(true);
	Worker.join();
}

std::string TandryStateLoop::nextRequestText()
{
	TandryTestServer::SRequest request;
	if (!Server.nextRequest(request))
		return "<no request>";
	return request.decoded;
}
