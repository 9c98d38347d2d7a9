/*
 * Runs a Python script as a child process and talks to it in text lines over two pipes, one to its
 * standard input and one from its standard output. start() must succeed before any command is
 * sent, as it opens the pipes and learns the port. Output passes through readLine(), which sets
 * violations aside, and awaitLine(), which queues requests and pages met while it waits for
 * something else. Nothing reads in the background: reports stay in the pipe until a call here
 * fetches them. Free text travels as hex, so spaces and line breaks in it cannot upset the line
 * format.
 */
#include "tandry/support/TandryTestServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace
{
std::string fromHex(const std::string& hex)
{
	// Takes two digits at a time, so "4a4b" gives "JK"; an odd last digit is ignored, and
	// std::stoi throws on a pair that does not start as a number.
	std::string bytes;
	for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
		bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
	return bytes;
}

std::string toHex(const std::string& bytes)
{
	static const char kDigits[] = "0123456789abcdef";
	std::string hex;
	// Read as unsigned, or a byte above 0x7f could be negative and the shift would give a negative
	// index. 0xC3 becomes "c3".
	for (unsigned char c : bytes)
	{
		hex += kDigits[c >> 4];
		hex += kDigits[c & 15];
	}
	return hex;
}

int remainingMs(std::chrono::steady_clock::time_point deadline)
{
	const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
	// Never below zero, because poll() takes a negative timeout as waiting forever.
	return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}
} // namespace

std::string TandryTestServer::scriptPath()
{
	// Appended, not added: GCC 12 warns falsely on a temporary string plus a literal here.
	std::string path = KESTRANE_SOURCE_DIR;
	path += "/tests/tandry/server/tandry_test_server.py";
	return path;
}

