// Test label: threads
#include <gtest/gtest.h>

#include <string>

#include "Hub/TandryHubTexts.h"
#include "hosthttp/HostHttpClient.h"
#include "tandry/support/TandryHubFixture.h"
#include "tandry/support/TestCertificates.h"

namespace
{

// Lines of text on stderr that start with the host's mark.
int hostLines(const std::string& err)
{
	int count = 0;
	for (std::size_t at = err.find("[host] "); at != std::string::npos; at = err.find("[host] ", at + 1))
		++count;
	return count;
}

// The client over HTTPS against the loopback server with each kind of certificate: only the one
// the test's CA signed for this address is taken, and only while the client is told of the CA.
TEST(HubSecureConnection, TheClientTakesOnlyACertificateItCanVerify)
{
	TestCertificates certificates;
	ASSERT_TRUE(certificates.make());
	struct Case
	{
		TestCertificates::E_SERVER server;
		bool withCa;
		bool answered;
		const char* because;
	};
	const Case cases[] = {
		{TestCertificates::ES_GOOD, true, true, ""},
		{TestCertificates::ES_GOOD, false, false, "certificate"},
		{TestCertificates::ES_EXPIRED, true, false, "expired"},
		{TestCertificates::ES_OTHER_HOST, true, false, "subject name"},
		{TestCertificates::ES_UNKNOWN_CA, true, false, "certificate"},
	};
	for (const Case& c : cases)
	{
		TandryTestServer server;
		server.useTls(certificates.certificateFile(c.server), certificates.keyFile(c.server));
		ASSERT_TRUE(server.start());
		ASSERT_TRUE(server.page("/tandry/", "<title>Home</title>"));
		std::unique_ptr<ScopedExtraCa> ca = c.withCa ? std::make_unique<ScopedExtraCa>(certificates.caFile()) : nullptr;
		host::SHostUrlRequest request;
		request.url = server.base() + "/tandry/?pass=secret";
		request.timeoutSeconds = 10;
		host::SHostHttpResponse response;
		::testing::internal::CaptureStderr();
		const bool answered = host::HostHttpClient::fetch(request, response);
		const std::string err = ::testing::internal::GetCapturedStderr();
		EXPECT_EQ(c.answered, answered) << c.server << ": " << response.error;
		if (c.answered)
		{
			EXPECT_EQ(200, response.status);
			EXPECT_EQ("<title>Home</title>", response.body);
			EXPECT_EQ(0, hostLines(err)) << err;
			continue;
		}
		EXPECT_TRUE(response.body.empty() && response.headers.empty() && response.status == 0) << "nothing of a refused answer is kept";
		EXPECT_NE(std::string::npos, response.error.find("secure connection to 127.0.0.1")) << response.error;
		EXPECT_NE(std::string::npos, response.error.find(c.because)) << c.server << ": " << response.error;
		EXPECT_EQ(1, hostLines(err)) << err;
		EXPECT_NE(std::string::npos, err.find(response.error)) << err;
		EXPECT_EQ(std::string::npos, err.find("secret")) << "the query is never logged";
	}
}

// The hub over HTTPS with the certificate the server presents, the test's CA given to the client.
template <TestCertificates::E_SERVER Kind>
class SecureHubFixture : public TandryHubFixture
{
protected:
	::testing::AssertionResult startServer() override
	{
		const ::testing::AssertionResult made = Certificates.make();
		if (!made)
			return made;
		Ca = std::make_unique<ScopedExtraCa>(Certificates.caFile());
		Server.useTls(Certificates.certificateFile(Kind), Certificates.keyFile(Kind));
		return Server.start();
	}
	TestCertificates Certificates;
	std::unique_ptr<ScopedExtraCa> Ca;
};

using HubOverHttps = SecureHubFixture<TestCertificates::ES_GOOD>;
using HubOverUntrustedHttps = SecureHubFixture<TestCertificates::ES_UNKNOWN_CA>;

TEST_F(HubOverHttps, OpensItsHomePageAndFollowsItsLinks)
{
	ASSERT_EQ(0u, address("/").find("https://127.0.0.1:"));
	servePage("/tandry/", html("Home", {address("/tandry/friends/")}));
	open();
	EXPECT_EQ("Home", current().page().title());
	click(0);
	EXPECT_EQ("Friends", current().page().title());
	EXPECT_TRUE(Server.violations().empty());
}

// A certificate the client cannot verify is a network failure like a refused connection: the hub
// gives up on its first page after its watchdog's time with the network alert.
TEST_F(HubOverUntrustedHttps, ShowsTheNetworkErrorAsForARefusedConnection)
{
	::testing::internal::CaptureStderr();
	open(1);
	const std::string err = ::testing::internal::GetCapturedStderr();
	EXPECT_EQ(1, hostLines(err)) << err;
	EXPECT_NE(std::string::npos, err.find("secure connection to 127.0.0.1")) << err;
	EXPECT_TRUE(Server.pageRequests().empty()) << "no request went over the refused connection";
	ASSERT_TRUE(Loop.advance(25.1));
	EXPECT_FALSE(Hub->isInTandry());
	ASSERT_EQ(1u, Bridge.alerts.size());
	EXPECT_EQ(tandry::TXT_TANDRY_NET_ERROR[1], Bridge.alerts[0].message);
}

} // namespace
