#include "Promotion/sendInfoInterface.h"

#include <sys/stat.h>

#include <ctime>
#include <mutex>
#include <thread>

#include "Promotion/PromotionFetch.h"
#include "Promotion/PromotionFiles.h"
#include "Promotion/PromotionResponse.h"
#include "Promotion/ZeboFilePath.h"
#include "Promotion/zebohtmlViewController.h"
#include "TandryManager/client/KYDebugOut.h"
#include "brix/Fs.h"
#include "hostdevice/HostDevice.h"

namespace
{
//! The module's state: the settings, the address waiting for the thread, and the thread.
struct SReportState
{
	std::mutex Lock;
	STandryPromotionSettings Settings;
	std::string SendInfoURL;
	std::thread Thread;

	~SReportState()
	{
		if (Thread.joinable())
			Thread.join();
	}
};

SReportState& reportState()
{
	static SReportState state;
	return state;
}

std::string reportDeviceModel()
{
	char model[256] = {};
	std::size_t size = sizeof(model);
	return host::HostDevice::sysctlByName("hw.machine", model, &size) == 0 ? std::string(model) : std::string();
}
} // namespace

void sendInfoInterface::setSettings(const STandryPromotionSettings& settings)
{
	SReportState& state = reportState();
	std::lock_guard<std::mutex> hold(state.Lock);
	state.Settings = settings;
}

std::string sendInfoInterface::installDate()
{
	char path[kZeboPathSize];
	GetZeboFilePath("dateI", true, path);
	if (tandry::promotion::fileExists(path))
	{
		std::string date;
		if (!tandry::promotion::readWholeFile(path, date, 64) || !tandry::promotion::isInstallDate(date))
		{
			KY_DEBUG_OUT("[promotion] the install date is unreadable\n");
			return std::string();
		}
		return date;
	}
	const std::time_t now = std::time(nullptr);
	std::tm local;
	char date[32] = {};
	if (localtime_r(&now, &local) == nullptr || std::strftime(date, sizeof(date), "%Y-%m-%d_%H:%M:%S", &local) == 0)
		return std::string();
	const brix::Fs* roots = brix::fs::GetRoots();
	if (roots != nullptr && roots->GetHomeDir()[0] != '\0')
		::mkdir((std::string(roots->GetHomeDir()) + "/Documents").c_str(), 0755);
	if (!tandry::promotion::writeFileAtomic(path, date))
		KY_DEBUG_OUT("[promotion] the install date could not be kept\n");
	return date;
}

void sendInfoInterface::ZEBOSendGameInfo(int language, const char* gameVersion)
{
	SReportState& state = reportState();
	STandryPromotionSettings settings;
	{
		std::lock_guard<std::mutex> hold(state.Lock);
		settings = state.Settings;
	}
	tandry::promotion::SPromotionValues values;
	values.productCode = settings.productCode;
	values.language = promotionLanguageCode(language);
	values.country = host::HostDevice::currentLocaleCountry();
	values.deviceModel = reportDeviceModel();
	values.systemVersion = host::HostDevice::systemVersion();
	values.udid = host::HostDevice::uniqueIdentifier();
	const std::string url =
		tandry::promotion::reportUrl(settings.serviceHost, values, installDate(), gameVersion != nullptr ? gameVersion : "");
	waitForReport();
	{
		std::lock_guard<std::mutex> hold(state.Lock);
		state.SendInfoURL = url;
	}
	state.Thread = std::thread(&sendInfoInterface::sendInfo);
}

void sendInfoInterface::sendInfo()
{
	SReportState& state = reportState();
	std::string url;
	STandryPromotionSettings settings;
	{
		std::lock_guard<std::mutex> hold(state.Lock);
		url.swap(state.SendInfoURL);
		settings = state.Settings;
	}
	KY_DEBUG_OUT("sending Game information\n");
	host::SHostHttpResponse answer;
	tandry::promotion::fetch(settings, url, "GET", std::string(), tandry::promotion::kMaxAnswerBytes, answer);
	KY_DEBUG_OUT("done sending Game information\n");
}

void sendInfoInterface::waitForReport()
{
	SReportState& state = reportState();
	if (state.Thread.joinable() && state.Thread.get_id() != std::this_thread::get_id())
		state.Thread.join();
}
