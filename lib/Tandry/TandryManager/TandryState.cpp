#include "TandryManager/TandryState.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "TandryManager/ITandryHub.h"
#include "TandryManager/TandryBase64.h"
#include "TandryManager/TandryProfileFile.h"
#include "TandryManager/TandrySaveFile.h"
#include "TandryManager/TandryTrophyFile.h"
#include "TandryManager/client/CIPhoneSocket.h"
#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/KynoPlayerUser.h"
#include "TandryManager/client/TRQPaths.h"

TandryStateTANDRY* TandryStateTANDRY::Singleton = nullptr;
tandry::KynoPlayerUser* TandryStateTANDRY::m_user = nullptr;
tandry::KynoPlayerUser* TandryStateTANDRY::m_retiredUser = nullptr;
int TandryStateTANDRY::m_instanceCount = 0;
std::atomic<int> TandryStateTANDRY::m_frameCount{0};
int iPicLengthLive = 0;

namespace
{
std::atomic<ITandryHub*> InstalledHub{nullptr};

// A pass with nothing to do waits this long at most, so an idle hub does not keep a core busy.
constexpr std::chrono::milliseconds kIdleWait(10);

const char kSaveFileKey[] = "saveFile";
} // namespace

TandryStateTANDRY::TandryStateTANDRY()
	: m_saveFileName{}, m_avatarJob(0), m_trophyJob(0), m_uploadJob(0), m_downloadJob(0), m_busy(1),
	  m_avatarBuffer(nullptr), m_userUid(nullptr), m_userNumber(nullptr), m_quit(0), m_loopRunning(false)
{
	if (Singleton != nullptr)
		KY_DEBUG_OUT("assert %s failed(%d) %s ", "0 == Singleton", 31, "lib/Tandry/TandryManager/TandryState");
	Singleton = this;
	m_avatarBuffer = new unsigned char[kAvatarBufferSize]();
	InitMacPathForTRQ();
	tandry::CIPhoneSocket::Startup();
	if (m_instanceCount == 0)
	{
		m_user = new tandry::KynoPlayerUser();
		KY_DEBUG_OUT("user create\n");
	}
	RegisterOnlineObject();
	++m_instanceCount;
	m_frameCount = 0;
	m_busy.store(0, std::memory_order_release);
}

TandryStateTANDRY::~TandryStateTANDRY()
{
	--m_instanceCount;
	if (m_user != nullptr && m_user->GetObserver() == this)
		m_user->RegisterObserver(nullptr);
	if (m_instanceCount == 0)
	{
		delete m_user;
		m_user = nullptr;
		delete m_retiredUser;
		m_retiredUser = nullptr;
	}
	delete[] m_userUid;
	delete[] m_userNumber;
	delete[] m_avatarBuffer;
	if (Singleton == this)
		Singleton = nullptr;
}

void TandryStateTANDRY::SetHub(ITandryHub* hub) { InstalledHub.store(hub, std::memory_order_release); }

ITandryHub* TandryStateTANDRY::GetHub() { return InstalledHub.load(std::memory_order_acquire); }

void TandryStateTANDRY::startAlert(const char* message)
{
	ITandryHub* hub = GetHub();
	if (hub != nullptr)
		hub->startAlert(message);
	else
		KY_DEBUG_OUT("[TandryState] alert without a hub: %s\n", message);
}

void TandryStateTANDRY::RegisterOnlineObject()
{
	if (m_user != nullptr)
		m_user->RegisterObserver(this);
}

void TandryStateTANDRY::CancelRequest()
{
	brix::ScopedLock hold(m_textLock);
	if (m_user != nullptr)
		m_user->Cancel();
}

void TandryStateTANDRY::setUserNumber(const char* number)
{
	brix::ScopedLock hold(m_textLock);
	delete[] m_userNumber;
	m_userNumber = KY_API_STRNEW(number);
	if (m_user != nullptr)
		m_user->setUserNumber(number);
}

void TandryStateTANDRY::setUserUid(const char* uid)
{
	brix::ScopedLock hold(m_textLock);
	delete[] m_userUid;
	m_userUid = KY_API_STRNEW(uid);
	if (m_user != nullptr)
		m_user->SetUID(uid);
}

int TandryStateTANDRY::SaveUserInfo(bool remember, const char* userName, const char* password)
{
	return TandryProfileFile::Save(remember, userName, password);
}

int TandryStateTANDRY::ReadUserInfo(char* userName, int userNameSize, char* password, int passwordSize)
{
	return TandryProfileFile::Read(userName, userNameSize, password, passwordSize);
}

int TandryStateTANDRY::NotifyTrophy(int index) { return TandryTrophyFile::Notify(index); }

int TandryStateTANDRY::BindTrophyAccount(int userNumber) { return TandryTrophyFile::Bind(userNumber); }

unsigned char* TandryStateTANDRY::LoadTrophyData(int userNumber) { return TandryTrophyFile::Load(userNumber); }

int TandryStateTANDRY::SaveFileToLocal(const char* name, const char* data, int length)
{
	return TandrySaveFile::Save(name, data, length);
}

int TandryStateTANDRY::LoadFileFromLocal(const char* name, char*& data, int& length)
{
	return TandrySaveFile::Load(name, data, length);
}

void TandryStateTANDRY::ToLower(const char* source, char* target) { TandrySaveFile::ToLower(source, target); }

