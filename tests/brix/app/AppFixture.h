#ifndef KESTRANE_TESTS_BRIX_APP_APPFIXTURE_H
#define KESTRANE_TESTS_BRIX_APP_APPFIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "brix/App.h"
#include "brix/AppDelegate.h"
#include "brix/Globals.h"
#include "core/ThreadRegistry.h"
#include "host/Host.h"
#include "../../platform/ManualHostClock.h"

// An application that records what reaches it.
class RecordingApp : public brix::App
{
public:
	std::vector<brix::Event> handled;
	int updates = 0;
	int updatesWithoutContext = 0;

	bool HandleEvent(brix::Event e, void*) override
	{
		handled.push_back(e);
		return false;
	}
	void Update() override;
};

// A delegate whose factory makes the recording application.
class RecordingDelegate : public brix::AppDelegate
{
public:
	brix::App* CreateApplication() override { return new RecordingApp(); }
};

// Fresh globals, a headless host on a manual clock, and nothing left behind.
class AppTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		host::Host::Get().Reset();
		host::SHostOptions options;
		options.headless = true;
		host::Host::Get().Configure(options);
		host::Host::Get().SetClock(clock.Clock());
		brix::CreateGlobals();
		if (!brix::ThreadRegistry::Get().Contains(&brix::gGlobals->mainThread))
			brix::ThreadRegistry::Get().Register(&brix::gGlobals->mainThread);
	}
	void TearDown() override
	{
		if (brix::gGameApp)
			brix::gGameApp->Destroy();
		brix::gGameApp = nullptr;
		delete delegate;
		delegate = nullptr;
		brix::gAppDelegate = nullptr;
		// The globals live for the process, as in the program (destroying them stops every thread);
		// only the main thread's registration is undone, so other tests see an empty registry.
		brix::gGlobals->touchRing.Clear();
		brix::ThreadRegistry::Get().Unregister(&brix::gGlobals->mainThread);
		host::Host::Get().Reset();
	}
	void Configure(const host::SHostOptions& options)
	{
		host::Host::Get().Configure(options);
		host::Host::Get().SetClock(clock.Clock());
	}

	ManualHostClock clock;
	RecordingDelegate* delegate = nullptr;
};

#endif
