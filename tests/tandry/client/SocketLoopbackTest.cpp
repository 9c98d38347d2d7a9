// Test label: threads
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "TandryManager/client/CIPhoneSocket.h"
#include "TandryManager/client/HostCache.h"
#include "TandryManager/client/KynoPlayerSocketObserver.h"
#include "TandryManager/client/SSEncDec.h"
#include "brix/Clock.h"
#include "tandry/support/TandryRecorders.h"
#include "tandry/support/TandryStepping.h"
#include "tandry/support/TandryTestServer.h"

namespace
{

using tandry::CIPhoneSocket;
using tandry::KynoPlayerSocket;

char kLoopbackHost[] = "127.0.0.1";

//! Gives the socket a fixed request and keeps the response it hands over.
class ScriptedOwner : public tandry::KynoPlayerSocketObserver
{
public:
	explicit ScriptedOwner(const std::string& request) : Request(request) {}
	char* GetRequestData() override { return Request.data(); }
	int GetRequestLength() override { return static_cast<int>(Request.size()); }
	void SetResponseData(char* data, int length) override
	{
		Response.assign(data, static_cast<std::size_t>(length));
		++Handovers;
	}

	std::string Request;
	std::string Response;
	int Handovers = 0;
};

//! A request the test server takes for function 65.
std::string storeDataRequest(int port)
{
	char* packed = SSEncDec_String2Blob("f|65|i|1234|u|u9|k|saveFile|");
	const std::string where = "127.0.0.1:" + std::to_string(port);
	const std::string text = "GET http://" + where + "/kp/api.php?b=" + packed + "&v=2 HTTP/1.1\r\nHost: " + where + "\r\n\r\n";
	delete[] packed;
	return text;
}

class SocketLoopback : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CIPhoneSocket::Startup();
		ASSERT_TRUE(Server.start());
		Owner = std::make_unique<ScriptedOwner>(storeDataRequest(Server.port()));
		Socket = std::make_unique<CIPhoneSocket>(kLoopbackHost, Server.port(), Owner.get());
	}

	//! Steps the socket until its state is one of the two.
	bool runUntilState(int state, int otherState = -1)
	{
		return stepUntil([&] { Socket->Run(); }, [&] { return Socket->GetState() == state || Socket->GetState() == otherState; });
	}

	//! Steps until the socket has read something (its receive log line).
	bool runUntilReceived(const TandryLogCapture& log)
	{
		return stepUntil([&] { Socket->Run(); }, [&] { return log.contains("CWin32Socket::Recv()"); });
	}

	TandryTestServer Server;
	std::unique_ptr<ScriptedOwner> Owner;
	std::unique_ptr<CIPhoneSocket> Socket;
};

TEST_F(SocketLoopback, ABodyInTwoChunksCompletesAtTheSecondWithExactlyItsLength)
{
	ASSERT_TRUE(Server.answer(65, "pause5", "f|65|r|s|ab"));
	TandryLogCapture log;
	Socket->Start();
	ASSERT_TRUE(runUntilReceived(log));
	for (int i = 0; i < 50; ++i)
		Socket->Run();
	EXPECT_EQ(KynoPlayerSocket::STATE_RECEIVING, Socket->GetState()) << "5 of 12 bytes are no answer yet";
	ASSERT_TRUE(Server.release());
	ASSERT_TRUE(runUntilState(KynoPlayerSocket::STATE_DONE, KynoPlayerSocket::STATE_ERROR));
	EXPECT_EQ(KynoPlayerSocket::STATE_DONE, Socket->GetState());
	EXPECT_EQ("f|65|r|s|ab", Owner->Response);
	EXPECT_EQ(1, Owner->Handovers);
	EXPECT_EQ(-1, Socket->GetSocket()) << "the connection is closed once the answer is handed over";
}

TEST_F(SocketLoopback, AnEmptyBodyWithLengthZeroCompletes)
{
	ASSERT_TRUE(Server.answer(65, "normal", ""));
	Socket->Start();
	ASSERT_TRUE(runUntilState(KynoPlayerSocket::STATE_DONE, KynoPlayerSocket::STATE_ERROR));
	EXPECT_EQ(KynoPlayerSocket::STATE_DONE, Socket->GetState());
	EXPECT_EQ("", Owner->Response);
	EXPECT_EQ(1, Owner->Handovers);
}

TEST_F(SocketLoopback, AHeaderThatComesInTwoReadsStillCompletes)
{
	ASSERT_TRUE(Server.answer(65, "headersplit", "f|65|r|s|x"));
	TandryLogCapture log;
	Socket->Start();
	ASSERT_TRUE(runUntilReceived(log));
	ASSERT_TRUE(Server.release());
	ASSERT_TRUE(runUntilState(KynoPlayerSocket::STATE_DONE, KynoPlayerSocket::STATE_ERROR));
	EXPECT_EQ("f|65|r|s|x", Owner->Response);
}

