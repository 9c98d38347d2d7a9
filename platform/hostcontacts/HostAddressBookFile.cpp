/*
 * Turns the text of an address-book file into people, appending to the caller's list. read loads
 * the whole file and hands it to parse, which uses split three times over: for lines, for fields
 * and for mails.
 */
#include "hostcontacts/HostAddressBookFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace host
{
namespace
{
// A line longer than this is no card of a person; it is skipped rather than kept whole.
constexpr std::size_t kMaxLineBytes = 4096;

// Empty parts are kept, so the result has one part more than there are separators: "Ann||" gives
// "Ann", "" and "", and empty text gives one empty part. parse relies on this to count fields.
std::vector<std::string> split(const std::string& text, char separator)
{
	std::vector<std::string> parts;
	std::size_t start = 0;
	for (;;)
	{
		const std::size_t end = text.find(separator, start);
		parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
		if (end == std::string::npos)
			return parts;
		start = end + 1;
	}
}
} // namespace

bool HostAddressBookFile::read(const std::string& path, std::vector<SHostPerson>& people)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	parse(text, path, people);
	return true;
}

void HostAddressBookFile::parse(const std::string& text, const std::string& name, std::vector<SHostPerson>& people)
{
	int number = 0;
	for (std::string line : split(text, '\n'))
	{
		// Counted before blank lines are skipped, so the number matches the line in the file.
		++number;
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (line.empty())
			continue;
		const std::vector<std::string> fields = split(line, '|');
		// Checked after the final CR is gone, so a CR found now lies inside the line.
		const bool control = line.find('\0') != std::string::npos || line.find('\r') != std::string::npos;
		if (fields.size() != 3 || control || line.size() > kMaxLineBytes)
		{
			std::fprintf(stderr, "address book %s line %d: not \"first|last|mail,mail\"; skipped\n", name.c_str(), number);
			continue;
		}
		SHostPerson person;
		person.firstName = fields[0];
		person.lastName = fields[1];
		for (const std::string& mail : split(fields[2], ','))
		{
			if (!mail.empty())
				person.emails.push_back(mail);
		}
		people.push_back(person);
	}
}

} // namespace host
