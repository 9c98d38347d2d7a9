/*
 * Tracks which holder has the one keyboard and tells observers when it appears or goes. take() and
 * give() change the holder at once, but the notices go through the main loop and reach observers
 * in a later task. reset() invalidates notices still waiting by moving to a new generation.
 */
#include "hostui/HostKeyboard.h"

#include <algorithm>

#include "hostloop/HostMainLoop.h"

namespace host
{

const char* keyboardNoticeName(int notice)
{
	static const char* const kNames[] = {"willShow", "didShow", "willHide", "didHide"};
	return notice >= 0 && notice < EKN_COUNT ? kNames[notice] : "?";
}

const char* keyboardTypeName(int type)
{
	static const char* const kNames[] = {"default", "email", "number"};
	return type >= 0 && type < EKT_COUNT ? kNames[type] : "?";
}

HostKeyboard& HostKeyboard::Get()
{
	static HostKeyboard keyboard;
	return keyboard;
}

void HostKeyboard::take(IHostKeyboardHolder* holder)
{
	if (holder == nullptr || holder == Holder)
		return;
	IHostKeyboardHolder* previous = Holder;
	// Set before the old holder is told, so a give() it makes from that callback no longer matches
	// and does nothing.
	Holder = holder;
	if (previous != nullptr)
	{
		// The keyboard stays up when it changes hands, so no show or hide notices are posted.
		previous->keyboardTakenAway();
		return;
	}
	post(EKN_WILL_SHOW);
	post(EKN_DID_SHOW);
}

void HostKeyboard::give(IHostKeyboardHolder* holder)
{
	if (holder == nullptr || holder != Holder)
		return;
	Holder = nullptr;
	post(EKN_WILL_HIDE);
	post(EKN_DID_HIDE);
}

void HostKeyboard::addObserver(IHostKeyboardObserver* observer)
{
	if (observer != nullptr && std::find(Observers.begin(), Observers.end(), observer) == Observers.end())
		Observers.push_back(observer);
}

void HostKeyboard::removeObserver(IHostKeyboardObserver* observer) { Observers.erase(std::remove(Observers.begin(), Observers.end(), observer), Observers.end()); }

void HostKeyboard::reset()
{
	Holder = nullptr;
	Observers.clear();
	Delivered.clear();
	++Generation;
}

void HostKeyboard::post(E_KEYBOARD_NOTICE notice)
{
	// Captured now, so a notice posted before a reset() fails the comparison in deliver().
	const unsigned generation = Generation;
	HostMainLoop::Get().post([this, notice, generation] { deliver(notice, generation); });
}

void HostKeyboard::deliver(E_KEYBOARD_NOTICE notice, unsigned generation)
{
	if (generation != Generation)
		return;
	Delivered.push_back(keyboardNoticeName(notice));
	// An observer may remove itself or another one while it is told.
	const std::vector<IHostKeyboardObserver*> observers = Observers;
	// Walks the copy but checks the live list each time, so an observer removed during the round
	// is not called.
	for (IHostKeyboardObserver* observer : observers)
		if (std::find(Observers.begin(), Observers.end(), observer) != Observers.end())
			observer->keyboardNotice(notice);
}

} // namespace host
