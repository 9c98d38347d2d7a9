#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TandryManager/client/SSEncDec.h"
#include "tandry/support/TandryTestServer.h"

namespace
{

std::string packed(const std::string& bytes)
{
	char* text = SSEncDec_Bytes2Blob(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
	std::string result = text ? text : "<null>";
	delete[] text;
	return result;
}

TEST(RequestPacking, AlphabetHas64DistinctQuerySafeCharacters)
{
	std::set<char> seen;
	for (int i = 0; i < 64; ++i)
	{
		const char c = Tandry_SSEncDec_GetCharFromKeyByIndex(i);
		const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
		EXPECT_TRUE(letterOrDigit || c == '-' || c == '_') << "index " << i;
		seen.insert(c);
	}
	EXPECT_EQ(64u, seen.size());
	EXPECT_EQ('\0', Tandry_SSEncDec_GetCharFromKeyByIndex(64));
	EXPECT_EQ('\0', Tandry_SSEncDec_GetCharFromKeyByIndex(-1));
}

TEST(RequestPacking, GivesFourCharactersPerThreeBytesWithoutPadding)
{
	const char zero = Tandry_SSEncDec_GetCharFromKeyByIndex(0);
	EXPECT_EQ("", packed(""));
	EXPECT_EQ(2u, packed("a").size());
	EXPECT_EQ(3u, packed("ab").size());
	EXPECT_EQ(4u, packed("abc").size());
	EXPECT_EQ(6u, packed("abcd").size());
	EXPECT_EQ(std::string(4, zero), packed(std::string(3, '\0')));
	// Least significant bit first: byte 0x01 sets bit 0 of the first group.
	EXPECT_EQ(std::string() + Tandry_SSEncDec_GetCharFromKeyByIndex(1) + zero, packed("\x01"));
	// 0xFF: the first group's six bits, then the last two in the second group.
	EXPECT_EQ(std::string() + Tandry_SSEncDec_GetCharFromKeyByIndex(63) + Tandry_SSEncDec_GetCharFromKeyByIndex(3), packed("\xff"));

	char* fromText = SSEncDec_String2Blob("f|86|");
	EXPECT_EQ(packed("f|86|"), fromText);
	delete[] fromText;
	EXPECT_EQ(nullptr, SSEncDec_String2Blob(nullptr));
}

TEST(RequestPacking, TheServersDecoderGivesBackEveryByte)
{
	std::string allBytes;
	for (int b = 0; b < 256; ++b)
		allBytes += static_cast<char>(b);
	const std::vector<std::string> originals = {"", "a", "ab", "abc", "f|86|i|1234|u|u9|", allBytes};
	std::vector<std::string> texts;
	for (const std::string& original : originals)
		texts.push_back(packed(original));
	const std::vector<std::string> decoded = TandryTestServer::decode(texts);
	ASSERT_EQ(originals.size(), decoded.size());
	for (std::size_t i = 0; i < originals.size(); ++i)
		EXPECT_EQ(originals[i], decoded[i]) << "text " << i;
}

} // namespace
