// Test label: threads
#include <gtest/gtest.h>

#include <string>

#include "TandryManager/client/KynoPlayerHttp.h"
#include "TandryManager/client/KynoPlayerSocket.h"
#include "TandryManager/client/KynoPlayerWebComponent.h"
#include "brix/Clock.h"
#include "tandry/support/TandryRecorders.h"
#include "tandry/support/TandryStepping.h"
#include "tandry/support/TandryTestFolders.h"
#include "tandry/support/TandryTestServer.h"

namespace
{

class WebLoopback : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(Server.start());
		Folders.writeLoopbackConfig(Server.port());
		Component = std::make_unique<tandry::KynoPlayerWebComponent>();
		Component->RegisterObserver(&Observer);
		Where = "127.0.0.1:" + std::to_string(Server.port());
	}

	bool runUntilAnswered()
	{
		return stepUntil([&] { Component->Update(); }, [&] { return !Observer.calls.empty(); });
	}

	int socketState() { return Component->GetHttp()->GetSocket()->GetState(); }

	TandryTestServer Server;
	TandryTestFolders Folders;
	RecordingObserver Observer;
	std::unique_ptr<tandry::KynoPlayerWebComponent> Component;
	std::string Where;
};

TEST_F(WebLoopback, AGetRequestIsByteExactAndItsAnswerReachesTheObserver)
{
	char text[] = "f|86|i|1234|u|u9";
	EXPECT_EQ(1, Component->SendByGet(text));
	ASSERT_TRUE(runUntilAnswered());
	TandryTestServer::SRequest request;
	ASSERT_TRUE(Server.nextRequest(request));
	EXPECT_EQ("f|86|i|1234|u|u9|", request.decoded) << "a closing '|' is added";
	const std::string prefix = "GET http://" + Where + "/kp/api.php?b=";
	EXPECT_EQ(prefix, request.raw.substr(0, prefix.size()));
	const std::string suffix = "&v=2 HTTP/1.1\r\nHost: " + Where + "\r\n\r\n";
	ASSERT_GT(request.raw.size(), suffix.size());
	EXPECT_EQ(suffix, request.raw.substr(request.raw.size() - suffix.size()));
	EXPECT_TRUE(Server.violations().empty()) << Server.violations().front();

	ASSERT_EQ(1u, Observer.calls.size());
	EXPECT_EQ("success", Observer.calls[0].kind);
	EXPECT_EQ(86, Observer.calls[0].function);
	EXPECT_EQ("7^a^b^10^c|9^a^b^20^c", Observer.calls[0].payload);
	EXPECT_FALSE(Component->IsRequestInFlight());
}

TEST_F(WebLoopback, APostRequestAnnouncesTheLengthOfItsWholeBody)
{
	char text[] = "f|66|i|1234|u|u9|k|saveFile|d|hello|";
	Component->SendByPost(text);
	ASSERT_TRUE(runUntilAnswered());
	TandryTestServer::SRequest request;
	ASSERT_TRUE(Server.nextRequest(request));
	EXPECT_EQ(text, request.decoded);
	const std::string body = request.body();
	EXPECT_EQ("POST http://" + Where + "/kp/api.php HTTP/1.1\r\nHost: " + Where +
				  "\r\nContent-type: application/x-www-form-urlencoded\r\nContent-length: " + std::to_string(body.size()) + "\r\n\r\n",
			  request.head());
	EXPECT_EQ("b=", body.substr(0, 2));
	EXPECT_EQ("&v=2", body.substr(body.size() - 4));
	EXPECT_TRUE(Server.violations().empty());
	ASSERT_EQ(1u, Observer.calls.size());
	EXPECT_EQ(66, Observer.calls[0].function);
}

TEST_F(WebLoopback, ARequestWithoutAnswerTimesOutAfter18SecondsAlsoAcrossTheClockWrap)
{
	brix::ManualClock clock;
	clock.SetWallOffsetMicroseconds(65530ull * 1000000u);   // 6 s before the client clock wraps
	ASSERT_TRUE(Server.answer(86, "silent", ""));
	char text[] = "f|86|i|1234|u|u9|";
	Component->SendByGet(text);
	ASSERT_TRUE(stepUntil([&] { Component->Update(); }, [&] { return socketState() == tandry::KynoPlayerSocket::STATE_RECEIVING; }));
	TandryTestServer::SRequest request;
	ASSERT_TRUE(Server.nextRequest(request));

	clock.AdvanceMilliseconds(18000);
	Component->Update();
	EXPECT_TRUE(Observer.calls.empty()) << "18000 ms are still within the time";
	clock.AdvanceMilliseconds(1);
	Component->Update();
	ASSERT_EQ(1u, Observer.calls.size());
	EXPECT_EQ("timeout", Observer.calls[0].kind);
	EXPECT_EQ(86, Observer.calls[0].function);
	EXPECT_FALSE(Component->IsRequestInFlight());
	EXPECT_EQ(-1, Component->GetFunctionId());
}

TEST_F(WebLoopback, AServerThatIsNotThereIsANetworkError)
{
	Folders.writeLoopbackConfig(1);   // nothing listens on port 1
	tandry::KynoPlayerWebComponent unreachable;
	unreachable.RegisterObserver(&Observer);
	char text[] = "f|86|i|1234|u|u9|";
	unreachable.SendByGet(text);
	ASSERT_TRUE(stepUntil([&] { unreachable.Update(); }, [&] { return !Observer.calls.empty(); }));
	EXPECT_EQ("network", Observer.calls[0].kind);
	EXPECT_EQ(86, unreachable.GetFunctionId()) << "the failed request's function stays known";
}

TEST_F(WebLoopback, ANewSendReplacesTheRequestInFlight)
{
	ASSERT_TRUE(Server.answer(86, "silent", ""));
	char first[] = "f|86|i|1234|u|u9|";
	Component->SendByGet(first);
	ASSERT_TRUE(stepUntil([&] { Component->Update(); }, [&] { return socketState() == tandry::KynoPlayerSocket::STATE_RECEIVING; }));
	char second[] = "f|85|i|1234|u|u9|t|3|";
	Component->SendByGet(second);
	ASSERT_TRUE(runUntilAnswered());
	ASSERT_EQ(1u, Observer.calls.size());
	EXPECT_EQ(85, Observer.calls[0].function);
}

TEST_F(WebLoopback, NothingTheUserSendsAppearsInTheLog)
{
	TandryLogCapture log;
	char text[] = "f|66|i|1234|u|secret-uid-77|k|saveFile|d|private-save-data|";
	Component->SendByPost(text);
	ASSERT_TRUE(runUntilAnswered());
	TandryTestServer::SRequest request;
	ASSERT_TRUE(Server.nextRequest(request));
	const std::string all = log.text();
	EXPECT_EQ(std::string::npos, all.find("secret-uid-77"));
	EXPECT_EQ(std::string::npos, all.find("private-save-data"));
	EXPECT_EQ(std::string::npos, all.find(request.body().substr(2, 20))) << "nor the packed form value";
	EXPECT_NE(std::string::npos, all.find("SendByPost buffer length"));
}

} // namespace