TEST_F(SocketLoopback, ALowerCaseLengthFieldNeverCompletes)
{
	ASSERT_TRUE(Server.answer(65, "lower", "f|65|r|s|x"));
	TandryLogCapture log;
	Socket->Start();
	ASSERT_TRUE(runUntilReceived(log));
	for (int i = 0; i < 200; ++i)
		Socket->Run();
	EXPECT_EQ(KynoPlayerSocket::STATE_RECEIVING, Socket->GetState());
	EXPECT_EQ(0, Owner->Handovers);
}

TEST_F(SocketLoopback, AServerClosingAfterHalfTheBodyIsAnError)
{
	ASSERT_TRUE(Server.answer(65, "half", "f|65|r|s|0123456789"));
	Socket->Start();
	ASSERT_TRUE(runUntilState(KynoPlayerSocket::STATE_ERROR, KynoPlayerSocket::STATE_DONE));
	EXPECT_EQ(KynoPlayerSocket::STATE_ERROR, Socket->GetState());
	EXPECT_TRUE(Socket->IsErrorOccurred());
	EXPECT_EQ(0, Owner->Handovers);
}

TEST_F(SocketLoopback, CancelEndsARequestInFlightButNotAFinishedOne)
{
	ASSERT_TRUE(Server.answer(65, "silent", ""));
	Socket->Start();
	ASSERT_TRUE(runUntilState(KynoPlayerSocket::STATE_RECEIVING));
	ASSERT_GE(Socket->GetSocket(), 0);
	Socket->Cancel();
	EXPECT_EQ(KynoPlayerSocket::STATE_CANCELLED, Socket->GetState());
	EXPECT_EQ(-1, Socket->GetSocket());
	EXPECT_FALSE(Socket->IsInProgress());

	ASSERT_TRUE(Server.answer(65, "normal", "f|65|r|s|"));
	Socket->Start();
	ASSERT_TRUE(runUntilState(KynoPlayerSocket::STATE_DONE, KynoPlayerSocket::STATE_ERROR));
	Socket->Cancel();
	EXPECT_EQ(KynoPlayerSocket::STATE_DONE, Socket->GetState());
}

TEST_F(SocketLoopback, SelectTakesOnlyReadOrWrite)
{
	EXPECT_EQ(-1, Socket->Select(KynoPlayerSocket::XSOCKET_SELECT_READ)) << "no descriptor yet";
	ASSERT_TRUE(Socket->CreateSocket());
	EXPECT_EQ(-1, Socket->Select(static_cast<KynoPlayerSocket::XSocketSelectFlag>(2)));
}

TEST_F(SocketLoopback, AClosedPortFailsTheConnect)
{
	const int closedPort = [] {
		const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in address{};
		address.sin_family = AF_INET;
		address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
		socklen_t size = sizeof(address);
		::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
		::close(probe);
		return static_cast<int>(ntohs(address.sin_port));
	}();
	CIPhoneSocket refused(kLoopbackHost, closedPort, Owner.get());
	refused.Start();
	ASSERT_TRUE(stepUntil([&] { refused.Run(); }, [&] { return !refused.IsInProgress(); }));
	EXPECT_EQ(KynoPlayerSocket::STATE_ERROR, refused.GetState());
	EXPECT_EQ(-1, refused.GetSocket());
}

// Host lookups, with a resolver the test controls.
std::atomic<int> ResolverCalls{0};
std::mutex ResolverLock;
std::condition_variable ResolverChanged;
bool ResolverReleased = false;
bool ResolverAnswers = true;

bool countingResolver(const char* name, tandry::SHostEntry& entry)
{
	++ResolverCalls;
	entry.addressLength = 4;
	const unsigned char loopback[4] = {127, 0, 0, 1};
	std::memcpy(entry.address, loopback, 4);
	return ResolverAnswers;
}

bool blockedResolver(const char* name, tandry::SHostEntry& entry)
{
	std::unique_lock<std::mutex> hold(ResolverLock);
	ResolverChanged.wait_for(hold, std::chrono::seconds(10), [] { return ResolverReleased; });
	++ResolverCalls;
	return false;
}

class HostLookup : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CIPhoneSocket::Startup();
		ResolverCalls = 0;
		ResolverReleased = false;
		ResolverAnswers = true;
	}
	void TearDown() override { tandry::HostCache::SetResolver(nullptr); }

	//! Asks until the entry is known.
	static tandry::SHostEntry* lookUp(CIPhoneSocket& socket, char* name)
	{
		tandry::SHostEntry* entry = nullptr;
		stepUntil([&] { entry = socket.GetHostByName(name); }, [&] { return entry != nullptr; });
		return entry;
	}
};

TEST_F(HostLookup, ACachedHostIsAnsweredAtOnceWithoutANewLookup)
{
	tandry::HostCache::SetResolver(countingResolver);
	char name[] = "service.test";
	CIPhoneSocket first(name, 80, nullptr);
	EXPECT_EQ(nullptr, first.GetHostByName(name)) << "the first ask starts the lookup";
	ASSERT_NE(nullptr, lookUp(first, name));
	EXPECT_EQ(1, ResolverCalls.load());
	EXPECT_EQ(1, tandry::l_count);

	TandryLogCapture log;
	CIPhoneSocket second(name, 80, nullptr);
	tandry::SHostEntry* entry = second.GetHostByName(name);
	ASSERT_NE(nullptr, entry);
	EXPECT_EQ(127, entry->address[0]);
	EXPECT_EQ(1, ResolverCalls.load()) << "no second lookup";
	EXPECT_TRUE(log.contains("GetHostByName() Existed service.test"));
}