::testing::AssertionResult TandryTestServer::start(const std::string& folder, const std::string& logPath)
{
	int toChild[2];
	int fromChild[2];
	// O_CLOEXEC closes the original pipe ends in the child, while the copies made on 0 and 1 stay
	// open. Otherwise the child would hold the write end of its own input and never see it end.
	if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
		return ::testing::AssertionFailure() << "no pipes";
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
	posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
	const std::string script = scriptPath();
	std::vector<std::string> words = {"python3", script};
	if (!folder.empty())
		words.insert(words.end(), {"--folder", folder});
	if (!logPath.empty())
		words.insert(words.end(), {"--log", logPath});
	if (!TlsKey.empty())
		words.insert(words.end(), {"--tls", TlsCertificate, TlsKey});
	// The pointers lead into the strings of words, so they are collected only once that list is
	// complete; a later insert could move the strings.
	std::vector<char*> arguments;
	for (std::string& word : words)
		arguments.push_back(&word[0]);
	arguments.push_back(nullptr);
	const int error = posix_spawnp(&Pid, "python3", &actions, nullptr, arguments.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	// The parent gives up the child's ends. If it kept the write end of the output pipe, read()
	// would not report the end when the server exits.
	close(toChild[0]);
	close(fromChild[1]);
	ToServer = toChild[1];
	FromServer = fromChild[0];
	// posix_spawnp() returns the error number itself instead of setting errno.
	if (error != 0)
	{
		// Keeps the destructor from waiting for a process that never started.
		Pid = -1;
		return ::testing::AssertionFailure() << "cannot start python3: " << std::strerror(error);
	}
	std::string line;
	if (!awaitLine("PORT ", line, 10000))
		return ::testing::AssertionFailure() << "the test server did not report its port";
	// Skips the five characters of "PORT ", so "PORT 40123" gives 40123.
	Port = std::atoi(line.c_str() + 5);
	return ::testing::AssertionSuccess();
}

TandryTestServer::~TandryTestServer()
{
	if (ToServer >= 0)
	{
		command("quit");
		close(ToServer);
	}
	if (Pid > 0)
	{
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
		int status = 0;
		// With WNOHANG, waitpid() returns 0 while the child still runs. The loop looks about every
		// 10 ms for up to five seconds, then kills the child and collects it, so no zombie is
		// left.
		while (waitpid(Pid, &status, WNOHANG) == 0)
		{
			if (remainingMs(deadline) == 0)
			{
				kill(Pid, SIGKILL);
				waitpid(Pid, &status, 0);
				break;
			}
			pollfd none{};
			// With no descriptors, poll() is simply a 10 ms sleep.
			poll(&none, 0, 10);
		}
	}
	if (FromServer >= 0)
		close(FromServer);
}

bool TandryTestServer::command(const std::string& line)
{
	const std::string text = line + "\n";
	return write(ToServer, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool TandryTestServer::readLine(std::string& line, int timeoutMs)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
	for (;;)
	{
		// One read may bring several lines or part of one, so Pending is searched before the pipe
		// is polled. A line already buffered is returned even with a timeout of 0.
		const std::size_t end = Pending.find('\n');
		if (end != std::string::npos)
		{
			line = Pending.substr(0, end);
			Pending.erase(0, end + 1);
			// Violations are filed here and reading goes on under the same deadline, so no caller
			// mistakes one for the line it wants.
			if (line.rfind("VIOLATION ", 0) == 0)
			{
				Violations.push_back(line.substr(10));
				continue;
			}
			return true;
		}
		pollfd entry{};
		entry.fd = FromServer;
		entry.events = POLLIN;
		if (poll(&entry, 1, remainingMs(deadline)) <= 0)
			return false;
		char buffer[4096];
		const ssize_t count = read(FromServer, buffer, sizeof(buffer));
		if (count <= 0)
			return false;
		Pending.append(buffer, static_cast<std::size_t>(count));
	}
}

bool TandryTestServer::awaitLine(const std::string& prefix, std::string& line, int timeoutMs)
{
	// One deadline covers the whole wait; restarting the timeout for each unrelated line could
	// stretch it without end.
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
	while (readLine(line, remainingMs(deadline)))
	{
		// The matching line goes to the caller, prefix included, and is not queued, so an awaited
		// request is not delivered twice.
		if (line.rfind(prefix, 0) == 0)
			return true;
		queue(line);
	}
	return false;
}

void TandryTestServer::queue(const std::string& line)
{
	// Requests stay encoded until nextRequest() takes them apart, while pages are decoded right
	// away.
	if (line.rfind("REQUEST ", 0) == 0)
		QueuedRequests.push_back(line);
	else if (line.rfind("PAGE ", 0) == 0)
		Pages.push_back(fromHex(line.substr(5)));
}

::testing::AssertionResult TandryTestServer::acknowledged(const std::string& line)
{
	std::string answer;
	// Waiting for "OK" means the server has confirmed the command before the test goes on. The
	// failure text shows the command's first word only, as the hex after it can be long.
	if (!command(line) || !awaitLine("OK", answer, 10000))
		return ::testing::AssertionFailure() << "the test server did not take: " << line.substr(0, line.find(' '));
	return ::testing::AssertionSuccess();
}

::testing::AssertionResult TandryTestServer::page(const std::string& path, const std::string& html)
{
	return acknowledged("page " + path + " " + toHex(html));
}

::testing::AssertionResult TandryTestServer::status(const std::string& path, int code, const std::string& body)
{
	return acknowledged("status " + path + " " + std::to_string(code) + " " + toHex(body));
}

::testing::AssertionResult TandryTestServer::redirect(const std::string& path, const std::string& location)
{
	return acknowledged("redirect " + path + " " + toHex(location));
}

::testing::AssertionResult TandryTestServer::drop(const std::string& path) { return acknowledged("drop " + path); }

bool TandryTestServer::queueNextLine(int timeoutMs)
{
	std::string line;
	if (!readLine(line, timeoutMs))
		return false;
	queue(line);
	return true;
}

std::vector<std::string> TandryTestServer::pageRequests()
{
	while (queueNextLine(0))
	{
	}
	return Pages;
}

bool TandryTestServer::waitForPageRequests(std::size_t count, int timeoutMs)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
	// Pages is never emptied, so count is the total since the start: after two requests, pass 3 to
	// wait for one more.
	while (Pages.size() < count)
		if (!queueNextLine(remainingMs(deadline)))
			return false;
	return true;
}

::testing::AssertionResult TandryTestServer::answer(int function, const std::string& mode, const std::string& body)
{
	std::string line;
	if (!command("answer " + std::to_string(function) + " " + mode + " " + toHex(body)) || !awaitLine("OK", line, 10000))
		return ::testing::AssertionFailure() << "the test server did not take the answer";
	return ::testing::AssertionSuccess();
}

::testing::AssertionResult TandryTestServer::release()
{
	std::string line;
	if (!command("release") || !awaitLine("OK", line, 10000))
		return ::testing::AssertionFailure() << "the test server did not take the release";
	return ::testing::AssertionSuccess();
}

::testing::AssertionResult TandryTestServer::nextRequest(SRequest& request, int timeoutMs)
{
	std::string line;
	// Requests queued during other waits arrived earlier, so they are handed out first to keep the
	// order.
	if (!QueuedRequests.empty())
	{
		line = QueuedRequests.front();
		QueuedRequests.erase(QueuedRequests.begin());
	}
	else if (!awaitLine("REQUEST ", line, timeoutMs))
	{
		return ::testing::AssertionFailure() << "no request reached the test server within " << timeoutMs << " ms";
	}
	// The search starts after the eight characters of "REQUEST ". For "REQUEST 4142 43", split is
	// 12, raw becomes "AB" and decoded "C". Without a second space, raw takes the rest and decoded
	// is empty.
	const std::size_t split = line.find(' ', 8);
	request.raw = fromHex(line.substr(8, split - 8));
	request.decoded = split == std::string::npos ? std::string() : fromHex(line.substr(split + 1));
	return ::testing::AssertionSuccess();
}

std::vector<std::string> TandryTestServer::decode(const std::vector<std::string>& packed)
{
	std::string commandLine = "python3 '" + scriptPath() + "' --decode";
	for (const std::string& text : packed)
		commandLine += " '" + text + "'";
	std::vector<std::string> decoded;
	FILE* output = popen(commandLine.c_str(), "r");
	if (output == nullptr)
		return decoded;
	char line[65536];
	while (std::fgets(line, sizeof(line), output) != nullptr)
	{
		std::string hex = line;
		while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r'))
			hex.pop_back();
		// One result for each output line, in the order printed; if popen() fails, the list is
		// empty.
		decoded.push_back(fromHex(hex));
	}
	pclose(output);
	return decoded;
}
