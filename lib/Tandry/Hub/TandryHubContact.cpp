#include "Hub/TandryHubContact.h"

#include <algorithm>
#include <memory>
#include <strings.h>

namespace tandry
{

std::string contactDisplayName(const HubContact& contact)
{
	std::string name;
	if (contact)
	{
		if (!contact->firstName.empty())
			name = contact->firstName + " ";
		name += contact->lastName;
	}
	return name.empty() ? std::string("No Name") : name;
}

std::string contactMail(const HubContact& contact) { return contact && !contact->emails.empty() ? contact->emails.front() : std::string(); }

bool containsContact(const std::vector<HubContact>& list, const HubContact& contact)
{
	return std::find(list.begin(), list.end(), contact) != list.end();
}

int appendNewContacts(std::vector<HubContact>& list, const std::vector<HubContact>& add)
{
	int appended = 0;
	for (const HubContact& contact : add)
	{
		if (contact && !containsContact(list, contact))
		{
			list.push_back(contact);
			++appended;
		}
	}
	return appended;
}

HubContact typedContact(const std::string& text) { return std::make_shared<const host::SHostPerson>(host::SHostPerson{std::string(), text, {text}}); }

std::vector<HubContact> addressBookContactsWithMail()
{
	std::vector<HubContact> contacts;
	for (const HubContact& contact : host::HostAddressBook::Get().allPeople())
		if (!contact->emails.empty())
			contacts.push_back(contact);
	std::vector<std::pair<std::string, HubContact>> named;
	named.reserve(contacts.size());
	for (const HubContact& contact : contacts)
		named.emplace_back(contactDisplayName(contact), contact);
	std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return strcasecmp(a.first.c_str(), b.first.c_str()) < 0; });
	for (std::size_t i = 0; i < named.size(); ++i)
		contacts[i] = named[i].second;
	return contacts;
}

} // namespace tandry
