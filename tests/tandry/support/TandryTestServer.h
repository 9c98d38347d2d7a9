#ifndef KESTRANE_TESTS_TANDRY_TANDRYTESTSERVER_H
#define KESTRANE_TESTS_TANDRY_TANDRYTESTSERVER_H

#include <sys/types.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

//! The loopback stand-in for the service's client-request endpoint and for the hub's web pages
//! (server/tandry_test_server.py), run as a child process on a free port of 127.0.0.1. It reports
//! every request it reads; the test scripts its answers and pages. Every wait has a deadline.
class TandryTestServer
{
public:
	//! One request as the server read it.
	struct SRequest
	{
		std::string raw;       // the bytes received, header and body
		std::string decoded;   // the request text unpacked from the form value "b"
		std::string head() const { return raw.substr(0, raw.find("\r\n\r\n") + 4); }
		std::string body() const { return raw.substr(raw.find("\r\n\r\n") + 4); }
	};

	TandryTestServer() = default;
	//! Tells the server to quit and waits for it (a stuck one is killed).
	~TandryTestServer();
	TandryTestServer(const TandryTestServer&) = delete;
	TandryTestServer& operator=(const TandryTestServer&) = delete;

	//! Starts the server and reads its port. With a folder, hub requests no page command names are
	//! answered from its files (the script's folder mode); with a log path, every hub request is
	//! written there, POST bodies included.
	::testing::AssertionResult start(const std::string& folder = std::string(), const std::string& logPath = std::string());
	//! Before start: serve HTTPS with that certificate (chain) and key, PEM files.
	void useTls(const std::string& certificateFile, const std::string& keyFile)
	{
		TlsCertificate = certificateFile;
		TlsKey = keyFile;
	}
	int port() const { return Port; }

	//! Requests of that function number get this answer (body as given) in this mode ("normal",
	//! "status500", "lower", "nolength", "half", "silent", "pause<N>", "headersplit").
	::testing::AssertionResult answer(int function, const std::string& mode, const std::string& body);
	//! Lets a paused answer go on.
	::testing::AssertionResult release();

	//! The hub page served for path (the target without its query).
	::testing::AssertionResult page(const std::string& path, const std::string& html);
	//! Requests for path are redirected (302) to location.
	::testing::AssertionResult redirect(const std::string& path, const std::string& location);
	//! Requests for path get that status and body.
	::testing::AssertionResult status(const std::string& path, int code, const std::string& body);
	//! Requests for path are closed without an answer.
	::testing::AssertionResult drop(const std::string& path);
	//! "http://127.0.0.1:<port>" ("https" with TLS), the hub's service base.
	std::string base() const { return (TlsKey.empty() ? "http" : "https") + std::string("://127.0.0.1:") + std::to_string(Port); }

	//! The hub page requests read so far (their raw bytes), in order; reads what the server has
	//! reported until now without waiting.
	std::vector<std::string> pageRequests();
	//! Waits until count page requests were read; false when the deadline passed first.
	bool waitForPageRequests(std::size_t count, int timeoutMs = 10000);

	//! The next request the server read, within the deadline.
	::testing::AssertionResult nextRequest(SRequest& request, int timeoutMs = 10000);

	//! Wire-format breaks the server reported so far (the output read up to now).
	const std::vector<std::string>& violations() const { return Violations; }

	//! The script's inverse of the client's packing, for each packed text.
	static std::vector<std::string> decode(const std::vector<std::string>& packed);

	//! The script's path in the source tree.
	static std::string scriptPath();

private:
	bool command(const std::string& line);
	::testing::AssertionResult acknowledged(const std::string& line);
	//! Reads one line of the server's output and queues it by kind; false when none came in time.
	bool queueNextLine(int timeoutMs);
	//! Keeps a request or page line for the test; other lines are dropped.
	void queue(const std::string& line);
	bool readLine(std::string& line, int timeoutMs);
	//! Reads lines until one starts with prefix; REQUEST lines met on the way are queued.
	bool awaitLine(const std::string& prefix, std::string& line, int timeoutMs);

	pid_t Pid = -1;
	int ToServer = -1;
	int FromServer = -1;
	int Port = 0;
	std::string TlsCertificate;
	std::string TlsKey;
	std::string Pending;
	std::vector<std::string> QueuedRequests;
	std::vector<std::string> Pages;
	std::vector<std::string> Violations;
};

#endif
