#ifndef KESTRANE_TESTS_TANDRY_PROMOTIONFIXTURE_H
#define KESTRANE_TESTS_TANDRY_PROMOTIONFIXTURE_H

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Promotion/STandryPromotionSettings.h"
#include "bridge/HostBridge.h"
#include "brix/Fs.h"
#include "fixtures/TempDir.h"
#include "hostloop/HostMainLoop.h"
#include "tandry/support/TandryTestServer.h"

//! A promotion over a temporary bundle ("bundle", the framework's data folder) and home ("home"),
//! the device's values fixed, the main loop on the virtual clock and the loopback server as every
//! promotion host.
class PromotionFixture : public ::testing::Test
{
protected:
	static constexpr const char* kUdid = "UDID-FIXED-0001";

	void SetUp() override;
	void TearDown() override;

	//! The bundle's page files and "response_EN.txt" (pages index.htm and topdeals_EN.htm, paid A
	//! and B, free C, version 3).
	void writeBundle() const;
	//! The server answers path with the body (200).
	void serve(const std::string& path, const std::string& body);
	//! Pumps the main loop until done answers true; false when the real deadline passed.
	bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 10000);

	//! A file under home, or its absence.
	std::string home(const std::string& name) const { return Root.read("home/" + name); }
	bool homeHas(const std::string& name) const { return Root.exists("home/" + name); }
	std::string bundlePath() const { return Root.file("bundle"); }

	//! The first page of the bundle's response file and the second, as written.
	static const std::string kBundlePage1;
	static const std::string kBundlePage2;

	TempDir Root;
	brix::Fs Folders;
	TandryTestServer Server;
	STandryPromotionSettings Settings;
	host::HostBridge& Bridge = host::HostBridge::Get();
	host::HostMainLoop& Loop = host::HostMainLoop::Get();
};

#endif
