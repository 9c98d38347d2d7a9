#ifndef LUMORA_COLLADA_CAUTOUNLOADSUSPENSION_H
#define LUMORA_COLLADA_CAUTOUNLOADSUSPENSION_H

#include "lumora/collada/CResFileManager.h"

namespace lumora
{
namespace collada
{

//! Clears the resource-file manager's auto-unload flag for its life and restores it after, so
//! that the temporary handles made inside the engine never unload a container.
class CAutoUnloadSuspension
{
public:
	CAutoUnloadSuspension()
	{
		if (CResFileManager::Inst != nullptr)
		{
			Saved = CResFileManager::Inst->getAutoUnload();
			CResFileManager::Inst->setAutoUnload(false);
		}
	}
	~CAutoUnloadSuspension()
	{
		if (CResFileManager::Inst != nullptr)
			CResFileManager::Inst->setAutoUnload(Saved);
	}
	CAutoUnloadSuspension(const CAutoUnloadSuspension&) = delete;
	CAutoUnloadSuspension& operator=(const CAutoUnloadSuspension&) = delete;

private:
	bool Saved = false;
};

} // namespace collada
} // namespace lumora

#endif
