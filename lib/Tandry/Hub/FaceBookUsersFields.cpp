#include "Hub/FaceBookUsersFields.h"

#include <strings.h>

int usersSortByName(const FaceBookUsersFields& first, const FaceBookUsersFields& second, void* context)
{
	(void)context;
	const int order = strcasecmp(first.name.c_str(), second.name.c_str());
	return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
