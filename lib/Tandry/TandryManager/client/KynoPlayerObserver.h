#ifndef TANDRY_CLIENT_KYNOPLAYEROBSERVER_H
#define TANDRY_CLIENT_KYNOPLAYEROBSERVER_H

namespace tandry
{

//! Where the client's answers go. Failures carry (function number, code): -100 a request
//! refused before sending, -2 a network error, 41 a time-out, any other code the service's own.
class KynoPlayerObserver
{
public:
	//! The connection failed (host not found, refused, send or receive error, a body that is not
	//! an answer).
	virtual void OnNetworkError() = 0;
	//! No complete answer came within 18000 ms of the send.
	virtual void OnRequestTimeout(int functionId) = 0;
	//! A success answer; payload (length bytes, zero-terminated) is valid until the next send.
	virtual void OnRequestSuccess(int functionId, char* payload, int length) = 0;
	//! An error answer with the service's code, or a refused request (-100).
	virtual void OnRequestFailure(int functionId, int code) = 0;

protected:
	~KynoPlayerObserver() = default;
};

} // namespace tandry

#endif
