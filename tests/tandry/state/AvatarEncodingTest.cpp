#include <gtest/gtest.h>

#include <string>

#include "TandryManager/TandryBase64.h"

namespace
{

TEST(AvatarEncoding, IsStandardBase64WithPadding)
{
	struct SCase { const char* bytes; const char* text; };
	const SCase cases[] = {
		{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
		{"\xff\xfe", "//4="},
	};
	for (const SCase& c : cases)
	{
		const std::string bytes = c.bytes;
		EXPECT_EQ(c.text, TandryBase64::Encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())))
			<< c.bytes;
	}
	EXPECT_EQ("", TandryBase64::Encode(nullptr, 4));
}

} // namespace
