#ifndef KESTRANE_TESTS_PLATFORM_LOOPBACKHTTPSERVER_H
#define KESTRANE_TESTS_PLATFORM_LOOPBACKHTTPSERVER_H

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

//! A scripted HTTP server on a free port of 127.0.0.1, on a thread of its own: it reads each
//! request (header and Content-Length body), records its bytes and writes the answer scripted for
//! the request's path, then closes the connection. Every wait has a deadline.
class LoopbackHttpServer
{
public:
	LoopbackHttpServer();
	~LoopbackHttpServer();
	LoopbackHttpServer(const LoopbackHttpServer&) = delete;
	LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

	int port() const { return Port; }
	//! "http://127.0.0.1:<port>".
	std::string base() const;

	//! Requests for path (the target without its query) get these answer bytes; an empty answer
	//! keeps the connection open without a word until the server stops. Others get a 404.
	void answer(const std::string& path, const std::string& bytes);
	//! A 200 answer with the body and its Content-Length.
	static std::string ok(const std::string& body);
	//! A redirect of that status to the location.
	static std::string redirect(int status, const std::string& location);

	//! The requests read so far, as received.
	std::vector<std::string> requests() const;
	//! Waits until count requests have been read; false when the deadline passed first.
	bool waitForRequests(std::size_t count, int timeoutMs = 10000) const;

private:
	void serve();
	void handle(int connection);

	int Listener = -1;
	int Wake[2] = {-1, -1};
	int Port = 0;
	std::thread Thread;
	mutable std::mutex Lock;
	mutable std::condition_variable Arrived;
	std::map<std::string, std::string> Answers;
	std::vector<std::string> Requests;
	std::vector<int> Held;
};

#endif
