#include "hostsocial/HostSocialPermissionDialog.h"

#include "hostsocial/HostSocialScript.h"

namespace host
{

void HostSocialPermissionDialog::show(const std::string& permission, IHostSocialDialogDelegate* delegate)
{
	HostSocialScript& script = HostSocialScript::Get();
	script.dialogs.push_back("permission:" + permission);
	if (!script.permissionSucceeds && delegate)
		delegate->dialogDidFail(-1, "permission refused");
}

} // namespace host
