#ifndef TANDRY_CLIENT_KYNOPLAYERSOCKETFACTORY_H
#define TANDRY_CLIENT_KYNOPLAYERSOCKETFACTORY_H

namespace tandry
{

class KynoPlayerSocket;
class KynoPlayerSocketObserver;

//! Makes the client's sockets.
class KynoPlayerSocketFactory
{
public:
	//! A new CIPhoneSocket for that host (kept, not copied), port and observer.
	static KynoPlayerSocket* GetSocket(char* host, int port, KynoPlayerSocketObserver* observer);
};

} // namespace tandry

#endif
