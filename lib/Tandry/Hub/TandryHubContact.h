#ifndef TANDRY_HUB_TANDRYHUBCONTACT_H
#define TANDRY_HUB_TANDRYHUBCONTACT_H

#include <string>
#include <vector>

#include "hostcontacts/HostAddressBook.h"

//! Address-book contacts as the contact picker and the mail composer handle them: records of the
//! host's address book, recognised by the record (two openings of the picker over the book tick
//! the same records), never by equal names.
namespace tandry
{

typedef host::HostPersonRecord HubContact;

//! The first name and a blank when there is one, then the last name; "No Name" when that is
//! empty (and for no record).
std::string contactDisplayName(const HubContact& contact);
//! The first e-mail address, or "".
std::string contactMail(const HubContact& contact);

//! Whether the list holds that very record.
bool containsContact(const std::vector<HubContact>& list, const HubContact& contact);
//! Appends, in their order, the records of add that the list does not hold yet (each once);
//! answers how many were appended.
int appendNewContacts(std::vector<HubContact>& list, const std::vector<HubContact>& add);

//! A record for an address typed in, kept out of the address book: its last name and its one
//! (work) e-mail address are the text.
HubContact typedContact(const std::string& text);

//! The address book's people that have an e-mail address, ordered by display name without regard
//! to ASCII case (equal names keep the book's order): what the mail composer's picker lists.
std::vector<HubContact> addressBookContactsWithMail();

} // namespace tandry

#endif
