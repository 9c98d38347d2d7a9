#ifndef PLATFORM_HOST_HOSTACCELEROMETER_H
#define PLATFORM_HOST_HOSTACCELEROMETER_H

namespace host
{

//! The shared accelerometer: one delegate and an update interval. Nothing moves this machine, so
//! readings come only from Feed (a script, keys or a test).
class HostAccelerometer
{
public:
	typedef void (*DelegateFn)(void* user, double x, double y, double z);

	//! A null function clears the delegate.
	void SetDelegate(DelegateFn fn, void* user);
	bool HasDelegate() const { return mFn != nullptr; }
	void SetUpdateInterval(double seconds) { mInterval = seconds; }
	double UpdateInterval() const { return mInterval; }

	//! Hands a reading to the delegate, when there is one.
	void Feed(double x, double y, double z);

private:
	DelegateFn mFn = nullptr;
	void* mUser = nullptr;
	double mInterval = 0.0;
};

} // namespace host

#endif
