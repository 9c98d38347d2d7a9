#ifndef BRIX_IPHONE_APPIMPL_H
#define BRIX_IPHONE_APPIMPL_H

#include "brix/App.h"

namespace brix
{

//! The platform half of the application: the folders from the bundle (the host's data folder),
//! the multitasking answer and the machine name.
class App::Impl : public ImplAppBase
{
public:
	explicit Impl(App* owner);
	~Impl() override;

	const char* GetMachineName() const override { return mMachine; }

private:
	[[maybe_unused]] App* mOwner;
	char mMachine[65];
};

//! The platform part of the running application, or null.
extern ImplAppBase* gAppImpl;

} // namespace brix

#endif
