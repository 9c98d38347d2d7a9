#ifndef PLATFORM_HOSTSOCIAL_HOSTSOCIALPERMISSIONDIALOG_H
#define PLATFORM_HOSTSOCIAL_HOSTSOCIALPERMISSIONDIALOG_H

#include <string>

#include "hostsocial/IHostSocialDelegates.h"

namespace host
{

//! The dialog that asks the user for an extended permission, played by HostSocialScript: it is
//! logged as shown and, when the script says it fails, tells its delegate.
class HostSocialPermissionDialog
{
public:
	static void show(const std::string& permission, IHostSocialDialogDelegate* delegate);
};

} // namespace host

#endif