int TandryStateTANDRY::storeSaveFileName(const char* name, std::atomic<unsigned char>& job)
{
	if (name == nullptr)
		return 0;
	int length = 0;
	{
		brix::ScopedLock hold(m_textLock);
		std::snprintf(m_saveFileName, sizeof(m_saveFileName), "%s", name);
		length = static_cast<int>(std::strlen(m_saveFileName));
	}
	setJob(job);
	return length;
}

int TandryStateTANDRY::saveSaveFile(const char* name) { return storeSaveFileName(name, m_downloadJob); }

int TandryStateTANDRY::loadSaveFile(const char* name) { return storeSaveFileName(name, m_uploadJob); }

void TandryStateTANDRY::setJob(std::atomic<unsigned char>& job)
{
	{
		std::lock_guard<std::mutex> hold(m_wakeLock);
		job.store(1, std::memory_order_release);
	}
	m_wake.notify_all();
}

void TandryStateTANDRY::SetAvatarJob() { setJob(m_avatarJob); }

void TandryStateTANDRY::SetTrophyJob() { setJob(m_trophyJob); }

void TandryStateTANDRY::SetQuit(bool quit)
{
	{
		std::lock_guard<std::mutex> hold(m_wakeLock);
		m_quit.store(quit ? 1 : 0, std::memory_order_release);
	}
	m_wake.notify_all();
}

bool TandryStateTANDRY::anyJobPending() const
{
	return m_avatarJob.load(std::memory_order_acquire) || m_trophyJob.load(std::memory_order_acquire) ||
		   m_uploadJob.load(std::memory_order_acquire) || m_downloadJob.load(std::memory_order_acquire);
}

void TandryStateTANDRY::Update()
{
	for (;;)
	{
		if (m_loopRunning.exchange(true, std::memory_order_acq_rel))
		{
			KY_DEBUG_OUT("[TandryState] Update(): the worker loop runs already\n");
			return;
		}
		while (m_quit.load(std::memory_order_acquire) == 0)
			runPass();
		m_loopRunning.store(false, std::memory_order_release);
		// The hub may have opened again while this loop was leaving: then this thread carries
		// on, unless a new loop has taken over.
		if (m_quit.load(std::memory_order_acquire) != 0)
			return;
	}
}

void TandryStateTANDRY::runPass()
{
	bool idle = true;
	if (m_busy.load(std::memory_order_acquire) == 0)
	{
		brix::ScopedLock hold(m_textLock);
		delete m_retiredUser;
		m_retiredUser = nullptr;
		if (m_user != nullptr)
		{
			m_user->Update();
			runJobs();
			idle = !m_user->IsRequestInFlight();
		}
	}
	m_frameCount.fetch_add(1, std::memory_order_relaxed);
	if (idle)
		waitForWork();
}

void TandryStateTANDRY::waitForWork()
{
	std::unique_lock<std::mutex> hold(m_wakeLock);
	if (anyJobPending() || m_quit.load(std::memory_order_acquire) != 0)
		return;
	m_wake.wait_for(hold, kIdleWait);
}

void TandryStateTANDRY::runJobs()
{
	// In the order avatar, trophies, upload, download; a job whose request goes out holds the
	// others back until its answer has come.
	if (!m_user->IsRequestInFlight() && m_avatarJob.exchange(0, std::memory_order_acq_rel))
		runAvatarJob();
	if (!m_user->IsRequestInFlight() && m_trophyJob.exchange(0, std::memory_order_acq_rel))
	{
		KY_DEBUG_OUT("upload trophy\n");
		m_user->sendGetGameTrophyList(-1);
	}
	if (!m_user->IsRequestInFlight() && m_uploadJob.exchange(0, std::memory_order_acq_rel))
		runUploadJob();
	if (!m_user->IsRequestInFlight() && m_downloadJob.exchange(0, std::memory_order_acq_rel))
		m_user->sendGetUserStoreData(kSaveFileKey, m_userNumber);
}

void TandryStateTANDRY::runAvatarJob()
{
	ITandryHub* hub = GetHub();
	int length = 0;
	unsigned char* png = hub ? hub->avatarPNG(length) : nullptr;
	if (png == nullptr)
	{
		KY_DEBUG_OUT("[TandryState] avatar job: no picture to upload\n");
		return;
	}
	delete[] m_avatarBuffer;
	m_avatarBuffer = png;
	iPicLengthLive = length;
	UploadAvatar(m_avatarBuffer, iPicLengthLive);
}

void TandryStateTANDRY::runUploadJob()
{
	char* data = nullptr;
	int length = 0;
	if (!LoadFileFromLocal(m_saveFileName, data, length))
	{
		startAlert("No file to upload");
		return;
	}
	// Only text travels: a file with a zero byte would be stored cut short, so it is refused.
	if (std::memchr(data, '\0', static_cast<std::size_t>(length)) != nullptr)
	{
		KY_DEBUG_OUT("[TandryState] upload: %s is not a text the service can store\n", m_saveFileName);
		delete[] data;
		OnRequestFailure(tandry::KynoPlayerUser::FUNCTION_SET_USER_STORE_DATA, -100);
		return;
	}
	std::string text(data, static_cast<std::size_t>(length));
	delete[] data;
	m_user->sendSetUserStoreData(kSaveFileKey, text.c_str());
}

void TandryStateTANDRY::UploadAvatar(const unsigned char* data, int length)
{
	// Appended in steps: GCC 12 sees a false overlap in the prefix-plus-temporary form.
	std::string photo = "\"";
	photo += TandryBase64::Encode(data, length);
	if (m_user != nullptr)
		m_user->sendUploadUserPhoto(photo.c_str());
}
