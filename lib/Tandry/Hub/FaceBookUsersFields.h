#ifndef TANDRY_HUB_FACEBOOKUSERSFIELDS_H
#define TANDRY_HUB_FACEBOOKUSERSFIELDS_H

#include <string>

//! Stands in for a Facebook friend's record (uid, name and picture) until the friends list is
//! built: the uid and the name.
struct FaceBookUsersFields
{
	std::string uid;
	std::string name;
};

#endif
