#include "TandryManager/client/KynoPlayerComponent.h"

#include "TandryManager/client/KYApiStrings.h"

namespace tandry
{

KynoPlayerComponent::KynoPlayerComponent() : Observer(nullptr), GameId(0), Uid(nullptr) {}

KynoPlayerComponent::~KynoPlayerComponent() { delete[] Uid; }

char* KynoPlayerComponent::SetUID(const char* uid)
{
	delete[] Uid;
	Uid = KY_API_STRNEW(uid);
	return Uid;
}

} // namespace tandry
