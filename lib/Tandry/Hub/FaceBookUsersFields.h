#ifndef TANDRY_HUB_FACEBOOKUSERSFIELDS_H
#define TANDRY_HUB_FACEBOOKUSERSFIELDS_H

#include <string>

#include "hostui/HostImage.h"

//! One Facebook friend, filled by the Facebook session screen: uid, name and square picture.
struct FaceBookUsersFields
{
	FaceBookUsersFields() = default;
	FaceBookUsersFields(std::string friendUid, std::string friendName) : uid(std::move(friendUid)), name(std::move(friendName)) {}

	std::string uid;
	//! Address of the square picture; empty when the network gave none.
	std::string urlToPicture;
	host::HostImageRef pictureImage;
	std::string name;
	//! Not filled by the program.
	std::string email;
};

//! Orders two friends by name without regard to case: negative, zero or positive.
int usersSortByName(const FaceBookUsersFields& first, const FaceBookUsersFields& second, void* context);

#endif
