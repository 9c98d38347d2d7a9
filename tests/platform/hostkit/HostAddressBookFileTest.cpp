/*
 * Checks how an address book text of "first|last|mail,mail" lines becomes a list of people, first
 * from a string and then from a file. The parsed list is flattened to one string, so a whole
 * result is compared at once. Lines that do not fit the form are checked through what the parser
 * writes to stderr, which is captured around each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/TempDir.h"
#include "hostcontacts/HostAddressBookFile.h"

namespace
{

std::string describe(const std::vector<host::SHostPerson>& people)
{
	std::string out;
	for (const host::SHostPerson& p : people)
	{
		out += p.firstName + "/" + p.lastName + ":";
		for (const std::string& mail : p.emails)
			out += mail + ";";
		out += "\n";
	}
	return out;
}

TEST(HostAddressBookFile, ReadsOnePersonALineAndSkipsMalformedLinesNamingThem)
{
	struct SCase
	{
		const char* what;
		std::string text;
		const char* people;
		std::vector<int> skipped; // line numbers named on stderr
	};
	const std::string longLine = "Long|" + std::string(5000, 'x') + "|a@x\n";
	// The skipped numbers count from 1 and include good lines, so in the third-last kind of input,
	// bad lines around a good one give 1 and 3. The text with a NUL passes its length, 8 + 7 + 5 =
	// 20 bytes, because a plain literal would end at the NUL.
	const SCase cases[] = {
		{"names and mails", "Zoe||zoe@x\nadam|Lind|a@x,b@y\n", "Zoe/:zoe@x;\nadam/Lind:a@x;b@y;\n", {}},
		{"no mail, no name", "Carl|Ode|\n||n@x", "Carl/Ode:\n/:n@x;\n", {}},
		{"CR LF and empty mails", "\xC3\x89mile||,e@x,,\r\n", "\xC3\x89mile/:e@x;\n", {}},
		{"blank lines say nothing", "\n\r\nAnna||\n\n", "Anna/:\n", {}},
		{"too few and too many fields", "only|two\nA||a@x\na|b|c|d\n", "A/:a@x;\n", {1, 3}},
		{"a NUL or a lone CR inside", std::string("Nul\0l||\nCr\rx||\nOk||\n", 20), "Ok/:\n", {1, 2}},
		{"a line past the limit", longLine + "B||\n", "B/:\n", {1}},
	};
	for (const SCase& c : cases)
	{
		std::vector<host::SHostPerson> people;
		// Capture has to be started before parse and collected right after it, so each case sees
		// its own messages.
		testing::internal::CaptureStderr();
		host::HostAddressBookFile::parse(c.text, "book.txt", people);
		const std::string err = testing::internal::GetCapturedStderr();
		EXPECT_EQ(c.people, describe(people)) << c.what;
		std::string expected;
		for (int line : c.skipped)
			expected += "address book book.txt line " + std::to_string(line) + ": not \"first|last|mail,mail\"; skipped\n";
		EXPECT_EQ(expected, err) << c.what;
	}
}

TEST(HostAddressBookFile, AFileAppendsItsPeopleAndAMissingOneReadsNothing)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("book.txt", "B||b@x\n"));
	// Starts with one person already in the list to show that reading adds to it and does not
	// replace it.
	std::vector<host::SHostPerson> people = {{"A", "", {}}};
	EXPECT_TRUE(host::HostAddressBookFile::read(dir.file("book.txt"), people));
	EXPECT_EQ("A/:\nB/:b@x;\n", describe(people));
	EXPECT_FALSE(host::HostAddressBookFile::read(dir.file("none.txt"), people));
	EXPECT_EQ(2u, people.size());
}

} // namespace