TEST_F(HostLookup, NamesOf1024CharactersOrMoreAreRefused)
{
	std::string longName(1024, 'h');
	CIPhoneSocket socket(longName.data(), 80, nullptr);
	EXPECT_EQ(nullptr, socket.GetHostByName(longName.data()));
	EXPECT_EQ(nullptr, socket.GetHostByName(nullptr));
}

TEST_F(HostLookup, AFifthHostStillConnectsThoughTheCacheIsFull)
{
	tandry::HostCache::SetResolver(countingResolver);
	char names[5][16] = {"h1.test", "h2.test", "h3.test", "h4.test", "h5.test"};
	for (auto& name : names)
	{
		CIPhoneSocket socket(name, 80, nullptr);
		ASSERT_NE(nullptr, lookUp(socket, name)) << name;
	}
	EXPECT_EQ(tandry::kHostCacheSize, tandry::l_count);
}

TEST_F(HostLookup, AFailedLookupFailsItsRequestAndTheNextRequestLooksAgain)
{
	tandry::HostCache::SetResolver(countingResolver);
	ResolverAnswers = false;
	char name[] = "missing.test";
	ScriptedOwner owner("GET / HTTP/1.1\r\n\r\n");
	CIPhoneSocket socket(name, 80, &owner);
	socket.Start();
	ASSERT_TRUE(stepUntil([&] { socket.Run(); }, [&] { return !socket.IsInProgress(); }));
	EXPECT_EQ(KynoPlayerSocket::STATE_ERROR, socket.GetState());
	EXPECT_EQ(1, ResolverCalls.load());

	socket.Start();
	ASSERT_TRUE(stepUntil([&] { socket.Run(); }, [&] { return !socket.IsInProgress(); }));
	EXPECT_EQ(2, ResolverCalls.load()) << "one failed lookup does not disable the client";
}

TEST_F(HostLookup, ALookupWithoutAnswerFailsAfterTenSecondsAndOutlivesItsSocket)
{
	tandry::HostCache::SetResolver(blockedResolver);
	brix::ManualClock clock;
	char name[] = "slow.test";
	ScriptedOwner owner("GET / HTTP/1.1\r\n\r\n");
	{
		CIPhoneSocket socket(name, 80, &owner);
		socket.Start();
		socket.Run();
		clock.AdvanceMilliseconds(9999);
		socket.Run();
		EXPECT_EQ(KynoPlayerSocket::STATE_LOOKUP, socket.GetState());
		clock.AdvanceMilliseconds(1);
		socket.Run();
		EXPECT_EQ(KynoPlayerSocket::STATE_ERROR, socket.GetState());
	}
	// The socket is gone while its lookup still waits on the resolver; the lookup ends cleanly.
	{
		std::lock_guard<std::mutex> hold(ResolverLock);
		ResolverReleased = true;
	}
	ResolverChanged.notify_all();
	ASSERT_TRUE(stepUntil([] {}, [] { return ResolverCalls.load() == 1; }));
}

TEST(SocketToolkit, BindOnATakenPortTakesTheNextFreeOne)
{
	CIPhoneSocket holder(nullptr, 0, nullptr);
	ASSERT_TRUE(holder.CreateTcpSocket());
	char loopback[] = "127.0.0.1";
	const int taken = holder.Bind(loopback, 0);
	ASSERT_GT(taken, 0);
	ASSERT_TRUE(holder.Listen(1));

	CIPhoneSocket second(nullptr, 0, nullptr);
	ASSERT_TRUE(second.CreateTcpSocket());
	const int bound = second.Bind(loopback, static_cast<unsigned short>(taken));
	EXPECT_GT(bound, taken);
	EXPECT_LE(bound, taken + CIPhoneSocket::kBindAttempts);
	EXPECT_EQ(bound, second.GetSocketPort());
}

TEST(SocketToolkit, AcceptGivesTheConnectionWithItsPeer)
{
	CIPhoneSocket listener(nullptr, 0, nullptr);
	ASSERT_TRUE(listener.CreateTcpSocket());
	char loopback[] = "127.0.0.1";
	const int port = listener.Bind(loopback, 0);
	ASSERT_TRUE(listener.Listen(1));
	CIPhoneSocket client(nullptr, 0, nullptr);
	ASSERT_TRUE(client.ConnectTo(loopback, port));
	std::unique_ptr<KynoPlayerSocket> accepted(listener.Accept());
	ASSERT_NE(nullptr, accepted);
	EXPECT_STREQ("127.0.0.1", accepted->GetAcceptIP());
	EXPECT_EQ(client.GetSocketPort(), accepted->GetAcceptPort());
	EXPECT_EQ(1, accepted->GetSocketType());
}

} // namespace
