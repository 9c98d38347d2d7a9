#ifndef PLATFORM_HOSTCONTACTS_HOSTADDRESSBOOK_H
#define PLATFORM_HOSTCONTACTS_HOSTADDRESSBOOK_H

#include <memory>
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

	bool operator==(const SHostPerson& other) const
	{
		return firstName == other.firstName && lastName == other.lastName && emails == other.emails;
	}
	bool operator!=(const SHostPerson& other) const { return !(*this == other); }
};

//! A person as the book hands it out: one object per person, so that a caller recognises the same
//! person again by the record (as the phone's records are) and not by equal names.
typedef std::shared_ptr<const SHostPerson> HostPersonRecord;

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
	//! Every person as a record, in the book's order. A person unchanged since the last call keeps
	//! its record; a changed or new one gets a new record.
	std::vector<HostPersonRecord> allPeople() const;

	std::vector<SHostPerson> people;

private:
	mutable std::vector<HostPersonRecord> Records;
};

} // namespace host

#endif
