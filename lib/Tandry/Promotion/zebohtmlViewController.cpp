#include "Promotion/zebohtmlViewController.h"

#include <chrono>

#include "Hub/TandryHubTexts.h"
#include "TandryManager/client/KYDebugOut.h"
#include "brix/Fs.h"
#include "hostloop/HostMainLoop.h"

namespace
{
std::string withoutFinalSlash(const char* folder)
{
	std::string path = folder != nullptr ? folder : "";
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
	return path;
}
} // namespace

const char* promotionLanguageCode(int language)
{
	// The launcher's language table: the promotion uses its first six entries.
	return tandry::TXT_LANGUAGE_LIST[language >= 0 && language < 6 ? language : 0];
}

zebohtmlViewController::zebohtmlViewController(const STandryPromotionSettings& settings)
	: Settings(settings), Alive(std::make_shared<bool>(true))
{
	const brix::Fs* roots = brix::fs::GetRoots();
	if (roots != nullptr)
	{
		homePath = withoutFinalSlash(roots->GetHomeDir());
		bundlePath = withoutFinalSlash(roots->GetDataDir());
	}
}

zebohtmlViewController::~zebohtmlViewController()
{
	shutDown();
	Alive.reset();
}

void zebohtmlViewController::setLanguage(int language)
{
	if (language < 0 || language > 5)
	{
		KY_DEBUG_OUT("[promotion] language index %d is outside 0 to 5; English is used\n", language);
		language = 0;
	}
	_gamelanguage = language;
}

void zebohtmlViewController::shutDown()
{
	b_zebo_is_active = false;
	{
		std::lock_guard<std::mutex> hold(Lock);
		Quitting = true;
	}
	StateChanged.notify_all();
	if (CopyThread.joinable())
		CopyThread.join();
	if (UpdateThread.joinable())
		UpdateThread.join();
	for (std::shared_ptr<host::HostTimer>* timer : {&check_low_network_timer, &bad_network_timer, &zebohtml_timer, &update_end_timer,
			 &can_press_play_video_button_timer, &restore_web_access})
		host::stopTimer(*timer);
	host::HostKeyboard::Get().removeObserver(this);
	if (zebo_html_webView)
	{
		zebo_html_webView->setDelegate(nullptr);
		zebo_html_webView->stopLoading();
		releaseLoad(zebo_html_webView.get());
	}
	if (testNetwork)
	{
		testNetwork->setDelegate(nullptr);
		testNetwork->stopLoading();
		releaseLoad(testNetwork.get());
		testNetwork.reset();
	}
	{
		std::lock_guard<std::mutex> hold(Lock);
		Quitting = false;
	}
}

void zebohtmlViewController::onMain(std::function<void()> task)
{
	std::weak_ptr<bool> alive = Alive;
	host::HostMainLoop::Get().post([alive, task]() {
		if (alive.lock())
			task();
	});
}

std::string zebohtmlViewController::downloadedGameList() const
{
	std::lock_guard<std::mutex> hold(Lock);
	return DownloadedGameList;
}

std::string zebohtmlViewController::download_thread_result() const
{
	std::lock_guard<std::mutex> hold(Lock);
	return DownloadThreadResult;
}

std::vector<int> zebohtmlViewController::updateStateHistory() const
{
	std::lock_guard<std::mutex> hold(Lock);
	return UpdateStates;
}

void zebohtmlViewController::setUpdateState(int state)
{
	{
		std::lock_guard<std::mutex> hold(Lock);
		b_update_done = state;
		UpdateStates.push_back(state);
	}
	StateChanged.notify_all();
}

bool zebohtmlViewController::waitWhileUpdateState(int from)
{
	std::unique_lock<std::mutex> hold(Lock);
	const bool moved = StateChanged.wait_for(hold, std::chrono::duration<double>(kOverlayWaitSeconds),
		[&] { return b_update_done.load() != from || Quitting.load() || !b_zebo_is_active.load(); });
	return moved && b_update_done.load() != from;
}

bool zebohtmlViewController::overlayShown()
{
	if (b_update_done.load() != EUS_WAITING_OVERLAY)
		return false;
	setUpdateState(EUS_OVERLAY_SHOWN);
	return true;
}

bool zebohtmlViewController::overlayHidden()
{
	if (b_update_done.load() != EUS_FILES_COPIED)
		return false;
	setUpdateState(EUS_OVERLAY_HIDDEN);
	return true;
}
