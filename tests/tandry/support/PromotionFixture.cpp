#include "tandry/support/PromotionFixture.h"

#include <chrono>
#include <thread>

const std::string PromotionFixture::kBundlePage1 =
	"<html><a href=\"http://x/?udid=TEST&f=&from=Q&country=Q&d=Q&x=1\">t</a><img src=\"RES/A/EN/icon.jpg\"></html>";
const std::string PromotionFixture::kBundlePage2 = "<html><a href=\"topdeals_EN.htm?udid=TEST&f=&\">deals</a></html>";

void PromotionFixture::SetUp()
{
	Root.makeDir("bundle");
	Root.makeDir("home");
	Folders.SetDataDir((Root.file("bundle") + "/").c_str());
	Folders.SetHomeDir((Root.file("home") + "/").c_str());
	ASSERT_TRUE(Server.start());
	Bridge.Reset();
	Bridge.deviceModel = "iPhone2,1";
	Bridge.systemVersion = "3.1.2";
	Bridge.localeCountry = "FR";
	Bridge.deviceIdentifier = kUdid;
	Loop.makeCurrentThreadMain();
	Loop.useVirtualClock(true);
	Settings.serviceHost = Settings.resourceHost = Settings.reachabilityHost = Server.base();
	Settings.redirectPrefix = Server.base() + "/redir";
	Settings.storePrefix1 = Server.base() + "/store1/";
	Settings.storePrefix2 = Server.base() + "/store2/";
}

void PromotionFixture::TearDown()
{
	Loop.reset();
	Bridge.Reset();
}

void PromotionFixture::writeBundle() const
{
	Root.write("bundle/html/core/redir.htm", "<html>redir VERSION FROM LANG COUNTRY DEVICE FIRMWARE UDIDPHONE</html>");
	Root.write("bundle/html/core/style.css", "body{}");
	Root.write("bundle/html/core/js/page.js", "var a;");
	Root.write("bundle/html/core/RES/A/EN/icon.jpg", "jpg");
	Root.write("bundle/html/core/RES/FREE/C_icon.jpg", "jpg");
	Root.write("bundle/response_EN.txt", ";;index.htm;;topdeals_EN.htm;;\n##A##B##\n??C??\n<SEPARATOR>" + kBundlePage1 +
											 "<SEPARATOR>" + kBundlePage2 + "<SEPARATOR>\nversion=3");
}

void PromotionFixture::serve(const std::string& path, const std::string& body) { ASSERT_TRUE(Server.page(path, body)); }

bool PromotionFixture::pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
	while (!done())
	{
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		Loop.pump();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}
