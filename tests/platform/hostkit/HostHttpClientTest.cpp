// Test label: threads
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

#include "hosthttp/HostHttpClient.h"
#include "platform/support/LoopbackHttpServer.h"

namespace
{

// Ten seconds is ample for a loopback server; tests about time-outs replace the value.
host::SHostUrlRequest requestFor(const std::string& url)
{
	host::SHostUrlRequest request;
	request.url = url;
	request.timeoutSeconds = 10;
	return request;
}

TEST(HostHttpClient, SendsARequestAndReadsTheAnswer)
{
	LoopbackHttpServer server;
	// The answer is registered by path alone and still serves a request that carries a query.
	server.answer("/tandry/", LoopbackHttpServer::ok("<title>Home</title>"));
	host::SHostHttpResponse response;
	ASSERT_TRUE(host::HostHttpClient::fetch(requestFor(server.base() + "/tandry/?lg=EN#frag"), response)) << response.error;
	EXPECT_EQ(200, response.status);
	EXPECT_EQ("<title>Home</title>", response.body);
	ASSERT_EQ(1u, server.requests().size());
	// The whole request is compared, so an added header fails here too. The query is sent, while
	// the fragment "#frag" stays with the client.
	EXPECT_EQ("GET /tandry/?lg=EN HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\nConnection: close\r\n\r\n",
			  server.requests()[0]);
}

TEST(HostHttpClient, PostsAFormBody)
{
	LoopbackHttpServer server;
	server.answer("/tandry/friends/search-friends", LoopbackHttpServer::ok("found"));
	host::SHostUrlRequest request = requestFor(server.base() + "/tandry/friends/search-friends");
	request.method = "POST";
	request.body = "&mail[]=a@x&mail[]=b@y";
	host::SHostHttpResponse response;
	ASSERT_TRUE(host::HostHttpClient::fetch(request, response)) << response.error;
	EXPECT_EQ("found", response.body);
	const std::string sent = server.requests().at(0);
	// Each "&mail[]=a@x" part is 11 bytes, so the length is 22. The body goes out as given, with
	// its brackets and leading ampersand unescaped.
	EXPECT_NE(std::string::npos, sent.find("\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 22\r\n\r\n&mail[]=a@x&mail[]=b@y"))
		<< sent;
}

TEST(HostHttpClient, ReportsWhyNoAnswerCame)
{
	LoopbackHttpServer server;
	// An empty answer makes the server take the request and send nothing, which is what lets the
	// client's time-out run.
	server.answer("/silent", "");
	// A port that was free a moment ago: nothing listens there.
	const int probe = socket(AF_INET, SOCK_STREAM, 0);
	// The zeroed port asks the system to choose a free one; getsockname below reads back which it
	// was.
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t size = sizeof(address);
	ASSERT_EQ(0, bind(probe, reinterpret_cast<sockaddr*>(&address), size));
	getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
	// The socket was bound but never listened, and closing it releases the port, so a connection
	// there is refused at once.
	close(probe);
	const std::string closedPort = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

	struct Case
	{
		std::string url;
		double timeout;
		const char* because;
	};
	// The https row carries "secret" in its query for the check at the end of the loop. The silent
	// server gets 0.2 seconds so that the time-out case stays quick.
	const Case cases[] = {
		{"https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/tandry/?pass=secret", 10, "cannot connect"},
		{"ftp://service.example/", 10, "unsupported scheme"},
		{"not an address", 10, "not an address"},
		{closedPort, 10, "cannot connect"},
		{server.base() + "/silent", 0.2, "timed out"},
	};
	for (const Case& c : cases)
	{
		host::SHostUrlRequest request = requestFor(c.url);
		request.timeoutSeconds = c.timeout;
		host::SHostHttpResponse response;
		EXPECT_FALSE(host::HostHttpClient::fetch(request, response)) << c.url;
		// Only a fragment of the message is matched, since the rest may name the address or a
		// system reason.
		EXPECT_NE(std::string::npos, response.error.find(c.because)) << c.url << ": " << response.error;
		EXPECT_EQ(std::string::npos, response.error.find("secret")) << "an error never repeats the query";
	}
}

// What the callers were given by each kind of answer: the web views follow redirects themselves,
// so the client hands a redirect back as it came.
TEST(HostHttpClient, GivesCallersTheAnswerEachServerBehaviourMeans)
{
	LoopbackHttpServer server;
	server.answer("/moved", LoopbackHttpServer::redirect(302, "/tandry/"));
	// The chunk sizes are hexadecimal: 4, b (11) and 5 bytes. The tags are split across chunks on
	// purpose, so the body is right only if the pieces are joined without gaps.
	server.answer("/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n<tit\r\nb\r\nle>Home</ti\r\n5\r\ntle>!\r\n0\r\n\r\n");
	server.answer("/slow", "");
	// Promises 100 bytes and delivers the 9 of "only this", so the connection ends before the body
	// is complete.
	server.answer("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
	server.answer("/garbage", "this is not an answer at all\r\n\r\n");
	// The claimed length alone is close to a gigabyte, and the few bytes sent are nowhere near it.
	server.answer("/huge", "HTTP/1.1 200 OK\r\nContent-Length: 999999999\r\n\r\nstart of it");
	server.answer("/badchunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n");

	struct Case
	{
		std::string path;
		double timeout;
		bool answered;
		int status;
		std::string body;
		std::string location;
		const char* because;
	};
	// For rows that expect no answer, status, body and location are not compared. An empty reason
	// matches any message, because searching for an empty string succeeds at position 0; those
	// rows still require that some error is given.
	const Case cases[] = {
		{"/moved", 10, true, 302, "", "/tandry/", ""},
		{"/chunked", 10, true, 200, "<title>Home</title>!", "", ""},
		{"/slow", 0.3, false, 0, "", "", "timed out"},
		{"/cut", 10, false, 0, "", "", ""},
		{"/garbage", 10, false, 0, "", "", ""},
		{"/badchunk", 10, false, 0, "", "", ""},
		{"/huge", 10, false, 0, "", "", ""},
	};
	for (const Case& c : cases)
	{
		host::SHostUrlRequest request = requestFor(server.base() + c.path);
		request.timeoutSeconds = c.timeout;
		host::SHostHttpResponse response;
		EXPECT_EQ(c.answered, host::HostHttpClient::fetch(request, response)) << c.path << ": " << response.error;
		if (c.answered)
		{
			EXPECT_EQ(c.status, response.status) << c.path;
			EXPECT_EQ(c.body, response.body) << c.path;
			// The server's header is looked up by a lower-case name, and a missing one has to come
			// back as an empty string.
			EXPECT_EQ(c.location, response.header("location")) << c.path;
			EXPECT_TRUE(response.error.empty()) << c.path;
		}
		else
		{
			EXPECT_FALSE(response.error.empty()) << c.path;
			EXPECT_NE(std::string::npos, response.error.find(c.because)) << c.path << ": " << response.error;
		}
	}
}

// A transfer nobody wants any more stops when its flag is raised, not when its time-out ends.
TEST(HostHttpClient, ARaisedCancelFlagStopsTheTransfer)
{
	LoopbackHttpServer server;
	server.answer("/slow", "");
	host::SHostUrlRequest request = requestFor(server.base() + "/slow");
	// Far longer than the test should take, so an early end can be put down to the flag.
	request.timeoutSeconds = 60;
	// Shared ownership keeps the flag alive for the request and the raising thread alike, and the
	// atomic lets one write while the other reads.
	auto cancel = std::make_shared<std::atomic<bool>>(false);
	request.cancel = cancel;
	std::thread raiser([&server, cancel] {
		// Waits until the server has the request, so the flag goes up during the transfer and not
		// before it starts.
		server.waitForRequests(1);
		cancel->store(true);
	});
	host::SHostHttpResponse response;
	// An ASSERT here would return on failure and destroy a thread that has not been joined, which
	// ends the whole process.
	EXPECT_FALSE(host::HostHttpClient::fetch(request, response));
	raiser.join();
	EXPECT_NE(std::string::npos, response.error.find("cancelled")) << response.error;
}

TEST(HostHttpClient, RefusesHeaderLinesThatWouldSplitTheRequest)
{
	host::SHostUrlRequest request = requestFor("http://127.0.0.1:9/");
	// The CR LF inside the value would end the X-Tag line and make "Injected: yes" a header of its
	// own.
	request.headers.emplace_back("X-Tag", "a\r\nInjected: yes");
	host::SHostHttpResponse response;
	EXPECT_FALSE(host::HostHttpClient::fetch(request, response));
	// The reason matters: a failed connection would also return false, but with another message.
	EXPECT_NE(std::string::npos, response.error.find("malformed"));
}

} // namespace
