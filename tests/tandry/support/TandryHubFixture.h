#ifndef KESTRANE_TESTS_TANDRY_TANDRYHUBFIXTURE_H
#define KESTRANE_TESTS_TANDRY_TANDRYHUBFIXTURE_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Hub/tandryViewController.h"
#include "bridge/HostBridge.h"
#include "hostloop/HostMainLoop.h"
#include "tandry/support/TandryRecorders.h"
#include "tandry/support/TandryTestFolders.h"
#include "tandry/support/TandryTestServer.h"

//! The hub against the loopback server, which serves both its pages and the client's requests:
//! device facts of a known phone (model "iPhone2,1", system "3.1.2", country "FR"), the main loop
//! on the virtual clock, and a game view to open the hub over. Each test ends with the hub
//! closed, its client state gone and the bridge reset.
class TandryHubFixture : public ::testing::Test
{
protected:
	static constexpr const char* kUdid = "TESTUDID0001";

	void SetUp() override;
	//! Starts the loopback server (a fixture may start it in its folder mode).
	virtual ::testing::AssertionResult startServer() { return Server.start(); }
	void TearDown() override;

	//! Opens the hub (language index) and runs the loop until the first page has loaded.
	void open(int language = 0);
	//! Runs the main loop until it is idle (the pages have answered).
	void settle();
	//! Turns the main loop until done() holds or the real deadline passes (work of the client's
	//! worker thread comes back through the loop).
	bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 10000);

	//! The page on top of the stack.
	host::HostWebView& current() const;
	//! A page of the service at path (with html) and the service's address of path.
	void servePage(const std::string& path, const std::string& html);
	std::string address(const std::string& path) const { return Server.base() + path; }
	//! Follows the current page's link of that index and settles.
	void click(std::size_t link);
	//! A navigation of the current page's script (type other) to the address, then settles.
	void scriptNavigate(const std::string& url);

	//! The request lines ("GET /path?query HTTP/1.1") of the page requests the server read.
	std::vector<std::string> pageLines();
	//! True when a page request for that path (target without its query) was read.
	bool pageRequested(const std::string& path);

	//! A page with a title, links and a script with the given statements.
	static std::string html(const std::string& title, const std::vector<std::string>& links = {}, const std::string& script = std::string());

	TandryTestServer Server;
	TandryTestFolders Folders;
	host::HostBridge& Bridge = host::HostBridge::Get();
	host::HostMainLoop& Loop = host::HostMainLoop::Get();
	tandryViewController* Hub = nullptr;
	std::shared_ptr<host::HostView> GameView;
	TandryLogCapture Log;
};

#endif
