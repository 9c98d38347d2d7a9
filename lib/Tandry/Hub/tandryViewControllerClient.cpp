// The hub's bridges to the online client state, its alerts, its pictures and the logout command.
#include "Hub/TandryHubResources.h"
#include "Hub/TandryHubTexts.h"
#include "Hub/tandryViewController.h"
#include "TandryManager/TandryState.h"
#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/KynoPlayerUser.h"
#include "hostloop/HostMainLoop.h"

namespace
{
// The client state, made when missing (with the line its own accessor writes then).
TandryStateTANDRY* state()
{
	if (TandryStateTANDRY::Singleton == nullptr)
	{
		KY_DEBUG_OUT("assert %s failed(%d) %s ", "0 != Singleton", 172, "lib/Tandry/TandryManager/TandryState");
		new TandryStateTANDRY();
	}
	return TandryStateTANDRY::Singleton;
}
} // namespace

bool tandryViewController::SaveUserInfo(bool autologin, const char* userName, const char* password)
{
	return state()->SaveUserInfo(autologin, userName, password) != 0;
}

bool tandryViewController::ReadUserInfo(char* userName, int userNameSize, char* password, int passwordSize)
{
	return state()->ReadUserInfo(userName, userNameSize, password, passwordSize) != 0;
}

void tandryViewController::NotifyTrophy(int trophy) { state()->NotifyTrophy(trophy); }

void tandryViewController::downloadSaveFile(const std::string& name) { handSaveFile(name, false); }

void tandryViewController::uploadSaveFile(const std::string& name) { handSaveFile(name, true); }

void tandryViewController::handSaveFile(const std::string& name, bool upload)
{
	if (name.empty())
	{
		KY_DEBUG_OUT("[tandryViewController] no save file is named; the %s is not asked for\n", upload ? "upload" : "download");
		return;
	}
	TandryStateTANDRY* client = TandryStateTANDRY::Singleton;
	if (client == nullptr)
	{
		KY_DEBUG_OUT("assert %s failed(%d) %s ", "0 != Singleton", 172, "lib/Tandry/TandryManager/TandryState");
		return;
	}
	if (upload)
		client->loadSaveFile(name.c_str());
	else
		client->saveSaveFile(name.c_str());
}

void tandryViewController::startTandryManager()
{
	TandryStateTANDRY* client = TandryStateTANDRY::Singleton != nullptr ? TandryStateTANDRY::Singleton : new TandryStateTANDRY();
	TandryStateTANDRY::SetHub(this);
	// Read before the loop runs: the page addresses need it, and the component is the worker's then.
	m_vrn = TandryStateTANDRY::m_user != nullptr ? TandryStateTANDRY::m_user->GetVRN() : 0;
	client->SetQuit(false);
	if (m_worker.joinable())
		m_worker.join();
	m_worker = std::thread([this] { startThread(); });
}

void tandryViewController::startThread()
{
	if (TandryStateTANDRY::Singleton != nullptr)
		TandryStateTANDRY::Singleton->Update();
}

void tandryViewController::logoutFromService()
{
	char user[kUserBufferSize];
	char password[kPasswordBufferSize];
	KY_API_MEMSET(user, 0, sizeof(user));
	KY_API_MEMSET(password, 0, sizeof(password));
	ReadUserInfo(user, sizeof(user), password, sizeof(password));
	KY_API_MEMSET(password, 0, sizeof(password));
	// The user is logged out: later page addresses carry the name, but no password and no
	// automatic login.
	mUsername = user;
	wipe(mPassword);
	bAutologin = 0;
	SaveUserInfo(false, user, "");
}

void tandryViewController::showAlert(const std::string& message)
{
	host::HostBridge::Get().ShowAlert("", message, tandry::hubText(tandry::TXT_TANDRY_OK));
}

void tandryViewController::startAlert(const char* message)
{
	const std::string text = message != nullptr ? message : "";
	host::HostMainLoop::Get().post([this, text] { showAlert(text); });
}

host::HostImageRef tandryViewController::loadImageFromRes(const char* name) { return tandry::loadImageFromRes(name); }
