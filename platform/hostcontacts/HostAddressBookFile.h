#ifndef PLATFORM_HOSTCONTACTS_HOSTADDRESSBOOKFILE_H
#define PLATFORM_HOSTCONTACTS_HOSTADDRESSBOOKFILE_H

#include <string>
#include <vector>

#include "hostcontacts/HostAddressBook.h"

namespace host
{

//! The people of an address-book file, one a line: "first|last|mail,mail" (UTF-8; either name and
//! the mails may be empty; a final CR is dropped, empty mails between commas are left out). A line
//! of another form is skipped with a line on stderr naming the file and the line's number; blank
//! lines are skipped silently.
class HostAddressBookFile
{
public:
	//! Appends the file's people to people; false (nothing appended, no line) when it cannot be read.
	static bool read(const std::string& path, std::vector<SHostPerson>& people);
	//! The same over the file's text; name is the file's name in the skipped lines' message.
	static void parse(const std::string& text, const std::string& name, std::vector<SHostPerson>& people);
};

} // namespace host

#endif
