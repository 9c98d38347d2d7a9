#ifndef TANDRY_HUB_FACEBOOKSESSIONVIEWCONTROLLER_H
#define TANDRY_HUB_FACEBOOKSESSIONVIEWCONTROLLER_H

#include <string>
#include <vector>

#include "Hub/FaceBookUsersFields.h"
#include "hostui/HostViewController.h"

//! Stands in for the Facebook session screen (log-in, log-out, status and friend search) until it
//! is built: a screen with a plain view that keeps its modes; this host keeps no Facebook session.
class FaceBookSessionViewController : public host::HostViewController
{
public:
	FaceBookSessionViewController();

	//! Resumes the saved login session; NO, as there is none.
	bool resumeSession();
	//! Would start the screen in the mode set; logs that it was asked.
	void initView();

	bool m_bSearchFriends = false;
	bool m_bSetStatus = false;
	bool m_bLogin = false;
	bool m_bLogout = false;
	std::string statusString;
	//! The friends the last search found.
	std::vector<FaceBookUsersFields> facebookFriends;
};

#endif
