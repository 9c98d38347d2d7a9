#include "tandry/support/TandryHubFixture.h"

#include "hostsocial/HostSocialScript.h"

#include <thread>

#include "TandryManager/TandryState.h"

void TandryHubFixture::SetUp()
{
	ASSERT_TRUE(startServer());
	Folders.writeLoopbackConfig(Server.port());
	Bridge.Reset();
	host::HostSocialScript::Get().reset();
	Bridge.deviceModel = "iPhone2,1";
	Bridge.systemVersion = "3.1.2";
	Bridge.localeCountry = "FR";
	Bridge.deviceIdentifier = kUdid;
	Loop.useVirtualClock(true);
	Hub = tandryViewController::sharedSingleton();
	Hub->settings.serviceBase = Server.base();
	Hub->settings.storePrefix = Server.base() + "/tandry/store/";
	GameView = std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480});
	// The screen's pictures: tab backgrounds of the tab's size, icons of 30 points.
	struct SPicture
	{
		const char* name;
		int width, height;
	};
	for (const SPicture& picture : {SPicture{"header.png", 320, 44}, SPicture{"footer.png", 320, 62}, SPicture{"unselected.png", 62, 56},
									SPicture{"selected.png", 62, 56}, SPicture{"home.png", 30, 30}, SPicture{"inbox.png", 30, 24},
									SPicture{"friends.png", 30, 28}, SPicture{"games.png", 30, 26}, SPicture{"back.png", 70, 35},
									SPicture{"back_on.png", 70, 35}, SPicture{"back_button.png", 72, 33}, SPicture{"back_button_on.png", 72, 33}})
		ASSERT_TRUE(Folders.writePicture(picture.name, picture.width, picture.height));
}

void TandryHubFixture::TearDown()
{
	if (Hub != nullptr && Hub->isInTandry())
		Hub->quitTANDRY(nullptr);
	if (Hub != nullptr && Hub->popup_AnimState != 0)
		Hub->cancelPopupMessages();
	Loop.reset();
	TandryStateTANDRY::SetHub(nullptr);
	delete TandryStateTANDRY::Singleton;
	Bridge.Reset();
}

void TandryHubFixture::open(int language)
{
	Hub->startTANDRY(language, GameView, &Bridge);
	settle();
}

void TandryHubFixture::settle() { ASSERT_TRUE(Loop.runUntilIdle()) << "the pages did not answer in time"; }

bool TandryHubFixture::pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
	while (!done())
	{
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		Loop.runUntilIdle(10);
		std::this_thread::yield();
	}
	return true;
}

host::HostWebView& TandryHubFixture::current() const { return *Hub->webViews.back(); }

void TandryHubFixture::servePage(const std::string& path, const std::string& page) { ASSERT_TRUE(Server.page(path, page)); }

void TandryHubFixture::click(std::size_t link)
{
	ASSERT_TRUE(current().clickLink(link)) << "the page has no link " << link;
	settle();
}

void TandryHubFixture::scriptNavigate(const std::string& url)
{
	current().navigate(url, host::EHNT_OTHER);
	settle();
}

std::vector<std::string> TandryHubFixture::pageLines()
{
	std::vector<std::string> lines;
	for (const std::string& raw : Server.pageRequests())
		lines.push_back(raw.substr(0, raw.find("\r\n")));
	return lines;
}

bool TandryHubFixture::pageRequested(const std::string& path)
{
	for (const std::string& line : pageLines())
	{
		const std::size_t start = line.find(' ') + 1;
		const std::string target = line.substr(start, line.find(' ', start) - start);
		if (target.substr(0, target.find('?')) == path)
			return true;
	}
	return false;
}

std::string TandryHubFixture::html(const std::string& title, const std::vector<std::string>& links, const std::string& script)
{
	std::string page = "<html><head><title>" + title + "</title><script>" + script + "</script></head><body>";
	for (const std::string& link : links)
		page += "<a href=\"" + link + "\">link</a>";
	return page + "</body></html>";
}
