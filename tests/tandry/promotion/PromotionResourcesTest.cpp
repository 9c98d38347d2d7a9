/*
 * Drives the promotion page's file work against a loopback server: copying the bundle to the
 * documents folder, cutting pages out of a response text, and fetching a newer design with its
 * game files. Most tests set up server answers, call prepare() for the first showing's steps and
 * update() for one whole update, then compare the files on disk, the controller's flags and the
 * requests the server read. Files in the home folder outlast a controller, so a second controller
 * in the same test plays a later start.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Promotion/zebohtmlViewController.h"
#include "tandry/support/PromotionFixture.h"

namespace PromotionResourcesTest
{

const char* const kAnswer7 = "7\n^^style.css^^logo.png^^\n;;index.htm;;topdeals_EN.htm;;\n##ABCD##EFGH##\n??IJKL??\n"
							 "<SEPARATOR><html><img src=\"RE_/ABCD/EN/icon.jpg\">index</html><SEPARATOR><html>deals</html><SEPARATOR>\n";
// A paid game counts as downloaded only when all of these files came in; one missing file keeps
// its code off the list.
const char* const kPaidFiles[] = {"gamedescription.txt", "icon.jpg", "scr0.jpg", "scr1.jpg", "scr2.jpg", "splash.jpg"};

class PromotionResources : public PromotionFixture
{
protected:
	void SetUp() override
	{
		PromotionFixture::SetUp();
		writeBundle();
	}

	//! The first showing's file work: paths, the copy thread, the pages of the bundle.
	void prepare(zebohtmlViewController& c)
	{
		c.setLanguage(0);
		c.getDefaultDocumentsPath();
		c.startCopyThread();
		// The copy runs on its own thread, so the pages may be cut only after its flag is set.
		// They are cut on the first run alone; a later start keeps the pages and the version that
		// are already in the documents folder.
		ASSERT_TRUE(pumpUntil([&] { return c.b_thread_done.load(); }));
		if (c.b_running_first_time)
			c.makeHTMLFromBoundle(c.bundleResponsePath());
	}

	//! Runs one update to its end, playing the main thread's overlay as it goes.
	void update(zebohtmlViewController& c)
	{
		// The page has to be marked active before the thread starts, because an update of an
		// inactive page sends no request.
		c.b_zebo_is_active = true;
		ASSERT_TRUE(c.startUpdateThread());
		// Both overlay calls are repeated at every poll, since the test cannot tell at which one
		// the update wants the overlay. An update that never asks for it leaves the state history
		// empty.
		ASSERT_TRUE(pumpUntil([&] {
			c.overlayShown();
			c.overlayHidden();
			return !c.updateRunning();
		}));
		c.shutDown();
	}

	// A free game has two files in a shared folder, with its code and the language in their names;
	// a paid one has six in a folder of its own. The skipped name is compared with the whole file
	// name, so for a free game it has to include the code. Each body repeats code and name, which
	// lets a test see that a file landed in the right place.
	void serveGame(const std::string& code, bool free, const char* skip = nullptr)
	{
		if (free)
		{
			for (const std::string& name : {code + "_gamedescription_EN.txt", code + "_icon.jpg"})
				if (skip == nullptr || name != skip)
					serve("/ZEBOPackages/RES//FREE/" + name, code + " " + name);
			return;
		}
		for (const char* name : kPaidFiles)
			if (skip == nullptr || std::string(name) != skip)
				serve("/ZEBOPackages/RES/" + code + "/EN/" + name, code + " " + name);
	}

	void serveAnswer7()
	{
		serve("/redir/iphone150.php", kAnswer7);
		serve("/redir/zebohtml_res/style.css", "new style");
		serve("/redir/zebohtml_res/logo.png", "png bytes");
		serveGame("ABCD", false);
		serveGame("EFGH", false);
		serveGame("IJKL", true);
	}

	//! The targets of the requests the server read, in order.
	std::vector<std::string> targets()
	{
		// The method stays in front of each target, as in "GET /redir/zebohtml_res/style.css", so
		// callers can tell the single POST from the downloads.
		std::vector<std::string> out;
		for (const std::string& raw : Server.pageRequests())
			out.push_back(raw.substr(0, raw.find(" HTTP/1.1")));
		return out;
	}
};

TEST_F(PromotionResources, FirstRunCopiesThePageFilesAndCutsTheBundlePages)
{
	zebohtmlViewController c(Settings);
	prepare(c);
	EXPECT_TRUE(c.b_running_first_time);
	EXPECT_EQ(home("Documents/html/core/redir.htm"), "<html>redir VERSION FROM LANG COUNTRY DEVICE FIRMWARE UDIDPHONE</html>");
	EXPECT_EQ(home("Documents/html/core/style.css"), "body{}");
	EXPECT_EQ(home("Documents/html/core/js/page.js"), "var a;");
	// The games' pictures stay in the bundle and are not copied; the cut page links to them there
	// by their full path.
	EXPECT_FALSE(homeHas("Documents/html/core/RES/A/EN/icon.jpg"));
	EXPECT_FALSE(homeHas("Documents/html/core/RES/FREE/C_icon.jpg"));
	EXPECT_TRUE(homeHas("Documents/tmp"));
	EXPECT_TRUE(homeHas("Documents/html/core/RES/FREE"));

	EXPECT_EQ(home("Documents/html/core/index.htm"),
		"<html><a href=\"http://x/?udid=" + std::string(kUdid) + "&ver=1.5.0&f=3.1.2&from=KSTR&country=FR&d=iPhone2,1&x=1\">t</a>"
		"<img src=\"" + bundlePath() + "/html/RES/A/EN/icon.jpg\"></html>");
	// Within the last 80 characters of the file the placeholders stay.
	EXPECT_EQ(home("Documents/html/core/topdeals_EN.htm"), kBundlePage2);
	EXPECT_EQ(home("Documents/html/version.txt"), "3");
	EXPECT_EQ(c.versionHTML, "3");
	EXPECT_TRUE(Server.pageRequests().empty());

	// A later start keeps an edited copy and the version on disk.
	ASSERT_TRUE(Root.write("home/Documents/html/core/style.css", "edited"));
	ASSERT_TRUE(Root.write("home/Documents/html/version.txt", "5"));
	// A new controller over the same folders stands for the next start. The version it finds on
	// disk must also reach the update address, since that is how the server learns which design is
	// installed.
	zebohtmlViewController again(Settings);
	prepare(again);
	EXPECT_EQ(home("Documents/html/core/style.css"), "edited");
	EXPECT_EQ(again.versionHTML, "5");
	EXPECT_NE(again.updateLinkAddress.find("&version=5"), std::string::npos);
}

TEST_F(PromotionResources, UpdateFetchesAndInstallsANewDesign)
{
	serveAnswer7();
	zebohtmlViewController c(Settings);
	prepare(c);
	update(c);

	const std::vector<std::string> raw = Server.pageRequests();
	ASSERT_FALSE(raw.empty());
	EXPECT_EQ(raw[0].substr(0, raw[0].find(" HTTP/1.1")),
		"POST /redir/iphone150.php?from=KSTR&op=IPHO&country=FR&lg=EN&udid=" + std::string(kUdid) +
			"&ver=1.5.0&d=iPhone2,1&f=3.1.2&version=3");
	// The body lists the bundle's games, the paid A and B, then an empty entry, then the free C.
	// Nothing has been downloaded yet, so the second list is empty.
	EXPECT_EQ(raw[0].substr(raw[0].find("\r\n\r\n") + 4), "bundle=A,B,,C&downloaded=");
	std::size_t posts = 0;
	for (const std::string& target : targets())
		posts += target.rfind("POST", 0) == 0;
	EXPECT_EQ(posts, 1u);

	// A design file is first fetched to the tmp folder and then installed in core; the fetched
	// copy stays where it was.
	EXPECT_EQ(home("tmp/style.css"), "new style");
	EXPECT_EQ(home("Documents/html/core/style.css"), "new style");
	EXPECT_EQ(home("Documents/html/core/logo.png"), "png bytes");
	EXPECT_EQ(c.updateStateHistory(), (std::vector<int>{1, 2, 3, 4, 0}));
	for (const char* name : kPaidFiles)
		EXPECT_EQ(home(std::string("Documents/html/core/RES/ABCD/EN/") + name), std::string("ABCD ") + name);
	EXPECT_EQ(home("Documents/html/core/RES/FREE/IJKL_icon.jpg"), "IJKL IJKL_icon.jpg");
	const std::vector<std::string> all = targets();
	EXPECT_NE(std::find(all.begin(), all.end(), "GET /ZEBOPackages/RES//FREE/IJKL_gamedescription_EN.txt"), all.end());
	// The list holds paid codes first and free ones after them, without the empty entry the
	// request body has. The version moves to 7 only in a run like this one, where everything the
	// answer named has come in.
	EXPECT_EQ(home("Documents/html/downloaded_EN.txt"), "ABCD,EFGH,IJKL");
	EXPECT_EQ(home("Documents/html/version.txt"), "7");
	EXPECT_EQ(home("Documents/html/core/index.htm"), "<html><img src=\"" + bundlePath() + "/html/RES/ABCD/EN/icon.jpg\">index</html>");
	EXPECT_FALSE(c.b_bad_network);
	EXPECT_TRUE(c.b_can_release_zebohtmlViewController);
	EXPECT_EQ(c.download_thread_result(), "");

	// The next showing is no first run, and sends what was downloaded.
	zebohtmlViewController next(Settings);
	prepare(next);
	EXPECT_FALSE(next.b_running_first_time);
	update(next);
	// The server's record still holds the first update's requests, so the whole of it is searched
	// for the body that names the three downloaded games.
	const std::vector<std::string> again = Server.pageRequests();
	bool sent = false;
	for (const std::string& request : again)
		sent = sent || request.substr(request.find("\r\n\r\n") + 4) == "bundle=A,B,,C&downloaded=ABCD,EFGH,IJKL";
	EXPECT_TRUE(sent);
}

// One answer of the server with the state expected after it. The network flag is given before and
// after, so that an answer which clears or sets it can be told from one that leaves it alone.
struct SAnswerCase
{
	const char* name;
	int status;
	std::string body;
	const char* earlierList;      // null: none
	bool badBefore;
	bool badAfter;
	const char* version;          // version.txt afterwards
	const char* list;             // downloaded_EN.txt afterwards, null: absent
	// The states the overlay is expected to go through; empty when the update never asks for it.
	std::vector<int> overlay;
};

TEST_F(PromotionResources, AnswersThatChangeLittleOrNothing)
{
	// This text has no version line in front, so it announces no new design. The cases that put a
	// 7 before it would bring one, were they not refused for their status or their encoding.
	const std::string games = ";;index.htm;;\n##A##B##\n??C??\n<SEPARATOR>new index<SEPARATOR>\n";
	// An answer without a new design still fetches its games and writes its pages, but leaves
	// version.txt at 3. Status 300 installs nothing and yet clears the bad network, because a
	// server did answer; status 500 marks the network bad. The byte 0xFF cannot occur in UTF-8, so
	// the last answer is dropped whole.
	const SAnswerCase cases[] = {
		{"no new design", 200, games, nullptr, true, false, "3", "A,B,C", {}},
		{"an earlier list", 200, games, "X", false, false, "3", "XA,B,C", {}},
		{"status 300", 300, "7\n" + games, nullptr, true, false, "3", nullptr, {}},
		{"status 500", 500, "7\n" + games, nullptr, false, true, "3", nullptr, {}},
		{"not UTF-8", 200, "7\n" + games + "\xff", nullptr, false, false, "3", nullptr, {}},
	};
	for (const SAnswerCase& k : cases)
	{
		SCOPED_TRACE(k.name);
		ASSERT_TRUE(Server.status("/redir/iphone150.php", k.status, k.body));
		for (const char* code : {"A", "B"})
			serveGame(code, false);
		serveGame("C", true);
		// The cases share one home folder, so version, list and page are put back before each;
		// otherwise the files one case wrote would decide the next.
		Root.write("home/Documents/html/version.txt", "3");
		std::remove(Root.file("home/Documents/html/downloaded_EN.txt").c_str());
		std::remove(Root.file("home/Documents/html/core/index.htm").c_str());
		if (k.earlierList != nullptr)
			Root.write("home/Documents/html/downloaded_EN.txt", k.earlierList);
		zebohtmlViewController c(Settings);
		prepare(c);
		// prepare() may have cut index.htm from the bundle again. It is removed once more, so that
		// finding it afterwards shows the update wrote it.
		std::remove(Root.file("home/Documents/html/core/index.htm").c_str());
		c.b_bad_network = k.badBefore;
		update(c);
		EXPECT_EQ(c.b_bad_network.load(), k.badAfter);
		EXPECT_EQ(home("Documents/html/version.txt"), k.version);
		if (k.list != nullptr)
			EXPECT_EQ(home("Documents/html/downloaded_EN.txt"), k.list);
		else
			EXPECT_EQ(homeHas("Documents/html/downloaded_EN.txt"), k.earlierList != nullptr);
		EXPECT_EQ(homeHas("Documents/html/core/index.htm"), k.list != nullptr);
		EXPECT_EQ(c.updateStateHistory(), k.overlay);
	}
}

// EFGH lacks one of its six files and stays off the list, while ABCD and IJKL are complete and go
// on it. The version stays at 3, so the next request still reports the old design. What did arrive
// is installed all the same, as the new style.css shows.
TEST_F(PromotionResources, FailedFilesKeepTheOldDesignAndTheirCodesUnlisted)
{
	// logo.png and one picture of EFGH are missing on the server; the old logo stays.
	serve("/redir/iphone150.php", kAnswer7);
	serve("/redir/zebohtml_res/style.css", "new style");
	serveGame("ABCD", false);
	serveGame("EFGH", false, "scr1.jpg");
	serveGame("IJKL", true);
	zebohtmlViewController c(Settings);
	prepare(c);
	ASSERT_TRUE(Root.write("home/Documents/html/core/logo.png", "old logo"));
	c.b_bad_network = true;
	update(c);
	EXPECT_EQ(home("Documents/html/core/logo.png"), "old logo");
	EXPECT_EQ(home("Documents/html/core/style.css"), "new style");
	EXPECT_FALSE(homeHas("Documents/html/core/RES/EFGH/EN/scr1.jpg"));
	// No partly downloaded file may be left under its .part name either.
	EXPECT_FALSE(homeHas("Documents/html/core/RES/EFGH/EN/scr1.jpg.part"));
	EXPECT_EQ(home("Documents/html/downloaded_EN.txt"), "ABCD,IJKL");
	EXPECT_EQ(home("Documents/html/version.txt"), "3");
	// The files that did come in cleared the bad network; a failure alone would not have.
	EXPECT_FALSE(c.b_bad_network);
}

TEST_F(PromotionResources, OversizedAndNonTextDownloadsAreRefused)
{
	serve("/redir/iphone150.php", "7\n^^style.css^^\n;;index.htm;;\n##ABCD##EFGH##\n??\n<SEPARATOR>new<SEPARATOR>\n");
	// One byte more than 1 MiB, 1,048,577 in all, so the style sheet is refused and the bundle's
	// copy stays in use.
	serve("/redir/zebohtml_res/style.css", std::string((1u << 20) + 1, 'c'));
	serveGame("ABCD", false);
	serveGame("EFGH", false, "gamedescription.txt");
	serve("/ZEBOPackages/RES/EFGH/EN/gamedescription.txt", "\xff\xfe not text");
	zebohtmlViewController c(Settings);
	prepare(c);
	update(c);
	EXPECT_EQ(home("Documents/html/core/style.css"), "body{}");
	EXPECT_FALSE(homeHas("home/tmp/style.css"));
	EXPECT_FALSE(homeHas("Documents/html/core/RES/EFGH/EN/gamedescription.txt"));
	EXPECT_EQ(home("Documents/html/downloaded_EN.txt"), "ABCD");
	EXPECT_EQ(home("Documents/html/version.txt"), "3");

	// An answer past 4 MiB is not read, though the network answered.
	serve("/redir/iphone150.php", "8\n;;index.htm;;\n<SEPARATOR>" + std::string(4u << 20, 'p') + "<SEPARATOR>\n");
	// The page on disk is still the one the first answer brought, and must stay so. The network
	// flag is set by hand so that its clearing can be seen, although the answer itself is thrown
	// away.
	zebohtmlViewController big(Settings);
	prepare(big);
	big.b_bad_network = true;
	update(big);
	EXPECT_FALSE(big.b_bad_network);
	EXPECT_EQ(home("Documents/html/core/index.htm"), "new");
	EXPECT_EQ(home("Documents/html/version.txt"), "3");
}

TEST_F(PromotionResources, NamesFromAnAnswerNeverLeaveTheFolders)
{
	// Names and pages pair up by position, and a refused name still uses up its page. The first
	// page goes with evil.htm and is dropped, so fine.htm gets the second, "fine", and not the
	// text meant for its neighbour.
	serve("/redir/iphone150.php", "8\n^^../../evil.css^^ok.css^^\n;;../../../evil.htm;;fine.htm;;\n##../X##ABCDEFGH##\n??\n"
								  "<SEPARATOR>evil<SEPARATOR>fine<SEPARATOR>\n");
	serve("/redir/zebohtml_res/ok.css", "ok");
	zebohtmlViewController c(Settings);
	prepare(c);
	update(c);
	EXPECT_FALSE(Root.exists("evil.htm"));
	EXPECT_FALSE(Root.exists("home/evil.css"));
	EXPECT_FALSE(Root.exists("evil.css"));
	EXPECT_EQ(home("Documents/html/core/fine.htm"), "fine");
	EXPECT_EQ(home("Documents/html/core/ok.css"), "ok");
	// A refused name must not reach the server in a request either.
	for (const std::string& target : targets())
		EXPECT_EQ(target.find(".."), std::string::npos) << target;
	EXPECT_EQ(home("Documents/html/version.txt"), "3");
}

TEST_F(PromotionResources, OnlyConfiguredHostsOverHttpsOrTheLoopbackAreAsked)
{
	STandryPromotionSettings s = Settings;
	s.serviceHost = "http://10.255.255.1";   // plain http elsewhere than the loopback
	zebohtmlViewController c(s);
	prepare(c);
	// Cleared first, so that the flag found afterwards comes from the refusal of the host itself.
	c.b_bad_network = false;
	update(c);
	EXPECT_TRUE(c.b_bad_network);
	EXPECT_TRUE(Server.pageRequests().empty());

	// The shipped settings name https hosts that never resolve: nothing is contacted.
	zebohtmlViewController shipped;
	// prepare() is passed over here: the pages are cut straight from the bundle and no copy thread
	// is started.
	shipped.setLanguage(0);
	shipped.getDefaultDocumentsPath();
	shipped.makeHTMLFromBoundle(shipped.bundleResponsePath());
	EXPECT_EQ(shipped.updateLinkAddress.rfind("https://", 0), 0u);
	update(shipped);
	EXPECT_TRUE(shipped.b_bad_network);
}

TEST_F(PromotionResources, PageTestOnTheVirtualClock)
{
	serve("/", "<html>home</html>");
	zebohtmlViewController c(Settings);
	prepare(c);
	c.b_zebo_is_active = true;
	c.checkForBadNetwork();
	EXPECT_TRUE(c.b_malformed_network_test_was_started);
	// The page answers, so the test's timer is taken away, and going on past the 13 seconds no
	// longer marks the network bad.
	ASSERT_TRUE(Loop.runUntilIdle());
	EXPECT_FALSE(c.b_bad_network);
	EXPECT_EQ(c.bad_network_timer, nullptr);
	ASSERT_TRUE(Loop.advance(14));
	EXPECT_FALSE(c.b_bad_network);

	// An unanswered page: 13 s later the network is bad, not a moment before.
	ASSERT_TRUE(Server.drop("/"));
	c.checkForBadNetwork();
	ASSERT_TRUE(Loop.advance(12.9));
	EXPECT_FALSE(c.b_bad_network);
	ASSERT_TRUE(Loop.advance(0.2));
	EXPECT_TRUE(c.b_bad_network);
	EXPECT_FALSE(c.b_malformed_network_test_was_started);

	EXPECT_TRUE(Bridge.alerts.empty());

	// With a request pending, the top-deals request is dropped; from the third finished load the
	// alert shows too, in the page's language.
	struct SPending
	{
		int loads;
		std::size_t alerts;
	};
	// Language 4 is Spanish, which the alert's button and message are checked for below.
	c.setLanguage(4);
	for (const SPending& pending : {SPending{2, 0}, SPending{3, 1}})
	{
		// The alerts are cleared for each case, so the count is that case's own. Two finished
		// loads raise none and three raise one, and the checks after the loop read that last
		// alert.
		Bridge.alerts.clear();
		c.b_web_request_active = true;
		c.b_try_to_open_topdeals = true;
		c.loading_complete = pending.loads;
		c.checkForBadNetwork();
		ASSERT_TRUE(Loop.advance(13.1));
		EXPECT_FALSE(c.b_try_to_open_topdeals);
		ASSERT_EQ(Bridge.alerts.size(), pending.alerts) << pending.loads;
	}
	EXPECT_EQ(Bridge.alerts[0].title, "");
	EXPECT_EQ(Bridge.alerts[0].button, "Acep.");
	EXPECT_EQ(Bridge.alerts[0].message.rfind("No se puede conectar", 0), 0u);

	// A closed page only marks nothing.
	c.b_zebo_is_active = false;
	c.b_bad_network = false;
	c.checkForBadNetwork();
	ASSERT_TRUE(Loop.advance(14));
	EXPECT_FALSE(c.b_bad_network);
	c.shutDown();
}

TEST_F(PromotionResources, AvailabilityCheckAsksNothing)
{
	zebohtmlViewController c(Settings);
	// The result is set at once and without any request: status 0 and a low connection. The timer
	// the check may start has to be gone by 5.1 seconds.
	c.checkNet();
	EXPECT_EQ(c.network_status, 0);
	EXPECT_TRUE(c.b_low_network_connection);
	ASSERT_TRUE(Loop.advance(5.1));
	EXPECT_EQ(c.check_low_network_timer, nullptr);
	EXPECT_TRUE(Server.pageRequests().empty());
}

TEST_F(PromotionResources, AQuitBeforeTheUpdateSkipsIt)
{
	serveAnswer7();
	zebohtmlViewController c(Settings);
	prepare(c);
	// The flag is set before the thread starts, so the update ends before its first request,
	// although a full answer is ready on the server.
	c.b_dont_parse = true;
	update(c);
	EXPECT_TRUE(Server.pageRequests().empty());
	// Nothing else changes: the controller still waits for an update to run to its end.
	EXPECT_TRUE(c.b_dont_parse);
	EXPECT_FALSE(c.b_can_release_zebohtmlViewController);
	// An update of a page already closed asks nothing either.
	zebohtmlViewController closed(Settings);
	prepare(closed);
	// The page was never marked active here. The thread does start, but it leaves the server
	// alone.
	ASSERT_TRUE(closed.startUpdateThread());
	closed.shutDown();
	EXPECT_TRUE(Server.pageRequests().empty());
}

} // namespace PromotionResourcesTest
