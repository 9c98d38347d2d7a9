#ifndef PLATFORM_HOSTCONTACTS_HOSTADDRESSBOOK_H
#define PLATFORM_HOSTCONTACTS_HOSTADDRESSBOOK_H

#include <string>
#include <vector>

namespace host
{

//! One person of the address book: first and last name (UTF-8, either may be empty) and the
//! e-mail addresses in the order the person's card lists them.
struct SHostPerson
{
	std::string firstName;
	std::string lastName;
	std::vector<std::string> emails;
};

//! The device's address book (the phone's contacts), read only: this host has none, so it holds
//! the people a host or a test puts into it. Main thread only.
class HostAddressBook
{
public:
	static HostAddressBook& Get();

	//! Every person, sorted by name in the user's sort order (first name, then last name),
	//! ignoring case and the accents of Latin letters; equal names keep their order.
	std::vector<SHostPerson> peopleSortedByName() const;
	//! The text the name order compares: the name folded to lower case without accents.
	static std::string sortKey(const std::string& name);

	std::vector<SHostPerson> people;
};

} // namespace host

#endif
