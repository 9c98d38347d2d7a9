#ifndef KESTRANE_TESTS_TANDRY_TANDRYSTATELOOP_H
#define KESTRANE_TESTS_TANDRY_TANDRYSTATELOOP_H

#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "TandryManager/TandryState.h"
#include "tandry/support/TandryRecorders.h"
#include "tandry/support/TandryTestFolders.h"
#include "tandry/support/TandryTestServer.h"

//! A client state configured for the loopback server, with a recording hub, whose worker loop
//! runs on a thread of the test (as the hub's thread would).
class TandryStateLoop : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	//! Clears the quit flag and runs the loop on a new thread.
	void startLoop();
	//! Sets the quit flag and waits for the loop's thread.
	void stopLoop();

	//! The decoded text of the next request the server read.
	std::string nextRequestText();

	TandryTestServer Server;
	TandryTestFolders Folders;
	RecordingHub Hub;
	std::unique_ptr<TandryStateTANDRY> State;
	std::thread Worker;
};

#endif
