/*
 * Stands in for the phone's services by recording requests and answering them from fields of one
 * shared object. URL requests are scripted and finish inside the call, with no network use. Online
 * calls are noted first, then passed to the installed hub; a plain flag holds the open state when
 * there is none. Sheets and alerts are answered through the newest one still visible.
 */
#include "bridge/HostBridge.h"

#include <cstdio>
#include <cstdlib>

#include "hostui/HostActionSheet.h"
#include "hostui/HostAlertView.h"

namespace host
{
namespace
{

std::vector<std::string> languagesFromEnvironment()
{
	std::vector<std::string> out;
	const char* env = std::getenv("LANGUAGE");
	std::string text = env != nullptr ? env : "";
	std::size_t start = 0;
	// Equality lets an empty text take one pass; after the last entry, start becomes size + 1 and
	// ends the loop. "en_GB.UTF-8:C:fr" gives en-GB and fr.
	while (start <= text.size())
	{
		std::size_t end = text.find(':', start);
		if (end == std::string::npos)
			end = text.size();
		std::string code = text.substr(start, end - start);
		// "en_GB.UTF-8" names the language as the phone would: "en-GB".
		const std::size_t dot = code.find('.');
		if (dot != std::string::npos)
			code.resize(dot);
		for (char& c : code)
		{
			if (c == '_')
				c = '-';
		}
		if (!code.empty() && code != "C" && code != "POSIX")
			out.push_back(code);
		start = end + 1;
	}
	if (out.empty())
		out.push_back("en");
	return out;
}

} // namespace

HostBridge& HostBridge::Get()
{
	// Built on the first call, which is when LANGUAGE is first read.
	static HostBridge bridge;
	return bridge;
}

HostBridge::HostBridge() : preferredLanguages(languagesFromEnvironment())
{
}

void HostBridge::SetStatusBarOrientation(int orientation, bool animated)
{
	statusBarOrientation = orientation;
	// Counts calls, so setting the same orientation again still adds one.
	++statusBarOrientationChanges;
}

void HostBridge::ShowAlert(const std::string& title, const std::string& message, const std::string& button)
{
	alerts.push_back(SAlert{title, message, button});
}

HostActionSheet* HostBridge::VisibleActionSheet() const
{
	for (auto it = actionSheets.rbegin(); it != actionSheets.rend(); ++it)
		if ((*it)->isVisible())
			return it->get();
	return nullptr;
}

HostAlertView* HostBridge::VisibleAlertView() const
{
	for (auto it = alertViews.rbegin(); it != alertViews.rend(); ++it)
		if ((*it)->isVisible())
			return it->get();
	return nullptr;
}

bool HostBridge::AnswerActionSheet(int buttonIndex)
{
	HostActionSheet* sheet = VisibleActionSheet();
	if (sheet == nullptr)
	{
		std::fprintf(stderr, "[host] no action sheet is up to answer with button %d\n", buttonIndex);
		return false;
	}
	return sheet->clickButtonAtIndex(buttonIndex);
}

bool HostBridge::AnswerAlertView(int buttonIndex)
{
	HostAlertView* alert = VisibleAlertView();
	if (alert == nullptr)
	{
		std::fprintf(stderr, "[host] no alert is up to answer with button %d\n", buttonIndex);
		return false;
	}
	return alert->clickButtonAtIndex(buttonIndex);
}

bool HostBridge::StartRequest(const std::string& url, double timeoutSeconds, IHostConnectionObserver* observer)
{
	// A request refused here leaves no trace in requestedUrls.
	if (connectionScript == ECS_CANNOT_CREATE || observer == nullptr)
		return false;
	requestedUrls.push_back(url);
	if (connectionScript == ECS_FAIL)
	{
		observer->ConnectionFailed(connectionError, url);
		return true;
	}
	// The observer hears all three steps before this returns, so it must be ready for them when it
	// starts the request.
	observer->ConnectionReceivedResponse();
	observer->ConnectionReceivedData(connectionAnswer);
	observer->ConnectionFinishedLoading();
	return true;
}

void HostBridge::StartOnlineHub(int language)
{
	onlineOpenLanguages.push_back(language);
	if (onlineHub != nullptr)
		onlineHub->Open(language);
	else
		onlineViewUp = true;
}

bool HostBridge::IsOnlineHubUp() const { return onlineHub != nullptr ? onlineHub->IsOpen() : onlineViewUp; }

void HostBridge::QuitOnlineHub()
{
	// Counts the call even when nothing is up.
	++onlineQuitCount;
	if (onlineHub != nullptr)
		onlineHub->Close();
	else
		onlineViewUp = false;
}

void HostBridge::NotifyOnlineTrophy(int trophy)
{
	trophies.push_back(trophy);
	if (onlineHub != nullptr)
		onlineHub->NotifyTrophy(trophy);
}

void HostBridge::Reset()
{
	// The new object reads LANGUAGE again; copying it over also drops the installed hub without
	// closing it, and lets go of the held sheets and alerts.
	HostBridge fresh;
	*this = fresh;
}

} // namespace host
