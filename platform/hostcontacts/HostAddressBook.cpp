/*
 * Holds a list of people and gives it out in two forms: sorted copies, and shared records that
 * stay the same object between calls. Sorting compares folded keys and leaves the list itself
 * untouched, while the records are cached in a mutable member that allPeople brings up to date on
 * each call.
 */
#include "hostcontacts/HostAddressBook.h"

#include <algorithm>

namespace host
{
namespace
{
// Base letters of U+00C0 to U+00FF (Latin-1 letters), lower case; '\0' keeps the character.
const char kLatin1Base[65] = "aaaaaaaceeeeiiiidnooooo\0ouuuuyts"
							 "aaaaaaaceeeeiiiidnooooo\0ouuuuyty";
} // namespace

HostAddressBook& HostAddressBook::Get()
{
	static HostAddressBook book;
	return book;
}

std::string HostAddressBook::sortKey(const std::string& name)
{
	std::string key;
	for (std::size_t i = 0; i < name.size(); ++i)
	{
		const unsigned char c = static_cast<unsigned char>(name[i]);
		// U+00C0 to U+00FF are the byte 0xC3 followed by 0x80 to 0xBF in UTF-8, so the second byte
		// less 0x80 is the table index: C3 89 (É) gives index 9, 'e'. C3 97 (the multiplication
		// sign) finds '\0', and both its bytes are kept.
		if (c == 0xC3 && i + 1 < name.size())
		{
			const unsigned char next = static_cast<unsigned char>(name[i + 1]);
			if (next >= 0x80 && next <= 0xBF && kLatin1Base[next - 0x80] != '\0')
			{
				key += kLatin1Base[next - 0x80];
				++i;
				continue;
			}
		}
		key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
	}
	return key;
}

std::vector<SHostPerson> HostAddressBook::peopleSortedByName() const
{
	std::vector<SHostPerson> sorted = people;
	std::stable_sort(sorted.begin(), sorted.end(), [](const SHostPerson& a, const SHostPerson& b) {
		const std::string first[2] = {sortKey(a.firstName), sortKey(b.firstName)};
		if (first[0] != first[1])
			return first[0] < first[1];
		return sortKey(a.lastName) < sortKey(b.lastName);
	});
	return sorted;
}

std::vector<HostPersonRecord> HostAddressBook::allPeople() const
{
	Records.resize(people.size());
	// A changed person gets a new object instead of an edit in place, so a record a caller still
	// holds keeps its old values.
	for (std::size_t i = 0; i < people.size(); ++i)
		if (!Records[i] || *Records[i] != people[i])
			Records[i] = std::make_shared<const SHostPerson>(people[i]);
	return Records;
}

} // namespace host
