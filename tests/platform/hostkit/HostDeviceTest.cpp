/*
 * Checks that device queries answer from the bridge's settings, which each test changes and then
 * resets. The model query follows the sysctlbyname pattern of two calls, one for the size and one
 * for the bytes, with 0 for success and -1 for failure.
 */
#include <gtest/gtest.h>

#include "bridge/HostBridge.h"
#include "hostdevice/HostDevice.h"

namespace
{

TEST(HostDevice, AnswersTheModelAsTheSystemQueryDoes)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	bridge.Reset();
	bridge.deviceModel = "iPhone2,1";
	std::size_t size = 0;
	ASSERT_EQ(0, host::HostDevice::sysctlByName("hw.machine", nullptr, &size));
	// "iPhone2,1" has 9 characters and the closing NUL makes 10, which is also the size of the
	// buffer below.
	EXPECT_EQ(10u, size);
	char model[10];
	ASSERT_EQ(0, host::HostDevice::sysctlByName("hw.machine", model, &size));
	EXPECT_STREQ("iPhone2,1", model);
	char small[4];
	size = sizeof(small);
	// Four bytes cannot hold the ten needed, so the call fails; an unknown name and a missing size
	// pointer fail the same way.
	EXPECT_EQ(-1, host::HostDevice::sysctlByName("hw.machine", small, &size));
	EXPECT_EQ(-1, host::HostDevice::sysctlByName("kern.hostname", nullptr, &size));
	EXPECT_EQ(-1, host::HostDevice::sysctlByName("hw.machine", nullptr, nullptr));
	bridge.Reset();
}

TEST(HostDevice, TheIdentifierIsTheFixedSetting)
{
	host::HostBridge& bridge = host::HostBridge::Get();
	bridge.Reset();
	EXPECT_EQ(std::string(40, '0'), host::HostDevice::uniqueIdentifier());
	bridge.deviceIdentifier = "TESTUDID";
	bridge.systemVersion = "3.1.2";
	bridge.localeCountry = "FR";
	EXPECT_EQ("TESTUDID", host::HostDevice::uniqueIdentifier());
	EXPECT_EQ("3.1.2", host::HostDevice::systemVersion());
	EXPECT_EQ("FR", host::HostDevice::currentLocaleCountry());
	bridge.Reset();
}

} // namespace
