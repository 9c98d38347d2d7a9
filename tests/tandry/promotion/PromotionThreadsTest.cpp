// Test label: threads
// The promotion's threads at once: the first copy, an update playing its overlay handshake with
// the main thread, and a start-up report, all over the same home folder.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Promotion/sendInfoInterface.h"
#include "Promotion/zebohtmlViewController.h"
#include "tandry/support/PromotionFixture.h"

namespace PromotionThreadsTest
{

class PromotionThreads : public PromotionFixture
{
};

TEST_F(PromotionThreads, CopyUpdateAndReportRunSideBySide)
{
	writeBundle();
	serve("/redir/iphone150.php", "2\n^^style.css^^\n;;index.htm;;\n##ABCD##\n??\n<SEPARATOR>new<SEPARATOR>\n");
	serve("/redir/zebohtml_res/style.css", "threaded style");
	for (const char* name : {"gamedescription.txt", "icon.jpg", "scr0.jpg", "scr1.jpg", "scr2.jpg", "splash.jpg"})
		serve(std::string("/ZEBOPackages/RES/ABCD/EN/") + name, name);
	sendInfoInterface::setSettings(Settings);

	zebohtmlViewController c(Settings);
	c.setLanguage(0);
	c.getDefaultDocumentsPath();
	c.startCopyThread();
	sendInfoInterface::ZEBOSendGameInfo(0, "1.1.5");
	ASSERT_TRUE(pumpUntil([&] { return c.b_thread_done.load(); }));
	c.makeHTMLFromBoundle(c.bundleResponsePath());
	c.b_zebo_is_active = true;
	ASSERT_TRUE(c.startUpdateThread());
	EXPECT_FALSE(c.startUpdateThread());
	ASSERT_TRUE(pumpUntil([&] {
		c.overlayShown();
		c.overlayHidden();
		return !c.updateRunning();
	}));
	sendInfoInterface::waitForReport();
	c.shutDown();
	EXPECT_EQ(c.updateStateHistory(), (std::vector<int>{1, 2, 3, 4, 0}));
	EXPECT_EQ(home("Documents/html/core/style.css"), "threaded style");
	EXPECT_EQ(home("Documents/html/downloaded_EN.txt"), "ABCD");
	EXPECT_EQ(home("Documents/html/version.txt"), "2");
	EXPECT_EQ(home("Documents/dateI").size(), 19u);
	sendInfoInterface::setSettings(STandryPromotionSettings());
}

TEST_F(PromotionThreads, AQuitWhileTheUpdateWaitsForTheOverlayEndsIt)
{
	writeBundle();
	serve("/redir/iphone150.php", "2\n^^style.css^^\n;;\n<SEPARATOR>\n");
	serve("/redir/zebohtml_res/style.css", "threaded style");
	zebohtmlViewController c(Settings);
	c.setLanguage(0);
	c.getDefaultDocumentsPath();
	c.startCopyThread();
	ASSERT_TRUE(pumpUntil([&] { return c.b_thread_done.load(); }));
	c.makeHTMLFromBoundle(c.bundleResponsePath());
	c.b_zebo_is_active = true;
	ASSERT_TRUE(c.startUpdateThread());
	ASSERT_TRUE(pumpUntil([&] { return c.b_update_done.load() == zebohtmlViewController::EUS_WAITING_OVERLAY; }));
	// The page goes before it showed the overlay: the thread does not wait out its deadline.
	c.shutDown();
	EXPECT_FALSE(c.updateRunning());
	EXPECT_EQ(c.b_update_done.load(), zebohtmlViewController::EUS_IDLE);
	EXPECT_FALSE(homeHas("Documents/html/core/style.css.part"));
	EXPECT_EQ(home("Documents/html/version.txt"), "3");
}

} // namespace PromotionThreadsTest
