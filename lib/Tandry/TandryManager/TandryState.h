#ifndef TANDRY_TANDRYSTATE_H
#define TANDRY_TANDRYSTATE_H

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "TandryManager/client/KynoPlayerObserver.h"
#include "brix/Mutex.h"

class ITandryHub;
struct TrophyInfo;

namespace tandry
{
class KynoPlayerUser;
}

//! The online service client's single state: owns the request component, keeps "profile.sav"
//! (the remembered login) and "trophy.sav" (trophies earned on this device), runs the worker loop
//! on the thread the hub starts, carries out the jobs the hub and the avatar chooser queue
//! (avatar upload, trophy upload, save-file upload and download) and receives every answer.
//! The component carries one request at a time, so a job waits while a request is in flight
//! instead of replacing it. The hub reaches the screen for it through ITandryHub.
class TandryStateTANDRY : public tandry::KynoPlayerObserver
{
public:
	//! Bytes of the avatar buffer after construction.
	static constexpr int kAvatarBufferSize = 16000;
	//! Longest save-file name kept, in characters.
	static constexpr int kSaveFileNameSize = 1024;

	//! Becomes Singleton (a second live instance is reported and goes on), sets the folders up,
	//! and makes the request component on the first instance (it reads "oconf.bar").
	TandryStateTANDRY();

	void OnNetworkError() override;
	void OnRequestTimeout(int functionId) override;
	void OnRequestSuccess(int functionId, char* text, int length) override;
	void OnRequestFailure(int functionId, int code) override;

	//! The worker loop: steps the component and runs the queued jobs until the quit flag is set.
	//! Only one loop runs at a time: a second call while one runs returns at once. A pass with
	//! nothing to do waits up to 10 ms (woken at once by a job or quit).
	virtual void Update();
	//! The last instance destroys the component. The loop must have ended.
	virtual ~TandryStateTANDRY();
	//! Cancels the component's request.
	virtual void CancelRequest();

	TandryStateTANDRY(const TandryStateTANDRY&) = delete;
	TandryStateTANDRY& operator=(const TandryStateTANDRY&) = delete;

	// Profile (main thread).
	int SaveUserInfo(bool remember, const char* userName, const char* password);
	int ReadUserInfo(char* userName, int userNameSize, char* password, int passwordSize);

	//! Marks trophy index earned in "trophy.sav"; 1, or 0 when refused or not written.
	int NotifyTrophy(int index);

	//! Stores the save-file name (at most 1023 characters, taken as plain text) and queues a
	//! download; the name's length kept.
	int saveSaveFile(const char* name);
	//! Stores the name and queues an upload; the name's length kept.
	int loadSaveFile(const char* name);

	//! The logged-in user as the hub read it from a page; handed to the component.
	void setUserNumber(const char* number);
	void setUserUid(const char* uid);

	//! Registers this instance as the component's observer.
	void RegisterOnlineObject();

	int SaveFileToLocal(const char* name, const char* data, int length);
	int LoadFileFromLocal(const char* name, char*& data, int& length);
	static void ToLower(const char* source, char* target);

	int BindTrophyAccount(int userNumber);
	unsigned char* LoadTrophyData(int userNumber);
	//! The trophy list of an answer (entries '|'-separated, items '^': id, text, text, value,
	//! text) in a new array (new[]); null and count 0 for an empty text.
	static TrophyInfo* processTrophyList(const char* text, int length, int& count);
	//! Awards the listed trophies this device has earned for the current user; destroys the list.
	//! The sum of the awarded values, or -1 when nothing was sent.
	int UploadTrophyData(TrophyInfo*& list, int count);
	//! Sends the PNG bytes as '"' and their Base64 text (function 71).
	void UploadAvatar(const unsigned char* data, int length);

	// Jobs and the quit flag (set on the main thread; the worker sees them on its next pass).
	void SetAvatarJob();
	void SetTrophyJob();
	//! 1 ends the loop; the hub clears it before it starts the loop again.
	void SetQuit(bool quit);

	//! Where alerts, reloads and the avatar picture come from (null: none; alerts are logged).
	static void SetHub(ITandryHub* hub);
	static ITandryHub* GetHub();

	static TandryStateTANDRY* Singleton;
	//! The request component, shared by all instances; worker thread only once the loop runs.
	static tandry::KynoPlayerUser* m_user;
	static int m_instanceCount;
	//! Passes of the worker loop since construction.
	static std::atomic<int> m_frameCount;

private:
	void runPass();
	void runJobs();
	void runAvatarJob();
	void runUploadJob();
	bool anyJobPending() const;
	void waitForWork();
	void setJob(std::atomic<unsigned char>& job);
	void startAlert(const char* message);
	void answerTrophyList(char* text, int length);
	int storeSaveFileName(const char* name, std::atomic<unsigned char>& job);

	char m_saveFileName[kSaveFileNameSize];
	std::atomic<unsigned char> m_avatarJob;
	std::atomic<unsigned char> m_trophyJob;
	std::atomic<unsigned char> m_uploadJob;
	std::atomic<unsigned char> m_downloadJob;
	std::atomic<unsigned char> m_busy;
	unsigned char* m_avatarBuffer;
	char* m_userUid;
	char* m_userNumber;
	std::atomic<unsigned char> m_quit;

	brix::Mutex m_textLock;                      // the uid and number texts, the save-file name, the component
	std::atomic<bool> m_loopRunning;
	std::mutex m_wakeLock;
	std::condition_variable m_wake;
	static tandry::KynoPlayerUser* m_retiredUser;  // a component replaced from inside its own answer
};

//! Byte length of the avatar PNG in the avatar buffer (worker thread).
extern int iPicLengthLive;

#endif
