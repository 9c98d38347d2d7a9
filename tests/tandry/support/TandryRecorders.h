#ifndef KESTRANE_TESTS_TANDRY_TANDRYRECORDERS_H
#define KESTRANE_TESTS_TANDRY_TANDRYRECORDERS_H

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "TandryManager/ITandryHub.h"
#include "TandryManager/client/KynoPlayerObserver.h"

//! Records the client's log messages for its lifetime (one at a time).
class TandryLogCapture
{
public:
	TandryLogCapture();
	~TandryLogCapture();
	TandryLogCapture(const TandryLogCapture&) = delete;
	TandryLogCapture& operator=(const TandryLogCapture&) = delete;

	std::vector<std::string> messages() const;
	bool contains(const std::string& fragment) const;
	//! Every message joined, for failure output.
	std::string text() const;
};

//! Records every answer the client passes on.
class RecordingObserver : public tandry::KynoPlayerObserver
{
public:
	struct SCall
	{
		std::string kind;      // "network", "timeout", "success", "failure"
		int function = 0;
		int code = 0;
		std::string payload;
	};

	void OnNetworkError() override { record({"network", 0, 0, ""}); }
	void OnRequestTimeout(int functionId) override { record({"timeout", functionId, 0, ""}); }
	void OnRequestSuccess(int functionId, char* payload, int length) override
	{
		record({"success", functionId, 0, std::string(payload, static_cast<std::size_t>(length))});
	}
	void OnRequestFailure(int functionId, int code) override { record({"failure", functionId, code, ""}); }

	std::vector<SCall> calls;

private:
	void record(const SCall& call) { calls.push_back(call); }
};

//! Stands in for the hub screen: records alerts and reloads (any thread) and hands out the PNG
//! bytes a test sets.
class RecordingHub : public ITandryHub
{
public:
	void startAlert(const char* message) override;
	void reloadPage() override;
	unsigned char* avatarPNG(int& length) override;

	void setAvatar(const std::string& png);
	std::vector<std::string> alerts() const;
	int reloads() const;
	//! Waits (deadline in real milliseconds) until the alert has been shown.
	bool waitForAlert(const std::string& message, int timeoutMs = 10000) const;
	//! Waits until a page reload was asked for.
	bool waitForReload(int timeoutMs = 10000) const;

private:
	mutable std::mutex Lock;
	mutable std::condition_variable Changed;
	std::vector<std::string> Alerts;
	int Reloads = 0;
	std::string Avatar;
	bool HasAvatar = false;
};

#endif
