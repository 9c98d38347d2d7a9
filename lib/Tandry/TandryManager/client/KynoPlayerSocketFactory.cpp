/*
 * Creates the client's sockets on the heap; nothing here keeps or frees the returned object.
 */
#include "TandryManager/client/KynoPlayerSocketFactory.h"

#include "TandryManager/client/CIPhoneSocket.h"

namespace tandry
{

KynoPlayerSocket* KynoPlayerSocketFactory::GetSocket(char* host, int port, KynoPlayerSocketObserver* observer)
{
	return new CIPhoneSocket(host, port, observer);
}

} // namespace tandry
