#ifndef PLATFORM_HOSTWEB_IHOSTWEBVIEWDELEGATE_H
#define PLATFORM_HOSTWEB_IHOSTWEBVIEWDELEGATE_H

#include <string>

#include "hosthttp/HostUrlRequest.h"

namespace host
{

class HostWebView;

//! How a navigation of a web view came about (the platform's navigation types).
enum E_HOST_NAVIGATION_TYPE
{
	EHNT_LINK_CLICKED = 0,
	EHNT_FORM_SUBMITTED = 1,
	EHNT_BACK_FORWARD = 2,
	EHNT_RELOAD = 3,
	EHNT_FORM_RESUBMITTED = 4,
	EHNT_OTHER = 5
};

//! Receives a web view's navigations and load events, on the main thread.
class IHostWebViewDelegate
{
public:
	virtual ~IHostWebViewDelegate() = default;

	//! Asked before each navigation (and each redirect, as type other); false keeps it from loading.
	virtual bool webViewShouldStartLoadWithRequest(HostWebView* webView, const SHostUrlRequest& request, int navigationType) = 0;
	virtual void webViewDidStartLoad(HostWebView* webView) = 0;
	virtual void webViewDidFinishLoad(HostWebView* webView) = 0;
	virtual void webViewDidFailLoadWithError(HostWebView* webView, const std::string& error) = 0;
};

} // namespace host

#endif
