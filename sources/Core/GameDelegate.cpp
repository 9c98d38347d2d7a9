#include "Core/GameDelegate.h"

#include <brix/EAGLView.h>

#include "Core/Application.h"
#include "Core/LifeCycleGlobals.h"
#include "Core/ShareLink.h"
#include "lumora/os/Printer.h"

GameDelegate* GameDelegate::sInstance = nullptr;

namespace
{
// Seconds before a share-link request gives up.
constexpr double kShareTimeoutSeconds = 13.0;
constexpr int kPortrait = 1;
// The game draws every second display frame; only the display link reads it.
constexpr int kFrameInterval = 2;
}

GameDelegate::~GameDelegate()
{
	if (sInstance == this)
		sInstance = nullptr;
}

brix::App* GameDelegate::CreateApplication()
{
	return ::CreateApplication(argc, argv);
}

bool GameDelegate::DidFinishLaunchingWithOptions()
{
	brix::AppDelegate::DidFinishLaunchingWithOptions();
	sInstance = this;
	return true;
}

void GameDelegate::ApplicationDidBecomeActive()
{
	host::HostBridge& bridge = host::HostBridge::Get();
	if (bridge.IsOnlineHubUp())
	{
		bridge.QuitOnlineHub();
		onlineClosedByActivation = true;
	}
	if (bridge.promotionControllerExists)
		++bridge.promotionRefreshCount;
	brix::AppDelegate::ApplicationDidBecomeActive();
	if (mMainView != nullptr)
		mMainView->SetAnimationFrameInterval(kFrameInterval);
}

void GameDelegate::StartTandry()
{
	// The hub notes the orientation it found and gives it back when it closes; portrait either way.
	host::HostBridge& bridge = host::HostBridge::Get();
	bridge.StartOnlineHub(onlineLanguage);
	bridge.SetStatusBarOrientation(kPortrait, false);
}

void GameDelegate::StartZebo()
{
	CreateZebo(promotionLanguage);
}

void GameDelegate::CreateZebo(int language)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	bridge.promotionControllerExists = true;
	bridge.promotionViewHasWindow = true;
	mWindow.keyAndVisible = true;
	bridge.promotionActivityDone = false;
	bridge.promotionOpenLanguages.push_back(language);
	bridge.SetStatusBarOrientation(kPortrait, false);
}

void GameDelegate::ButtonEventGet(int language)
{
	shareLanguage = language;
	host::HostBridge& bridge = host::HostBridge::Get();
	ShareLink::SFacts facts;
	facts.version = bridge.bundleVersion;
	facts.country = bridge.localeCountry;
	facts.device = bridge.deviceModel;
	facts.firmware = bridge.systemVersion;
	const std::string url = ShareLink::Build(language, facts);
	bridge.activityIndicatorShown = true;
	if (!bridge.StartRequest(url, kShareTimeoutSeconds, this))
	{
		bridge.activityIndicatorShown = false;
		ShowShareFailure();
	}
}

void GameDelegate::ShowShareFailure()
{
	host::HostBridge::Get().ShowAlert("", ShareLink::AlertMessage(shareLanguage), ShareLink::AlertButton(shareLanguage));
}

void GameDelegate::ConnectionFinishedLoading()
{
	host::HostBridge& bridge = host::HostBridge::Get();
	bridge.activityIndicatorShown = false;
	lumora::os::Printer::logf(lumora::ELL_INFORMATION, "Succeeded! Received %d bytes of data",
							  static_cast<int>(receivedData.size()));
	const std::string url = ShareLink::AcceptAnswer(receivedData);
	receivedData.clear();
	if (url.empty())
	{
		lumora::os::Printer::log("share link: the server's answer is not a link of the service; not opened",
								 lumora::ELL_WARNING);
		return;
	}
	bridge.OpenURL(url);
}

void GameDelegate::ConnectionFailed(const std::string& description, const std::string& failingUrl)
{
	// The query holds the device facts; the log shows only where the request went.
	lumora::os::Printer::logf(lumora::ELL_WARNING, "Connection failed! Error - %s %s", description.c_str(),
							  ShareLink::WithoutQuery(failingUrl).c_str());
	host::HostBridge::Get().activityIndicatorShown = false;
	ShowShareFailure();
}
