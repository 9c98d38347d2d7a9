/*
 * Ties the application's life cycle to the host bridge and opens three side services: the online
 * hub, the promotion page and the share link. Launching stores the delegate in sInstance, through
 * which the free functions of PlatformBridge.cpp reach it. The promotion takes one of two paths,
 * picked by PromotionSettings: a real controller held in mPromotion, or flags set on the bridge. A
 * share request starts in ButtonEventGet, gathers its answer in receivedData and ends in
 * ConnectionFinishedLoading or ConnectionFailed.
 */
#include "Core/GameDelegate.h"

#include <chrono>
#include <thread>

#include <brix/EAGLView.h>

#include "Core/Application.h"
#include "Core/LifeCycleGlobals.h"
#include "Core/ShareLink.h"
#include "Promotion/PromotionHosts.h"
#include "Promotion/zebohtmlViewController.h"
#include "brix/Fs.h"
#include "host/Host.h"
#include "hostui/HostWindow.h"
#include "lumora/os/Printer.h"

GameDelegate* GameDelegate::sInstance = nullptr;

namespace
{
// Seconds before a share-link request gives up.
constexpr double kShareTimeoutSeconds = 13.0;
constexpr int kPortrait = 1;
// The game draws every second display frame; only the display link reads it.
constexpr int kFrameInterval = 2;
// Real time a tick of a virtual-clock run waits at most for the promotion's threads.
constexpr auto kPromotionWorkDeadline = std::chrono::seconds(10);
}

GameDelegate::~GameDelegate()
{
	ReleaseZebo();
	// A later delegate may have taken the pointer over, so only its current holder clears it.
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
	// GetInstance still answers null while the framework's part runs. The pointer does not own the
	// delegate.
	sInstance = this;
	return true;
}

void GameDelegate::ApplicationDidBecomeActive()
{
	host::HostBridge& bridge = host::HostBridge::Get();
	if (bridge.IsOnlineHubUp())
	{
		bridge.QuitOnlineHub();
		// The flag keeps IsOnlineViewUp true although the hub has just been told to quit.
		onlineClosedByActivation = true;
	}
	if (mPromotion)
	{
		++bridge.promotionRefreshCount;
		mPromotion->refreshWebView();
	}
	else if (bridge.promotionControllerExists)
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

bool GameDelegate::PromotionSettings(STandryPromotionSettings& settings)
{
	// An empty base ends the test before settings is touched, so callers may use settings only
	// after a true result.
	const std::string& base = host::Host::Get().Options().promotionBase;
	return !base.empty() && tandry::promotion::settingsForBase(base, settings);
}

void GameDelegate::CreateZebo(int language)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	STandryPromotionSettings settings;
	if (PromotionSettings(settings))
	{
		// The previous controller is shut down before the next one is made, so the two never run
		// side by side.
		ReleaseZebo();
		mPromotion = std::make_shared<zebohtmlViewController>(settings);
		// The start-up points the data folder into the pack; the promotion's files lie in the bundle.
		if (const brix::Fs* roots = brix::fs::GetRoots())
		{
			// Trailing slashes go but a lone root stays: "/data/app//" becomes "/data/app", while
			// "/" is kept.
			std::string bundle = roots->GetBundleDir();
			while (bundle.size() > 1 && bundle.back() == '/')
				bundle.pop_back();
			mPromotion->bundlePath = bundle;
		}
		// The window is made once and serves later openings too; ReleaseZebo only takes the view
		// out of it.
		if (!mPromotionWindow)
			mPromotionWindow = std::make_shared<host::HostWindow>();
		mPromotionWindow->addSubview(mPromotion->view());
		mPromotionWindow->makeKeyAndVisible();
		mWindow.keyAndVisible = true;
		bridge.promotionOpenLanguages.push_back(language);
		// Started last, when bundlePath is set and the view is already in its window.
		mPromotion->startZeboHtmlWithLanguage(language);
		bridge.SetStatusBarOrientation(kPortrait, false);
		return;
	}
	// While no controller is held these flags answer for it: IsPromotionDone and
	// IsPromotionViewClosed both turn false until the bridge's record changes.
	bridge.promotionControllerExists = true;
	bridge.promotionViewHasWindow = true;
	mWindow.keyAndVisible = true;
	bridge.promotionActivityDone = false;
	bridge.promotionOpenLanguages.push_back(language);
	bridge.SetStatusBarOrientation(kPortrait, false);
}

void GameDelegate::ReleaseZebo()
{
	if (!mPromotion)
		return;
	// Held here until its threads are joined, so no timer or answer reaches a freed controller.
	const std::shared_ptr<zebohtmlViewController> promotion = std::move(mPromotion);
	// The move has already emptied the member, so GetPromotionController answers null while the
	// threads are being joined.
	promotion->shutDown();
	if (promotion->isViewLoaded())
		promotion->view()->removeFromSuperview();
}

void GameDelegate::WaitForPromotionWork() const
{
	const zebohtmlViewController* promotion = mPromotion.get();
	if (promotion == nullptr)
		return;
	// The two accepted states are those in which the update waits for the main thread. Were they
	// not counted as quiet, this loop would block that same thread until the deadline.
	auto quiet = [promotion] {
		if (!promotion->b_thread_done.load())
			return false;
		const int state = promotion->b_update_done.load();
		return !promotion->updateRunning() || state == zebohtmlViewController::EUS_WAITING_OVERLAY ||
			state == zebohtmlViewController::EUS_FILES_COPIED;
	};
	const auto deadline = std::chrono::steady_clock::now() + kPromotionWorkDeadline;
	// Work that is already quiet returns without sleeping; otherwise it is polled about once a
	// millisecond.
	while (!quiet())
	{
		if (std::chrono::steady_clock::now() > deadline)
		{
			lumora::os::Printer::log("promotion: its threads are still busy after ten seconds; the run goes on", lumora::ELL_WARNING);
			return;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
}

void GameDelegate::ButtonEventGet(int language)
{
	// Kept because the connection callbacks carry no language and the failure alert needs one.
	shareLanguage = language;
	host::HostBridge& bridge = host::HostBridge::Get();
	ShareLink::SFacts facts;
	facts.version = bridge.bundleVersion;
	facts.country = bridge.localeCountry;
	facts.device = bridge.deviceModel;
	facts.firmware = bridge.systemVersion;
	const std::string url = ShareLink::Build(language, facts);
	// Turned on before the request starts, so a callback that arrives early can still turn it off
	// for good.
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
	// Only a link that AcceptAnswer passes is opened; an empty result means the answer was
	// refused, which is logged without an alert.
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
