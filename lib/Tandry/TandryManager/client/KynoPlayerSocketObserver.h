#ifndef TANDRY_CLIENT_KYNOPLAYERSOCKETOBSERVER_H
#define TANDRY_CLIENT_KYNOPLAYERSOCKETOBSERVER_H

namespace tandry
{

//! What a socket asks of its owner: the bytes of the request to send, and where the response
//! body goes once it is complete.
class KynoPlayerSocketObserver
{
public:
	//! The bytes to send.
	virtual char* GetRequestData() = 0;
	//! Their number.
	virtual int GetRequestLength() = 0;
	//! The complete response body (the header removed); the observer copies it.
	virtual void SetResponseData(char* data, int length) = 0;
	virtual ~KynoPlayerSocketObserver() = default;
};

} // namespace tandry

#endif
